#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// An amount of money in fixed point with four decimals: a whole number of
// ten-thousandths of a real. The shop's totals are added and subtracted here,
// so 100 + 50,50 + 10 - 20,25 is 140,25 exactly; the database columns stay
// floating point and are read into and written from this type.
class Money
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromTenThousandths(qint64 units) { return Money(units); }

    // A column's value rounded half away from zero to four decimals; nothing
    // for a value that is not a finite amount this type can hold.
    static std::optional<Money> fromDouble(double value);
    // Text as the shop types it: "1.234,5", "-20,25", "R$ 10,00", "1234.5";
    // more than four decimals are rounded half away from zero. Nothing for
    // text that is not an amount (blank, "abc", "12,5,0").
    static std::optional<Money> parse(const QString &text);

    constexpr qint64 tenThousandths() const { return m_units; }
    double toDouble() const { return double(m_units) / double(kScale); }

    // Rounded to the mask's decimals, then written in Brazilian form with a
    // BrFormat mask: "##,###,##0.00" gives "1.234,50", "R$ #,##0.00" "R$ 1.234,50".
    QString format(const QString &mask) const;
    QString toString() const { return format(QStringLiteral("##,###,##0.00")); }

    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_units - b.m_units); }
    friend constexpr Money operator-(Money a) { return Money(-a.m_units); }
    Money &operator+=(Money other) { m_units += other.m_units; return *this; }
    Money &operator-=(Money other) { m_units -= other.m_units; return *this; }
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    explicit constexpr Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};
