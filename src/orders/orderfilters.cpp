#include "orderfilters.h"

#include "recordconventions.h"
#include "schema.h"

namespace {

// The stored number's width: a longer text can match no order, and a bound
// value longer than its column would be refused by the database.
int numberColumnSize()
{
    static const int size = Schema::table(QStringLiteral("ORDEMSERV"))->column(QStringLiteral("NORDEM"))->size;
    return size;
}

} // namespace

QString containsPattern(const QString &text)
{
    QString escaped;
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QString OrderListFilter::where(QVariantList &params) const
{
    QStringList conditions;
    if (intakeDay.isValid()) {
        // The intake stamp is text, "dd/mm/yyyy - hh:mm": the day's orders hold its date.
        conditions << QStringLiteral("upper(datacad) like ? escape '\\'");
        params << containsPattern(intakeDay.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (!status.isEmpty()) {
        conditions << QStringLiteral("situacao = ?");
        params << status;
    }
    if (!number.isEmpty()) {
        if (number.size() > numberColumnSize()) {
            conditions << QStringLiteral("1 = 0");
        } else {
            // Text comparison ignores trailing blanks; the length keeps "000042 " from finding 000042.
            conditions << QStringLiteral("nordem = ? and char_length(nordem) = ?");
            params << number << int(number.size());
        }
    }
    return conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
}

Statement OrderListFilter::rows() const
{
    Statement s;
    s.sql = QStringLiteral("select * from ordemserv") + where(s.params) + QStringLiteral(" order by solicitante");
    return s;
}

Statement OrderListFilter::sum() const
{
    Statement s;
    s.sql = QStringLiteral("select sum(valortot) from ordemserv") + where(s.params);
    return s;
}

Statement AgendaFilter::rows(fb::Connection &db) const
{
    const QString statusCondition = status.isEmpty() ? QString() : QStringLiteral(" and situacao = ?");
    const QString order = QStringLiteral(" order by tecnico");
    Statement s;
    if (Sql::searchText(technician).isEmpty()) {
        // A blank search still lists only the entries handed to a technician.
        s.sql = QStringLiteral("select * from agendaos where tecnico is not null") + statusCondition + order;
    } else {
        // The status condition follows the technician's, before the order.
        s = Sql::searchStatement(db,
                                 {QStringLiteral("select * from agendaos"), QStringLiteral("AGENDAOS"),
                                  QStringLiteral("tecnico"), statusCondition + order},
                                 technician);
    }
    if (!status.isEmpty())
        s.params << status;
    return s;
}
