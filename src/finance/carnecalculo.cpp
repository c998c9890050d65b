/*
 * Turns a carnê's typed inputs into instalments and builds the texts its window shows. The two
 * parsers accept only one to four digits after trimming, and instalmentCount also bounds the
 * count. calculate then works in Money throughout and returns the instalments with their labels,
 * due dates and amounts.
 */
#include "carnecalculo.h"

#include "brformat.h"

#include <QRegularExpression>

namespace Carnes {

QString instalmentLabel(int number)
{
    return QString::number(number) + QStringLiteral("ª Parcela");
}

QStringList offeredLabels()
{
    QStringList labels;
    for (int i = 1; i <= 12; ++i)
        labels << instalmentLabel(i);
    return labels;
}

std::optional<int> instalmentCount(const QString &typed)
{
    // Digits only, so "-3", "+3" and "3,5" are refused; four digits at most keeps toInt far from
    // overflow; " 012 " trims to "012" and gives 12.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString text = typed.trimmed();
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int count = text.toInt();
    // "0" and "121" match the pattern but are refused here.
    if (count < 1 || count > kMostInstalments)
        return std::nullopt;
    return count;
}

std::optional<int> interestRate(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString text = typed.trimmed();
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    // No bound here: any rate from 0 to 9999 is accepted.
    return text.toInt();
}

Calculation calculate(Money sale, Money entry, int ratePercent, int count, const QDate &firstDue)
{
    Calculation c;
    c.count = count;
    c.ratePercent = ratePercent;
    c.financed = sale - entry;
    // A whole percentage is exact in four decimals: 5 % is 0,0500.
    const Money rate = Money::fromUnits(qint64(ratePercent) * Money::kScale / 100);
    // Sale 1000,00 with an entry of 100,00 at 5 %: financed 900,00, total 900,00 + 45,00 = 945,00;
    // with a count of 3, each instalment is 315,00.
    c.total = (c.financed + c.financed.times(rate)).rounded(2);
    const std::vector<Money> amounts = c.total.split(count);
    c.each = amounts.empty() ? Money() : amounts.front();
    for (int i = 0; i < count; ++i)
        c.instalments.append(
            {instalmentLabel(i + 1), firstDue.addDays(qint64(i) * kDaysBetweenDueDates), amounts[size_t(i)]});
    return c;
}

namespace {

QString screenAmount(Money amount)
{
    return BrFormat::number(amount.toDouble(), QStringLiteral("##,###,##0.00"));
}

} // namespace

QString calculationQuestion(const Calculation &c)
{
    return QStringLiteral("Valor Total sem Juros = ") + screenAmount(c.financed) + u'\n'
           + QStringLiteral("Valor Total com Juros = ") + screenAmount(c.total) + u'\n'
           + QStringLiteral("Valor de cada Parcela = ") + screenAmount(c.each) + u'\n'
           + QStringLiteral("Calcular as Parcelas?");
}

// The rate appears as typed rather than as ratePercent, so "05" shows as "05%".
QString calculationNote(Money sale, Money entry, const Calculation &c, const QString &typedRate)
{
    return QStringLiteral("Valor total da venda: ") + sale.toString(2, false) + QStringLiteral(" - Valor de Entrada: ")
           + entry.toString(2, false) + QStringLiteral(" - Quantidade de Parcelas: ") + QString::number(c.count)
           + QStringLiteral(" - Juros: ") + typedRate + QStringLiteral("%")
           + QStringLiteral(" - Valor total com Juros: ") + screenAmount(c.total);
}

QString settleQuestion(const QDate &today)
{
    return QStringLiteral("Data do Pagamento = ") + BrFormat::date(today) + u'\n'
           + QStringLiteral("Deseja quitar a parcela?");
}

} // namespace Carnes
