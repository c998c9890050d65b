/*
 * Wraps a Dataset as a report row source. reload swaps in a statement and fetches every row, and
 * rowCount, value and total then read those fetched rows. A closed query reads as no rows, and a
 * row out of range or an unknown column reads as an empty QVariant.
 */
#include "queryrowsource.h"

#include "dataset.h"

namespace report {

void QueryRowSource::reload(const QString &sql, const QVariantList &params)
{
    m_query->close();
    m_query->setSql(sql, params);
    m_query->open();
    m_query->fetchAll();
}

int QueryRowSource::rowCount() const
{
    return m_query->isOpen() ? m_query->rowCount() : 0;
}

QVariant QueryRowSource::value(int row, const QString &column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const int col = m_query->columnIndex(column);
    return col < 0 ? QVariant() : m_query->value(row, col);
}

Money QueryRowSource::total(const QString &column) const
{
    Money sum;
    for (int row = 0; row < rowCount(); ++row)
        sum += Money::fromDouble(value(row, column).toDouble());
    return sum;
}

} // namespace report
