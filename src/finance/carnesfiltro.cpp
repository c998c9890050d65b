/*
 * Turns the two carnê list filters into SQL with bound values. CarneSearch builds its number and
 * date conditions here and hands a client search to Sql::searchStatement. PaidFilter shares one
 * where clause and one parameter list between the list and its total, so both read the same rows.
 */
#include "carnesfiltro.h"

#include "brformat.h"
#include "carnecalculo.h"
#include "firebird.h"
#include "recordconventions.h"

#include <limits>

namespace Carnes {

Statement CarneSearch::statement(fb::Connection &db) const
{
    // DATAVENDA holds the sale's date as the text "dd/mm/yyyy".
    const QString saleDay = BrFormat::date(saleDate);
    if (by == By::Number) {
        QStringList conditions;
        QVariantList params;
        if (!typed.trimmed().isEmpty()) {
            const std::optional<qint64> number = Sql::integer(typed);
            if (!number)
                throw Sql::InputError(kNotANumber);
            // A number past what the column holds is no carnê's.
            if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
                return {QStringLiteral("select * from carnes where 1 = 0"), {}};
            conditions << QStringLiteral("idcarne = ?");
            params << int(*number);
        }
        if (bySaleDate) {
            conditions << QStringLiteral("datavenda = ?");
            params << saleDay;
        }
        if (conditions.isEmpty())
            return {QStringLiteral("select * from carnes"), {}};
        // Typing "42" with the date box ticked gives "... where idcarne = ? and datavenda = ?"
        // bound to 42 and the day's "dd/mm/yyyy" text.
        return {QStringLiteral("select * from carnes where ") + conditions.join(QStringLiteral(" and ")), params};
    }
    Sql::Search search{QStringLiteral("select * from carnes"), QStringLiteral("CARNES"), QStringLiteral("nomecliente"),
                       QStringLiteral("order by nomecliente")};
    if (bySaleDate) {
        search.condition = QStringLiteral("datavenda = ?");
        search.conditionParams = {saleDay};
    }
    return Sql::searchStatement(db, search, typed);
}

QString PaidFilter::where() const
{
    // A payment date is a day; one written with a time of day still counts
    // on its day.
    return QStringLiteral(" where situacao = ? and datapagto >= ? and datapagto < ?");
}

QVariantList PaidFilter::params() const
{
    // For a month, this means datapagto ≥ the first day at 00:00 and < the day after the last at
    // 00:00, so a payment at any time on the last day still counts.
    return {kInstalmentPaid, from.startOfDay(), to.addDays(1).startOfDay()};
}

QString PaidFilter::listStatement() const
{
    return QStringLiteral("select * from parcelas") + where() + QStringLiteral(" order by datapagto, idcarne");
}

QString PaidFilter::totalStatement() const
{
    return QStringLiteral("select sum(valorparcela) from parcelas") + where();
}

Money paidTotal(fb::Connection &db, const PaidFilter &filter)
{
    const QVariant sum = db.scalar(filter.totalStatement(), filter.params());
    // sum() over no rows yields null, which is read here as zero.
    return sum.isNull() ? Money() : Money::fromDouble(sum.toDouble());
}

} // namespace Carnes
