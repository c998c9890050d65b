/*
 * Implements the modal chooser: a fixed-size dialog with room above the grid for a search bar.
 * Callers use its static helpers in order. hasRecord comes first. Then chooseFrom, or
 * showEverything, reloads every record, runs the dialog and reads chosen() before the picker is
 * destroyed. Accepting copies the current row into m_chosen and runs the subclass's applyChoice
 * before the dialog closes.
 */
#include "registerpicker.h"

#include "dataset.h"
#include "dbgrid.h"
#include "firebird.h"
#include "formlayout.h"
#include "listwindow.h"
#include "messages.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

RegisterPicker::RegisterPicker(Dataset *dataset, const QString &caption, const QList<GridColumn> &columns,
                               QWidget *parent)
    : QDialog(parent), m_dataset(dataset)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(caption);
    m_grid->bind(dataset, columns);
    m_grid->setTextColour(DBGrid::TextColour::NavyAll);
    m_grid->setMinimumSize(420, 300);
    QPushButton *ok = FormLayout::button(QStringLiteral("OK"), this);

    m_top = new QVBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // SetFixedSize sizes the dialog to its layout and keeps the user from resizing it. The grid's
    // 420 by 300 minimum therefore sets the least size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &RegisterPicker::choose);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &RegisterPicker::choose);
}

bool RegisterPicker::hasRecord(QWidget *caller, Dataset *dataset, const QString &keyColumn, const QString &noneMessage)
{
    // Three conditions are tested in order: the dataset is open, it stands on a row, and that
    // row's key is nonzero. An open but empty dataset fails on currentRow.
    const bool has = dataset->isOpen() && dataset->currentRow() >= 0 && dataset->field(keyColumn).asInteger() != 0;
    if (!has)
        Messages::inform(caller, noneMessage);
    return has;
}

bool RegisterPicker::showEverything(std::unique_ptr<RegisterPicker> picker, QWidget *caller, const QString &everything)
{
    return chooseFrom(std::move(picker), caller, everything).has_value();
}

std::optional<QVariantMap> RegisterPicker::chooseFrom(std::unique_ptr<RegisterPicker> picker, QWidget *caller,
                                                      const QString &everything)
{
    // The dataset is reloaded with every record before showing, which clears any earlier search.
    // When the reload fails, the function returns before the dialog is shown.
    if (!Messages::attempt(caller, [&] { picker->dataset()->reopen(everything); }))
        return std::nullopt;
    if (Messages::execModal(picker.get()) != QDialog::Accepted)
        return std::nullopt;
    // chosen() is copied into the result while the picker is still alive. The unique_ptr destroys
    // the picker on return.
    return picker->chosen();
}

void RegisterPicker::choose()
{
    // With no row to take (a search that found nothing) there is nothing to hand on.
    if (!m_dataset->isOpen() || m_dataset->currentRow() < 0) {
        reject();
        return;
    }
    QVariantMap row;
    // Each column name maps to its current value, so callers can read a key such as "IDPROD"
    // directly.
    for (int c = 0; c < m_dataset->columnCount(); ++c)
        row.insert(m_dataset->columnName(c), m_dataset->currentValue(c));
    m_chosen = row;
    // applyChoice runs before accept, so the subclass's effect is complete by the time exec
    // returns to the caller.
    applyChoice();
    accept();
}

void RegisterPicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    // These keys are swallowed so that QDialog's default handling does not run: Esc would reject
    // and Enter would press a default button.
    case Qt::Key_Enter: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void RegisterPicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring happens after the base handler, once the dialog has its final size.
    centreOnScreen(this);
}
