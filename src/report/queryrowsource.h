#pragma once

#include "money.h"
#include "rowsource.h"

#include <QVariantList>

class Dataset;
class QObject;

namespace report {

// A report's own read-only query on the program's one connection and
// transaction. Each print reloads it with its statement and the values bound
// to the statement's '?' marks; the rows are fetched in full so the report
// can lay them out. A ReportForm (widgets/reportform.h) makes and names them.
//
//   report::QueryRowSource client(DM->createScratchQuery(this));
//   client.reload("select * from clientes where idcliente=?", {clientKey});
class QueryRowSource : public RowSource
{
public:
    explicit QueryRowSource(Dataset *query) : m_query(query) {}

    // Closes the query, gives it the statement and its bound values, opens
    // it and fetches every row.
    void reload(const QString &sql, const QVariantList &params = {});
    Dataset *query() const { return m_query; }

    int rowCount() const override;
    QVariant value(int row, const QString &column) const override;
    // The amounts of one column added up exactly, over every row.
    Money total(const QString &column) const;

private:
    Dataset *m_query;
};

} // namespace report
