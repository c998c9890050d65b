/*
 * Formats and parses numbers, money and dates in the Brazilian style, all through one shared pt-BR
 * locale. number() splits a mask at its first '#' or '0' into a literal prefix and a digit
 * pattern: the digits after '.' give the decimals, and a ',' turns on grouping. money() is
 * number() with the R$ mask. parseNumber() tries the locale's own form first, then a dot-decimal
 * form, and rejects any text holding other characters.
 */
#include "brformat.h"

#include <QRegularExpression>
#include <cmath>

namespace BrFormat {

const QLocale &locale()
{
    // Built once, on the first call, and shared by every caller; callers that change number
    // options work on a copy.
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil;
}

QString number(double value, const QString &mask)
{
    // Example: "R$ #,##0.00" gives firstDigit 3, prefix "R$ " and pattern "#,##0.00". The '.' sits
    // at 5, so decimals = 8 - 5 - 1 = 2, and the ',' turns grouping on. A mask with no digit
    // character is all prefix, with 0 decimals.
    const int firstDigit = [&] {
        for (int i = 0; i < mask.size(); ++i)
            if (mask[i] == u'#' || mask[i] == u'0')
                return i;
        return int(mask.size());
    }();
    const QString prefix = mask.left(firstDigit);
    const QString pattern = mask.mid(firstDigit);
    const int point = pattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const bool thousands = pattern.contains(u',');

    QLocale loc = locale();
    if (!thousands)
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // Round half away from zero, as money is rounded at the counter.
    const double scale = std::pow(10.0, decimals);
    // std::round moves halves away from zero: with 0 decimals, 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::round(value * scale) / scale;
    // A negative value that rounds to zero, such as -0.001 with 2 decimals, becomes -0.0 here; it
    // is written as 0.0 so the text never shows a minus sign on zero.
    QString text = loc.toString(rounded == 0 ? 0.0 : rounded, 'f', decimals);
    return prefix + text;
}

QString money(double value)
{
    return number(value, QStringLiteral("R$ #,##0.00"));
}

QString plainNumber(double value)
{
    QLocale loc = locale();
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // Up to 15 significant digits with no grouping, so 1234.5 becomes "1234,5".
    return loc.toString(value, 'g', 15);
}

QString date(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
QString date(const QDateTime &dt)
{
    return dt.isValid() ? date(dt.date()) : QString();
}

QDate parseDate(const QString &ddmmyyyy)
{
    // The format is strict, so text in any other shape gives an invalid QDate.
    return QDate::fromString(ddmmyyyy.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    // "R$ 1.234,56" is left as "1.234,56" before the pt-BR parse.
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = locale().toDouble(t, &ok);
    // The C locale is tried only when there is no comma, and it reads a dot as the decimal point.
    if (!ok && !t.contains(u',')) // "1234.5" typed the other way
        v = QLocale::c().toDouble(t, &ok);
    // "nan", "inf" and "1e5" are not amounts a shop types.
    static const QRegularExpression notANumeral(QStringLiteral("[^0-9.,+-]"));
    // The C locale accepts "1e5" as 100000; the character check still rejects it, along with
    // letters and inner spaces.
    if (!ok || !std::isfinite(v) || t.contains(notANumeral))
        return std::nullopt;
    return v;
}

} // namespace BrFormat
