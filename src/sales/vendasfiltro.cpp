/*
 * Builds the sales list's SQL from one private builder. rows and sum both call it with the same
 * filter, so the list and its total cover the same sales. The name condition comes from
 * Sql::searchStatement, and the day condition with its parameter is appended here.
 */
#include "vendasfiltro.h"

#include "firebird.h"
#include "recordconventions.h"

namespace Sales {

Statement ListFilter::statement(fb::Connection &db, const QString &select, bool ordered) const
{
    const QString column = by == SearchBy::Client ? QStringLiteral("nomecli") : QStringLiteral("vendedor");
    // Only rows get an order by. An aggregate like sum(totalvenda) cannot be ordered by a column
    // that is not grouped.
    const QString order = ordered ? QStringLiteral(" order by ") + column : QString();
    // DATAVENDA holds the day as the text "dd/mm/yyyy".
    const QString dayCondition = byDay ? QStringLiteral(" and datavenda = ?") : QString();
    // whenBlank is a complete statement holding only the day condition, or no condition at all,
    // which searchStatement receives alongside the name column.
    const QString whenBlank = byDay ? select + QStringLiteral(" where datavenda = ?") + order : select + order;
    Statement s =
        Sql::searchStatement(db, {select, QStringLiteral("VENDAS"), column, dayCondition + order, whenBlank}, typed);
    // The day is appended after the parameters searchStatement bound. It fills the " and datavenda
    // = ?" that follows the name condition, or the sole ? in whenBlank.
    if (byDay)
        s.params << day.toString(QStringLiteral("dd/MM/yyyy"));
    return s;
}

Statement ListFilter::rows(fb::Connection &db) const
{
    return statement(db, QStringLiteral("select * from vendas"), true);
}

Statement ListFilter::sum(fb::Connection &db) const
{
    return statement(db, QStringLiteral("select sum(totalvenda) from vendas"), false);
}

QString ListFilter::dateLine() const
{
    return byDay ? QStringLiteral("Data da venda: ") + day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

Money total(fb::Connection &db, const ListFilter &filter)
{
    const Statement s = filter.sum(db);
    const QVariant sum = db.scalar(s.sql, s.params);
    // sum() over no rows yields NULL, which becomes a zero Money instead of a failed conversion.
    return sum.isNull() ? Money() : Money::fromDouble(sum.toDouble());
}

} // namespace Sales
