#pragma once

#include <QString>

class QWidget;

// What the user typed must reach the database as typed or not at all. Before
// a save, every data box of a window is checked; the first one that cannot be
// stored as it stands is named to the user, and the save does not start.
namespace InputCheck {

// The message naming the first box of `window` (in tab order) whose text
// cannot be stored as typed: a number or an amount that is not one, a date
// that is not one, a text longer than its column or holding a character the
// database cannot keep. That box gets the focus. "" when everything fits.
QString problemIn(QWidget *window);

// True when problemIn() finds nothing; otherwise tells the user and returns false.
bool allStorable(QWidget *window);

// The same for one piece of text bound for a text column of `size`
// characters (0: no limit), named `caption`.
QString textProblem(const QString &caption, const QString &text, int size);

} // namespace InputCheck
