#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DBEdit;
class Dataset;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;
class RecordWindow;

// Small pieces the shop's windows are laid out with, each control named by
// the caption the user sees.
namespace FormLayout {

// A caption above a control, in a widget of their own; the caption becomes
// the control's accessible name and the label's buddy.
QWidget *captioned(const QString &caption, QWidget *control);
// A one-line box bound to a column, named by its caption.
DBEdit *edit(const QString &caption, Dataset *dataset, const QString &column);
// A push button named by its caption; Enter in a box never presses it.
QPushButton *button(const QString &caption, QWidget *parent = nullptr);

// A row of buttons: `left` from the left edge, `right` against the right one.
QHBoxLayout *buttonRow(const QList<QWidget *> &left, const QList<QWidget *> &right);
// The sunken line at the foot of a window that tells its function keys.
QLabel *keyHelpLine(const QString &text, QWidget *parent);

// A list window from top to bottom: what the list is filtered or searched
// by, the grid (taking the height the window has to spare), the row of
// buttons and, when there is one, the line at its foot.
void layOutList(QWidget *window, QLayout *top, QWidget *grid, QLayout *buttons, QWidget *foot = nullptr);

// A modal window's body above a row of buttons on the right, made and named
// by their captions, in order; the window takes the size its layout asks for.
QList<QPushButton *> layOutWithButtons(QDialog *window, QLayout *body, const QStringList &captions);

// A record window with one body: "Gravar" and `cancelCaption` under it, bound
// to the window's save and cancel. Returns the two buttons.
QList<QPushButton *> layOutRecordWindow(RecordWindow *window, QLayout *body, const QString &cancelCaption);

// A record window's whole layout: the record's boxes on the left, what goes
// with the record on the right, and under both "Gravar" and "Cancelar [ESC]"
// to the right, bound to the window's save and cancel; Esc presses "Cancelar
// [ESC]". The window takes the size its layout asks for.
void layOutRecordWindow(RecordWindow *window, QLayout *left, QLayout *right);

} // namespace FormLayout
