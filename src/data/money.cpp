#include "money.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

__extension__ typedef __int128 Int128; // GCC and Clang's 128-bit integer

// The largest amount we accept from text or the database: far beyond any
// shop's figures, and far from overflowing when multiplied or summed.
constexpr qint64 kLimit = qint64(1'000'000'000'000) * Money::kScale;

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a / b rounded half away from zero, b > 0.
qint64 divideRounded(qint64 a, qint64 b)
{
    const qint64 q = a / b, r = a % b;
    if (2 * (r < 0 ? -r : r) >= b)
        return a < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Money();
    const double scaled = std::round(value * double(kScale));
    if (scaled > double(kLimit) || scaled < -double(kLimit))
        return Money();
    return Money(qint64(scaled));
}

std::optional<Money> Money::parse(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.startsWith(QStringLiteral("R$")))
        text = text.mid(2).trimmed();
    // Digits with thousands points and a decimal comma ("1.234,50"), or plain
    // digits with a comma or a point before the decimals ("1234,5", "1234.5").
    static const QRegularExpression brazilian(QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d*))?$"));
    static const QRegularExpression plain(QStringLiteral("^(-?)(\\d+)\\.(\\d+)$"));
    QRegularExpressionMatch m = brazilian.match(text);
    if (!m.hasMatch())
        m = plain.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2).remove(u'.');
    const QString decimals = m.captured(3);
    if (decimals.size() > 4 || whole.size() > 13)
        return std::nullopt;
    const qint64 units = whole.toLongLong() * kScale + decimals.leftJustified(4, u'0').toLongLong();
    if (units > kLimit)
        return std::nullopt;
    return Money(m.captured(1).isEmpty() ? units : -units);
}

Money Money::rounded(int decimals) const
{
    const qint64 step = pow10(4 - qBound(0, decimals, 4));
    return Money(divideRounded(m_units, step) * step);
}

Money Money::times(const Money &factor, Rounding rounding) const
{
    // Both hold four decimals: the product holds eight, brought back to four.
    // 128-bit so a large price times a large quantity cannot overflow midway.
    const Int128 product = Int128(m_units) * factor.m_units;
    const Int128 scale = kScale;
    Int128 q = product / scale, r = product % scale;
    const Int128 twice = 2 * (r < 0 ? -r : r);
    const bool tie = twice == scale;
    const bool up = twice > scale || (tie && (rounding == Rounding::HalfAwayFromZero || q % 2 != 0));
    if (up)
        q += product < 0 ? -1 : 1;
    return Money(qint64(q));
}

std::vector<Money> Money::split(int parts) const
{
    std::vector<Money> out;
    if (parts <= 0)
        return out;
    const Money each = Money(m_units / parts).rounded(2);
    out.assign(size_t(parts), each);
    out.back() = *this - each.times(parts - 1);
    return out;
}

QString Money::toString(int decimals, bool thousands) const
{
    decimals = qBound(0, decimals, 4);
    const qint64 step = pow10(4 - decimals);
    const qint64 value = divideRounded(m_units, step);
    const qint64 magnitude = value < 0 ? -value : value;
    const qint64 unit = pow10(decimals);
    QString whole = QString::number(magnitude / unit);
    if (thousands)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    QString text = (value < 0 ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        text += u',' + QString::number(magnitude % unit).rightJustified(decimals, u'0');
    return text;
}
