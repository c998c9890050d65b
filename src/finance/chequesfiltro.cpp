#include "chequesfiltro.h"

#include "brformat.h"
#include "firebird.h"

#include <QStringList>

namespace Cheques {

namespace {

QString kindCode(Filter::Kind kind)
{
    switch (kind) {
    case Filter::Kind::Issued: return kIssued;
    case Filter::Kind::Received: return kReceived;
    case Filter::Kind::All: break;
    }
    return {};
}

// The conditions in the order the list builds them, each with its values.
struct Conditions {
    QStringList text;
    QVariantList params;

    void add(const QString &condition, const QVariantList &values)
    {
        text << condition;
        params << values;
    }
};

Conditions conditionsOf(const Filter &f)
{
    Conditions c;
    const QString kind = kindCode(f.kind);
    // A due date is a day at midnight; a day's whole span is taken, so a
    // cheque due on the last day is listed whatever time it carries.
    const auto addDates = [&] {
        if (f.byDueDate)
            c.add(QStringLiteral("data >= ? and data < ?"),
                  {QDateTime(f.from, QTime(0, 0)), QDateTime(f.to.addDays(1), QTime(0, 0))});
    };
    switch (f.state) {
    case Filter::State::All: addDates(); break;
    case Filter::State::NotCleared: c.add(QStringLiteral("quitado = ?"), {kNotCleared}); break;
    case Filter::State::Cleared: c.add(QStringLiteral("quitado = ?"), {kCleared}); break;
    }
    if (!kind.isEmpty())
        c.add(QStringLiteral("tipo = ?"), {kind});
    if (f.state != Filter::State::All)
        addDates();
    return c;
}

} // namespace

QString Filter::condition() const
{
    const Conditions c = conditionsOf(*this);
    return c.text.isEmpty() ? QString() : QStringLiteral(" where ") + c.text.join(QStringLiteral(" and "));
}

QVariantList Filter::params() const
{
    return conditionsOf(*this).params;
}

double sum(fb::Connection &db, const Filter &filter)
{
    const QVariant total = db.scalar(filter.sumStatement(), filter.params());
    return total.isNull() ? 0.0 : total.toDouble();
}

QString totalText(double total)
{
    return BrFormat::number(total, QStringLiteral("##,###,##0.00"));
}

} // namespace Cheques
