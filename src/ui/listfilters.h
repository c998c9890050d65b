#pragma once

#include <QString>
#include <QWidget>

class QDateEdit;
class QLabel;

// Pieces the filter bars of the lists share.
namespace ListFilters {

// A date box of a filter: today, "dd/mm/yyyy" whatever the machine's
// locale, with a calendar, named for the user by `name`.
QDateEdit *datePicker(const QString &name, QWidget *parent);

} // namespace ListFilters

// The sum a list shows beside its filter: the caption "Valor Total" above
// the amount, written in bold red 12 pt. The amount's label is named by the
// caption, so the user (and a screen reader) finds it as "Valor Total".
class TotalDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit TotalDisplay(QWidget *parent = nullptr, const QString &caption = QStringLiteral("Valor Total"));

    void setText(const QString &amount);
    QString text() const;
    QLabel *amountLabel() const { return m_amount; }

private:
    QLabel *m_amount;
};
