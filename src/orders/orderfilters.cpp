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

BoundStatement OrderListFilter::rows() const
{
    BoundStatement s;
    s.sql = QStringLiteral("select * from ordemserv") + where(s.params) + QStringLiteral(" order by solicitante");
    return s;
}

BoundStatement OrderListFilter::sum() const
{
    BoundStatement s;
    s.sql = QStringLiteral("select sum(valortot) from ordemserv") + where(s.params);
    return s;
}

BoundStatement AgendaFilter::rows() const
{
    BoundStatement s;
    s.sql = QStringLiteral("select * from agendaos where upper(tecnico) like ? escape '\\'");
    s.params << containsPattern(Sql::searchText(technician));
    if (!status.isEmpty()) {
        s.sql += QStringLiteral(" and situacao = ?");
        s.params << status;
    }
    s.sql += QStringLiteral(" order by tecnico");
    return s;
}
