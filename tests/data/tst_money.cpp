// Money held exactly: what a user types, the shop's computations, and the
// amounts shown, whatever the machine's locale.
#include "money.h"

#include <QtTest>

// Exercises Money: parsing typed text, exact arithmetic, two rounding modes, splitting into
// instalments and Brazilian formatting.
class TestMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // units() counts ten-thousandths: "1234,5" is 12345000 units and "0,3333" is 3333. Four
    // decimals is therefore the most an amount can carry, and the five-decimal row is refused.
    void parsesWhatUsersType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        // A comma is the decimal mark and points group thousands in threes. A point with no comma
        // is read as the decimal mark ("1234.5"), but a point before a group of two ("12.34,5") is
        // refused.
        QTest::newRow("thousands and comma") << "1.234,50" << true << qint64(12345000);
        QTest::newRow("plain comma") << "1234,5" << true << qint64(12345000);
        QTest::newRow("point for decimals") << "1234.5" << true << qint64(12345000);
        // The currency sign and the blanks around it are ignored.
        QTest::newRow("currency sign, blanks") << " R$ 10,00 " << true << qint64(100000);
        QTest::newRow("negative") << "-3" << true << qint64(-30000);
        QTest::newRow("four decimals") << "0,3333" << true << qint64(3333);
        // A trailing comma with no digits after it still counts as a whole amount.
        QTest::newRow("trailing comma") << "12," << true << qint64(120000);
        QTest::newRow("millions") << "1.000.000,00" << true << qint64(10000000000);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("two commas") << "12,5,0" << false << qint64(0);
        // The texts "nan" and "inf" are refused like any other letters.
        QTest::newRow("not a number") << "nan" << false << qint64(0);
        QTest::newRow("infinite") << "inf" << false << qint64(0);
        QTest::newRow("five decimals") << "0,33333" << false << qint64(0);
        QTest::newRow("misplaced point") << "12.34,5" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        // In units this would be 999999999999990000, which still fits in a qint64 (whose largest
        // value is about 9.22e18). The refusal therefore comes from a limit of Money's own.
        QTest::newRow("too large") << "99999999999999" << false << qint64(0);
    }
    void parsesWhatUsersType()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const std::optional<Money> m = Money::parse(typed);
        QCOMPARE(m.has_value(), valid);
        // The units column is compared only for rows that parse.
        if (valid)
            QCOMPARE(m->units(), units);
    }

    // fromDouble(0.1) and fromDouble(0.2) are 1000 and 2000 units, so the sum is exactly 3000.
    // Next, 1,5 × 0,3333 = 0,49995, which rounds at the fourth decimal to 0,5000.
    void computesExactly()
    {
        // 0,1 + 0,2 is 0,3, where doubles give 0,30000000000000004.
        QCOMPARE((Money::fromDouble(0.1) + Money::fromDouble(0.2)).units(), qint64(3000));
        // A price times a quantity, rounded at the fourth decimal.
        QCOMPARE(Money::parse("1,5")->times(*Money::parse("0,3333")).toDouble(), 0.5);
        // 0,333 × 3 = 0,999, shown with two decimals as 1,00.
        QCOMPARE(Money::parse("0,333")->times(3).toString(), QStringLiteral("1,00"));
        // A tie at the third decimal goes away from zero, the same for both signs: 0,005 gives
        // 0,01 and -0,005 gives -0,01.
        QCOMPARE(Money::parse("0,005")->rounded(2).toString(), QStringLiteral("0,01"));
        QCOMPARE(Money::parse("-0,005")->rounded(2).toString(), QStringLiteral("-0,01"));
        // NaN becomes zero units instead of failing.
        QCOMPARE(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()).units(), qint64(0));
        // A discount larger than the sum leaves a negative total.
        QCOMPARE((*Money::parse("10") - *Money::parse("25,5")).toString(), QStringLiteral("-15,50"));
    }

    // The product's fifth decimal decides the rounding. By default a tie goes away from zero, and
    // with HalfEven it goes to an even fourth digit. For example 0,5 × 0,0001 = 0,00005 gives
    // 0,0001 or 0,0000, and -0,5 × 0,0005 = -0,00025 gives -0,0003 or -0,0002.
    void roundsTheProductsFifthDecimal_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("awayFromZero");
        QTest::addColumn<QString>("halfEven");
        QTest::newRow("tie to an even digit above") << "1,5"
                                                    << "0,3333"
                                                    << "0,5000"
                                                    << "0,5000";
        QTest::newRow("tie to an even digit below") << "0,5"
                                                    << "0,0001"
                                                    << "0,0001"
                                                    << "0,0000";
        QTest::newRow("tie with an odd digit") << "1,5"
                                               << "0,0001"
                                               << "0,0002"
                                               << "0,0002";
        QTest::newRow("tie below zero") << "-0,5"
                                        << "0,0005"
                                        << "-0,0003"
                                        << "-0,0002";
        QTest::newRow("past the tie") << "0,7"
                                      << "0,0001"
                                      << "0,0001"
                                      << "0,0001";
        QTest::newRow("short of the tie") << "0,4"
                                          << "0,0001"
                                          << "0,0000"
                                          << "0,0000";
    }
    void roundsTheProductsFifthDecimal()
    {
        QFETCH(QString, amount);
        QFETCH(QString, factor);
        QFETCH(QString, awayFromZero);
        QFETCH(QString, halfEven);
        const Money a = *Money::parse(amount), f = *Money::parse(factor);
        // toString(4, false) shows four decimals without thousands points, so the table lists
        // exact ten-thousandths.
        QCOMPARE(a.times(f).toString(4, false), awayFromZero);
        QCOMPARE(a.times(f, Money::Rounding::HalfEven).toString(4, false), halfEven);
    }

    // Splits 100,00 into three: 33,33 twice, with the leftover cent in the last part, 33,34.
    void splitsIntoInstalments_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QStringList>("instalments");
        QTest::newRow("even") << "945,00" << 3 << QStringList{"315,00", "315,00", "315,00"};
        QTest::newRow("leftover cent in the last") << "100,00" << 3 << QStringList{"33,33", "33,33", "33,34"};
        QTest::newRow("one") << "50,00" << 1 << QStringList{"50,00"};
    }
    void splitsIntoInstalments()
    {
        QFETCH(QString, amount);
        QFETCH(int, parts);
        QFETCH(QStringList, instalments);
        const Money total = *Money::parse(amount);
        const std::vector<Money> split = total.split(parts);
        QStringList shown;
        // The sum starts from a default Money, so comparing it with the total also requires that
        // default to be zero.
        Money sum;
        for (const Money &m : split) {
            shown << m.toString();
            sum += m;
        }
        QCOMPARE(shown, instalments);
        // Adding the parts back must give the original amount exactly, with no cent lost or
        // gained.
        QCOMPARE(sum, total);
    }

    // toString groups thousands with points and shows two decimals after a comma, so "1234567,891"
    // shows as 1.234.567,89. currency() puts "R$ " before it, and a minus sign comes after the
    // prefix.
    void formatsTheBrazilianWay_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("asCurrency");
        QTest::newRow("thousands") << "1234,5"
                                   << "1.234,50"
                                   << "R$ 1.234,50";
        QTest::newRow("millions") << "1234567,891"
                                  << "1.234.567,89"
                                  << "R$ 1.234.567,89";
        QTest::newRow("zero") << "0"
                              << "0,00"
                              << "R$ 0,00";
        QTest::newRow("negative") << "-1500"
                                  << "-1.500,00"
                                  << "R$ -1.500,00";
    }
    void formatsTheBrazilianWay()
    {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        QFETCH(QString, asCurrency);
        const Money m = *Money::parse(amount);
        QCOMPARE(m.toString(), shown);
        QCOMPARE(m.currency(), asCurrency);
        // With false as the second argument, the only difference is the missing thousands points.
        QCOMPARE(m.toString(2, false), QString(shown).remove(u'.'));
    }
};

// Runs without any application object.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
