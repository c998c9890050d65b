// Money in fixed point: what the shop types, what it reads from the columns,
// how it is shown, and sums that come out exact.

#include "money.h"

#include <QtTest>
#include <limits>

Q_DECLARE_METATYPE(std::optional<Money>)

class TestMoney : public QObject
{
    Q_OBJECT

    static Money m(qint64 tenThousandths) { return Money::fromTenThousandths(tenThousandths); }

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<Money>>("expected");
        QTest::newRow("whole") << "100" << std::optional(m(1000000));
        QTest::newRow("comma") << "50,5" << std::optional(m(505000));
        QTest::newRow("cents") << "20,25" << std::optional(m(202500));
        QTest::newRow("thousands") << "1.234,56" << std::optional(m(12345600));
        QTest::newRow("millions") << "1.234.567,8" << std::optional(m(12345678000));
        QTest::newRow("thousands without decimals") << "1.234" << std::optional(m(12340000));
        QTest::newRow("currency sign") << "R$ 10,00" << std::optional(m(100000));
        QTest::newRow("negative") << "-20,25" << std::optional(m(-202500));
        QTest::newRow("point as decimal") << "1234.5" << std::optional(m(12345000));
        QTest::newRow("four decimals") << "0,0001" << std::optional(m(1));
        QTest::newRow("fifth decimal rounds up") << "0,00005" << std::optional(m(1));
        QTest::newRow("fifth decimal rounds down") << "0,00004" << std::optional(m(0));
        QTest::newRow("negative rounds away from zero") << "-0,00005" << std::optional(m(-1));
        QTest::newRow("blanks around") << "  7,5 " << std::optional(m(75000));
        QTest::newRow("empty") << "" << std::optional<Money>();
        QTest::newRow("letters") << "abc" << std::optional<Money>();
        QTest::newRow("two commas") << "12,5,0" << std::optional<Money>();
        QTest::newRow("bad grouping") << "1.23,4" << std::optional<Money>();
        QTest::newRow("sign alone") << "-" << std::optional<Money>();
        QTest::newRow("nan") << "nan" << std::optional<Money>();
        QTest::newRow("too large") << "123456789012345,00" << std::optional<Money>();
    }
    void parse()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<Money>, expected);
        const std::optional<Money> got = Money::parse(typed);
        QCOMPARE(got.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(got->tenThousandths(), expected->tenThousandths());
    }

    void fromColumn_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("valid");
        QTest::newRow("zero") << 0.0 << qint64(0) << true;
        QTest::newRow("cents") << 20.25 << qint64(202500) << true;
        // 0.1 + 0.2 as a double is 0.30000000000000004: read as 0,3000.
        QTest::newRow("binary noise") << (0.1 + 0.2) << qint64(3000) << true;
        QTest::newRow("half away from zero") << 0.00005 << qint64(1) << true;
        QTest::newRow("negative") << -1.5 << qint64(-15000) << true;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << qint64(0) << false;
    }
    void fromColumn()
    {
        QFETCH(double, stored);
        QFETCH(qint64, expected);
        QFETCH(bool, valid);
        const std::optional<Money> got = Money::fromDouble(stored);
        QCOMPARE(got.has_value(), valid);
        if (valid)
            QCOMPARE(got->tenThousandths(), expected);
    }

    void format_data()
    {
        QTest::addColumn<qint64>("tenThousandths");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("shown");
        QTest::newRow("list sum") << qint64(12345000) << "##,###,##0.00" << "1.234,50";
        QTest::newRow("zero") << qint64(0) << "##,###,##0.00" << "0,00";
        QTest::newRow("currency") << qint64(1402500) << "R$ #,##0.00" << "R$ 140,25";
        QTest::newRow("half cent rounds up") << qint64(1250) << "0.00" << "0,13";
        QTest::newRow("below half cent") << qint64(1249) << "0.00" << "0,12";
        QTest::newRow("negative") << qint64(-202500) << "##,###,##0.00" << "-20,25";
        QTest::newRow("millions") << qint64(12345678900) << "##,###,##0.00" << "1.234.567,89";
    }
    void format()
    {
        QFETCH(qint64, tenThousandths);
        QFETCH(QString, mask);
        QFETCH(QString, shown);
        QCOMPARE(m(tenThousandths).format(mask), shown);
    }

    // Ten thousand additions of one cent are exactly one hundred reais,
    // where a double drifts away.
    void sumsStayExact()
    {
        Money sum;
        double drifting = 0;
        for (int i = 0; i < 10000; ++i) {
            sum += *Money::parse(QStringLiteral("0,01"));
            drifting += 0.01;
        }
        QCOMPARE(sum, *Money::parse(QStringLiteral("100")));
        QVERIFY(drifting != 100.0);
        QCOMPARE(sum.toDouble(), 100.0);
        QVERIFY(m(1) < m(2));
        QCOMPARE(-m(5) + m(5), Money());
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
