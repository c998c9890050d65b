#include "money.h"

#include "brformat.h"

#include <cmath>

namespace {

// Keeps sums of many amounts far from the edge of 64 bits.
constexpr double kLargest = 1e14;

// Divides by a power of ten, rounding half away from zero.
qint64 roundedDivision(qint64 value, qint64 divisor)
{
    const qint64 half = divisor / 2;
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "1.234.567" with every group after the first of three digits.
bool groupedThousands(const QString &text)
{
    const QStringList groups = text.split(u'.');
    if (groups.size() < 2 || groups.front().isEmpty() || groups.front().size() > 3)
        return false;
    for (const QString &g : groups)
        if (!allDigits(g) || (&g != &groups.front() && g.size() != 3))
            return false;
    return true;
}

} // namespace

std::optional<Money> Money::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargest)
        return std::nullopt;
    return Money(qint64(std::round(value * double(kScale))));
}

std::optional<Money> Money::parse(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.startsWith(QStringLiteral("R$")))
        text = text.mid(2).trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }

    QString whole, fraction;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        whole = text.left(comma);
        fraction = text.mid(comma + 1);
        if (whole.contains(u'.')) {
            if (!groupedThousands(whole))
                return std::nullopt;
            whole.remove(u'.');
        }
    } else if (groupedThousands(text)) {
        whole = text;
        whole.remove(u'.');
    } else {
        // "1234.5" typed with a point, as a calculator writes it.
        const qsizetype point = text.indexOf(u'.');
        whole = point < 0 ? text : text.left(point);
        fraction = point < 0 ? QString() : text.mid(point + 1);
    }
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.size() > 14)
        return std::nullopt;

    qint64 units = (whole.isEmpty() ? 0 : whole.toLongLong()) * kScale;
    // Four decimals kept; the fifth rounds the fourth, half away from zero.
    const QString kept = fraction.left(4).leftJustified(4, u'0');
    units += kept.toLongLong();
    if (fraction.size() > 4 && fraction[4] >= u'5')
        units += 1;
    return Money(negative ? -units : units);
}

QString Money::format(const QString &mask) const
{
    const int point = int(mask.lastIndexOf(u'.'));
    const int decimals = point < 0 ? 0 : int(mask.size() - point - 1);
    qint64 divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    // Rounded here, in whole units, so the double handed on is already exact
    // at the shown decimals.
    const qint64 shown = roundedDivision(m_units, divisor);
    return BrFormat::number(double(shown) * double(divisor) / double(kScale), mask);
}
