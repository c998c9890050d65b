#pragma once

#include "money.h"
#include "statement.h"

#include <QDate>
#include <QString>

namespace fb {
class Connection;
}

// What the two carnê lists show, as statements whose values are bound.
namespace Carnes {

// The carnê list's search: by number or by client, optionally of one sale date.
struct CarneSearch {
    enum class By { Number, Client };
    By by = By::Client;
    QString typed;
    bool bySaleDate = false;
    QDate saleDate;

    // By number: the carnê with that number (all of them when the box is
    // blank), not ordered; by client: the carnês whose client's name holds
    // the typed text literally, in name order. Throws Sql::InputError for a
    // number that is not a whole number, or a text the database cannot hold.
    Statement statement(fb::Connection &db) const;
};

inline const QString kNotANumber = QStringLiteral("O Nº do Carnê deve ser um número inteiro.");

// The paid-instalments list: the instalments paid from one day to another,
// both days included, in order of payment.
struct PaidFilter {
    QDate from;
    QDate to;

    QString where() const;
    QVariantList params() const;
    QString listStatement() const;
    // The sum of their amounts, by the database, over the same rows.
    QString totalStatement() const;
};

Money paidTotal(fb::Connection &db, const PaidFilter &filter);

} // namespace Carnes
