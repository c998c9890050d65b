#pragma once

#include "money.h"
#include "statement.h"

#include <QDate>
#include <QString>

namespace fb {
class Connection;
}

// The finished sales the sales list shows and the sales report prints: those
// whose client's name (or salesperson) holds the typed text, ignoring case,
// and, when asked, of one day only; ordered by that name. The typed text is
// found as typed (%, _ and quotes are text) and travels bound, apart from the
// statement.
namespace Sales {

enum class SearchBy { Client, Salesperson };

struct ListFilter {
    QString typed;
    SearchBy by = SearchBy::Client;
    bool byDay = true;
    QDate day;

    // "select * from vendas ..." ordered by the searched name. Throws
    // Sql::InputError for a text the database cannot hold.
    Statement rows(fb::Connection &db) const;
    // The sum of TOTALVENDA over exactly those sales, added by the database.
    Statement sum(fb::Connection &db) const;
    // The sales report's date line, "Data da venda: 05/03/2009", or "" when
    // the day is not part of the filter.
    QString dateLine() const;

private:
    Statement statement(fb::Connection &db, const QString &select, bool ordered) const;
};

// The sum of the filtered sales' totals; 0 when there are none.
Money total(fb::Connection &db, const ListFilter &filter);

} // namespace Sales
