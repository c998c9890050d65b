#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <vector>

// An amount of money held exactly, in ten-thousandths of a real: the four
// decimals the database's currency columns keep. Sums, discounts, prices
// times quantities and instalments are computed with it, so 0,1 + 0,2 is
// 0,3 and a total never drifts by a cent however many items it adds. The
// columns themselves stay floating point: values cross as double at the
// database's edge (fromDouble / toDouble), rounded to the fourth decimal.
class Money
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    // Rounded half away from zero at the fourth decimal.
    static Money fromDouble(double value);
    // What a user typed: "1.234,50", "1234,5", "R$ 10,00", "-3" or "1234.5";
    // nothing for text that is not a number (letters, "12,5,0", "nan", "inf"),
    // for more than four decimals, and for amounts too large to hold.
    static std::optional<Money> parse(const QString &text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / double(kScale); }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    // Rounded half away from zero to `decimals` (0 to 4) places, still exact.
    Money rounded(int decimals) const;
    // How a product's fifth and later decimals are dropped: half away from
    // zero, or half to the even fourth decimal (0,00005 gives 0, 0,00015 gives
    // 0,0002), as the counter's item totals are.
    enum class Rounding { HalfAwayFromZero, HalfEven };
    // This amount times a factor held with four decimals (a quantity, a rate),
    // rounded at the fourth decimal: 1,5 × 0,3333 = 0,5.
    Money times(const Money &factor, Rounding rounding = Rounding::HalfAwayFromZero) const;
    Money times(qint64 count) const { return Money(m_units * count); }
    // The amount split into `parts` instalments of equal value rounded to the
    // cent; whatever the rounding leaves over goes into the last one, so the
    // instalments always add up to the amount.
    std::vector<Money> split(int parts) const;

    // "1.234,50" with `decimals` places (rounded half away from zero) and
    // thousands points; "R$ 1.234,50" as currency.
    QString toString(int decimals = 2, bool thousands = true) const;
    QString currency() const { return QStringLiteral("R$ ") + toString(); }

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    Money &operator+=(Money other)
    {
        m_units += other.m_units;
        return *this;
    }
    Money &operator-=(Money other)
    {
        m_units -= other.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};
