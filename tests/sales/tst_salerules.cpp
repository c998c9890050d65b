// The counter's arithmetic and checks without a window: item totals in fixed
// point, the change, the stored form of payment and the stock exit's note.

#include "salerules.h"

#include <QtTest>

// SaleRules functions tested alone; none needs a window, hence the GUI-less main below.
class TestSaleRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemTotals_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("total"); // four decimals
        // 1,5 × 0,3333 = 0,49995, halfway between 0,4999 and 0,5000; the even last digit wins,
        // giving 0,5000.
        QTest::newRow("tie goes to the even digit") << 1.5 << 0.3333 << "0,5000";
        // 0,5 × 0,0001 = 0,00005, halfway between 0,0000 and 0,0001; the even 0,0000 is kept.
        QTest::newRow("tie stays on the even digit") << 0.5 << 0.0001 << "0,0000";
        QTest::newRow("one unit") << 1.0 << 0.333 << "0,3330";
        // The price is rounded to 1,2346 before the product: 2 × 1,2346 = 2,4692, where 2 ×
        // 1,23456 = 2,46912 would give 2,4691.
        QTest::newRow("price past four decimals is taken to four") << 2.0 << 1.23456 << "2,4692";
        QTest::newRow("empty quantity counts as nothing") << 0.0 << 12.5 << "0,0000";
        // 1000 × 1234567,89 = 1234567890 with four exact zero decimals.
        QTest::newRow("large amounts stay exact") << 1000.0 << 1234567.89 << "1234567890,0000";
    }
    void itemTotals()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(QString, total);
        // Four decimals without thousands points, as the expected texts are written.
        QCOMPARE(SaleRules::itemTotal(quantity, price).toString(4, false), total);
    }

    void runningTotalShowsTwoDecimals()
    {
        // Starts at zero; three lines of 0,333 add up to exactly 0,999.
        Money sum;
        for (int i = 0; i < 3; ++i)
            sum += SaleRules::itemTotal(1, 0.333);
        QCOMPARE(sum.toDouble(), 0.999);
        // Shown text is rounded to two decimals: 0,999 reads 1,00.
        QCOMPARE(SaleRules::amountText(sum), QStringLiteral("1,00"));
        // Thousands point and two decimals; a negative amount keeps its sign.
        QCOMPARE(SaleRules::amountText(*Money::parse("1234,5")), QStringLiteral("1.234,50"));
        QCOMPARE(SaleRules::amountText(*Money::parse("-15,5")), QStringLiteral("-15,50"));
    }

    void change_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("change"); // "" for none
        QTest::addColumn<QString>("paidShown");
        QTest::addColumn<QString>("message");
        // Change is paid − total, and the paid amount comes back reformatted with two decimals.
        QTest::newRow("paid equal to the total") << "12,50"
                                                 << "12,50"
                                                 << "0,00"
                                                 << "12,50"
                                                 << "";
        QTest::newRow("paid more") << "50"
                                   << "12,50"
                                   << "37,50"
                                   << "50,00"
                                   << "";
        // Thousands points are read: 2000 − 1234,50 = 765,50.
        QTest::newRow("thousands points") << "2.000"
                                          << "1.234,50"
                                          << "765,50"
                                          << "2.000,00"
                                          << "";
        // 0 − (−15,50) = 15,50.
        QTest::newRow("negative total") << "0"
                                        << "-15,50"
                                        << "15,50"
                                        << "0,00"
                                        << "";
        // Paying less gives no change, no paid text and the too-little message.
        QTest::newRow("paid less") << "10"
                                   << "12,50"
                                   << ""
                                   << "" << SaleRules::kPaidTooLittle;
        // An empty paid box gives neither change nor a message.
        QTest::newRow("nothing paid asks nothing") << ""
                                                   << "12,50"
                                                   << ""
                                                   << ""
                                                   << "";
        // A comma alone is no number; the message names the paid field.
        QTest::newRow("a comma alone") << ","
                                       << "12,50"
                                       << ""
                                       << "" << SaleRules::kNotANumber.arg(QStringLiteral("VALOR PAGO"));
        // An empty total, unlike an empty paid box, is refused as not a number, naming the total
        // field.
        QTest::newRow("no total yet") << "10"
                                      << ""
                                      << ""
                                      << "" << SaleRules::kNotANumber.arg(QStringLiteral("TOTAL C/ DESC."));
    }
    void change()
    {
        QFETCH(QString, paid);
        QFETCH(QString, total);
        QFETCH(QString, change);
        QFETCH(QString, paidShown);
        QFETCH(QString, message);
        const SaleRules::Change c = SaleRules::changeFor(paid, total);
        // No change is compared as an empty text.
        QCOMPARE(c.change ? SaleRules::amountText(*c.change) : QString(), change);
        QCOMPARE(c.paid, paidShown);
        QCOMPARE(c.message, message);
    }

    void payment_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("freeText");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        // The box's text is stored unless it is "Outra", when the free text is stored instead.
        QTest::newRow("cash") << "Dinheiro à vista"
                              << "PIX"
                              << "Dinheiro à vista" << false;
        QTest::newRow("other with text") << "Outra"
                                         << "PIX"
                                         << "PIX" << false;
        // "Outra" with no text stores an empty text, which paymentProblem does not refuse.
        QTest::newRow("other without text") << "Outra"
                                            << ""
                                            << "" << false;
        QTest::newRow("typed in the box") << "Boleto 30 dias"
                                          << ""
                                          << "Boleto 30 dias" << false;
        // 30 characters pass and 31 are refused; storedPayment keeps all 31, so the limit is
        // paymentProblem's alone.
        QTest::newRow("thirty characters") << "Outra" << QString(30, u'x') << QString(30, u'x') << false;
        QTest::newRow("thirty-one characters") << "Outra" << QString(31, u'x') << QString(31, u'x') << true;
    }
    void payment()
    {
        QFETCH(QString, box);
        QFETCH(QString, freeText);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        QCOMPARE(SaleRules::storedPayment(box, freeText), stored);
        // Refused means paymentProblem returns a non-empty text.
        QCOMPARE(!SaleRules::paymentProblem(stored).isEmpty(), refused);
    }

    void movementNote()
    {
        QCOMPARE(SaleRules::movementNote(QStringLiteral("JOANA"), 7, QStringLiteral("ANA")),
                 QStringLiteral("Vendido para o cliente: JOANA. Nº da Venda: 7. Vendedor: ANA"));
        // In full this note would run to 217 characters; it comes back at 200, with its opening,
        // the sale number and the salesperson's label still in it.
        const QString note = SaleRules::movementNote(QString(70, u'C'), 123456, QString(90, u'V'));
        QCOMPARE(note.size(), 200);
        QVERIFY(note.startsWith(QStringLiteral("Vendido para o cliente: CCC")));
        QVERIFY(note.contains(QStringLiteral(". Nº da Venda: 123456. Vendedor: VVV")));
    }
};

// Only a QCoreApplication is created; no widget is used.
QTEST_GUILESS_MAIN(TestSaleRules)
#include "tst_salerules.moc"
