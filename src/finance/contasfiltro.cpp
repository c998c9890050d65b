#include "contasfiltro.h"

#include "brformat.h"
#include "firebird.h"

#include <QStringList>

namespace Payables {

QString Filter::where() const
{
    QStringList conditions;
    if (status == Status::EmAberta || status == Status::Quitada)
        conditions << QStringLiteral("situacao = ?");
    // A due date is a day, but a date written by another program may carry a
    // time of day: the range runs to the start of the day after the last, so
    // an account due at any time of its last day is listed.
    if (byDueDate)
        conditions << QStringLiteral("datavencto >= ? and datavencto < ?");
    if (conditions.isEmpty())
        return {};
    return QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
}

QVariantList Filter::params() const
{
    QVariantList values;
    if (status == Status::EmAberta)
        values << kOpen;
    else if (status == Status::Quitada)
        values << kPaid;
    if (byDueDate)
        values << first.startOfDay() << last.addDays(1).startOfDay();
    return values;
}

QString Filter::listStatement() const
{
    return QStringLiteral("select * from contaspagar") + where();
}

QString Filter::totalStatement() const
{
    return QStringLiteral("select sum(valor) from contaspagar") + where();
}

QString Filter::rangeLine() const
{
    if (!byDueDate)
        return {};
    return QStringLiteral("Data de Vencimento do dia ") + BrFormat::date(first) + QStringLiteral(" ao dia ")
           + BrFormat::date(last);
}

double total(fb::Connection &connection, const Filter &filter)
{
    const QVariant sum = connection.scalar(filter.totalStatement(), filter.params());
    return sum.isNull() ? 0.0 : sum.toDouble();
}

} // namespace Payables
