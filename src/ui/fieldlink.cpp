/*
 * Keeps one control in step with one column of a dataset. bind() connects the dataset's record,
 * state and value signals to refresh(), which looks up the column index again if it is still
 * unknown and then calls the control's show function. write() goes the other way: it puts a
 * browsing dataset into edit and sets the field, and refresh() skips the redraw while that
 * happens.
 */
#include "fieldlink.h"

#include "dataset.h"

#include <QWidget>

FieldLink::FieldLink(QWidget *control, std::function<void()> show)
    : QObject(control), m_control(control), m_show(std::move(show))
{
}

Dataset *FieldLink::dataset() const
{
    return m_dataset;
}

void FieldLink::bind(Dataset *dataset, const QString &column)
{
    // The previous dataset's connections are dropped first, so after a rebind only the new dataset
    // can redraw the control.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();

    m_dataset = dataset;
    m_column = column;
    // This is -1 when there is no dataset or the column is not found yet; refresh() tries the
    // lookup again.
    m_columnIndex = dataset ? dataset->columnIndex(column) : -1;
    if (dataset) {
        const auto again = [this] { refresh(); };
        m_connections << connect(dataset, &Dataset::opened, this, again)
                      << connect(dataset, &Dataset::closed, this, again)
                      << connect(dataset, &Dataset::currentChanged, this, again)
                      << connect(dataset, &Dataset::rowChanged, this, again)
                      << connect(dataset, &Dataset::rowRemoved, this, again)
                      << connect(dataset, &Dataset::stateChanged, this, again)
                      << connect(dataset, &Dataset::valueChanged, this, [this](int column) {
                             // -1: every value of the record changed (cancel, refresh).
                             if (column == m_columnIndex || column < 0)
                                 refresh();
                         });
    }
    // Runs once at the end, so the control shows the new binding, or empties, straight away.
    refresh();
}

int FieldLink::textSize() const
{
    if (!isBound())
        return 0;
    const ColumnDef column = m_dataset->columnDef(m_columnIndex);
    return column.kind == ColumnKind::Text ? column.size : 0;
}

bool FieldLink::isBound() const
{
    return m_dataset && m_columnIndex >= 0;
}

bool FieldLink::hasRecord() const
{
    return isBound() && m_dataset->isOpen() && m_dataset->currentRow() >= 0;
}

Field FieldLink::field() const
{
    return Field(m_dataset, m_columnIndex);
}

QVariant FieldLink::value() const
{
    return hasRecord() ? m_dataset->currentValue(m_columnIndex) : QVariant();
}

bool FieldLink::write(const QVariant &value)
{
    if (!hasRecord())
        return false;
    // This is set around edit() and setValue(), so the signals they raise reach refresh() without
    // calling the show function.
    m_writing = true;
    if (m_dataset->state() == Dataset::State::Browse)
        m_dataset->edit();
    field().setValue(value);
    m_writing = false;
    return true;
}

void FieldLink::refresh()
{
    // The column index may only be known once a scratch query is open.
    if (m_dataset && m_columnIndex < 0)
        m_columnIndex = m_dataset->columnIndex(m_column);
    if (!m_writing && m_show)
        m_show();
}
