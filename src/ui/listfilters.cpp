/*
 * Builds the date box and the total label that the lists' filter bars share. datePicker returns a
 * calendar-popup QDateEdit set to today, with a fixed day/month/year format. TotalDisplay stacks a
 * caption above a bold red amount label, which setText and text read and write as plain strings.
 */
#include "listfilters.h"

#include "brformat.h"

#include <QDateEdit>
#include <QLabel>
#include <QVBoxLayout>

namespace ListFilters {

QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    // Starts on today's date; the parent passed in owns the box.
    auto *picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setLocale(BrFormat::locale());
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    picker->setAccessibleName(name);
    return picker;
}

} // namespace ListFilters

TotalDisplay::TotalDisplay(QWidget *parent, const QString &caption) : QWidget(parent)
{
    auto *title = new QLabel(caption, this);
    // "0,00" stays until the first setText; no number formatting happens here, so the amount is
    // shown exactly as the caller wrote it.
    m_amount = new QLabel(QStringLiteral("0,00"), this);
    m_amount->setAccessibleName(caption);
    title->setBuddy(m_amount);
    QFont font = m_amount->font();
    font.setPointSize(12);
    font.setBold(true);
    m_amount->setFont(font);
    QPalette palette = m_amount->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0)); // clRed
    m_amount->setPalette(palette);
    m_amount->setMinimumWidth(140);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(title);
    column->addWidget(m_amount);
    // The stretch keeps caption and amount at the top when the column is given more height than
    // they need.
    column->addStretch(1);
}

void TotalDisplay::setText(const QString &amount)
{
    m_amount->setText(amount);
}

QString TotalDisplay::text() const
{
    return m_amount->text();
}
