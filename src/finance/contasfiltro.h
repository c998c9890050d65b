#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace fb {
class Connection;
}

// The accounts payable the list and the printed report show: by status and,
// when asked, by due date. The statement's values travel bound, apart from
// its text.
namespace Payables {

// The stored states of an account. An account saved without a choice has
// an empty status and is listed only under "Todas".
inline const QString kOpen = QStringLiteral("em Aberto");
inline const QString kPaid = QStringLiteral("Quitado");

// The "Filtro" choices, in the order the list offers them.
enum class Status { Todas, EmAberta, Quitada };

struct Filter {
    Status status = Status::EmAberta;
    bool byDueDate = false;
    QDate first; // both days of the range are included
    QDate last;

    // " where ..." with '?' for each value, or "" for every account.
    QString where() const;
    QVariantList params() const;

    // "select * from contaspagar" with the filter.
    QString listStatement() const;
    // The sum of VALOR over the same accounts, done by the database.
    QString totalStatement() const;
    // "Data de Vencimento do dia 01/03/2026 ao dia 31/03/2026", or "" when
    // the due date is not part of the filter.
    QString rangeLine() const;
};

// The sum of the amounts of the filtered accounts; 0 when there are none.
double total(fb::Connection &connection, const Filter &filter);

} // namespace Payables
