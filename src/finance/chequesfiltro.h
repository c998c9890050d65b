#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace fb {
class Connection;
}

// The shop's cheque register: its vocabularies and the filter of the cheque
// list, which lists the cheques chosen and sums their amounts.
namespace Cheques {

// TIPO: issued by the shop or received from a client.
inline const QString kIssued = QStringLiteral("EMI");
inline const QString kReceived = QStringLiteral("REC");
// QUITADO: lower case, no accent; empty when never chosen.
inline const QString kCleared = QStringLiteral("sim");
inline const QString kNotCleared = QStringLiteral("nao");

// "Filtro [Situação]", "Filtro [Tipo]" and "por vencimento".
struct Filter {
    enum class State { All, NotCleared, Cleared };
    enum class Kind { All, Issued, Received };

    State state = State::NotCleared;
    Kind kind = Kind::All;
    bool byDueDate = false;
    QDate from, to; // both days included

    // The condition after "select * from cheques" (" where ..." or nothing),
    // every value bound through '?'.
    QString condition() const;
    QVariantList params() const;

    // The list's statement, and the statement summing VALOR over the same rows.
    QString listStatement() const { return QStringLiteral("select * from cheques") + condition(); }
    QString sumStatement() const { return QStringLiteral("select sum(valor) from cheques") + condition(); }
};

// The sum of the amounts the filter lists, added up by the database; 0 for none.
double sum(fb::Connection &db, const Filter &filter);

// The total label's text: "##,###,##0.00", 1500 as "1.500,00".
QString totalText(double total);

} // namespace Cheques
