// The products' stock following the sales: a sale takes its items out of
// stock, a deleted sale puts them back, both against what other workstations
// did meanwhile and both whole or not at all.

#include "salesdata.h"
#include "salestock.h"
#include "savepoint.h"

#include <QtTest>

// Each test opens its own ConnectedDatabase in which product 1 has 10 units in stock and product 2
// has 3, then checks what SaleStock::take and SaleStock::giveBack leave in stock. Several tests
// pair this connection with another workstation, to see how the stock behaves when two connections
// touch the same product rows.
class TestSaleStock : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    // SalesData is built over *m_db, so it has to go before m_db does; cleanup resets the two in
    // that order.
    std::unique_ptr<SalesData> m_data;

    // The connection that SaleStock works on and that each commitRetaining below commits.
    fb::Connection &db() { return m_db->dm.Database(); }

    // Takes the items, then commits, so that the stock read afterwards is what was written and not
    // only what this transaction sees; the transaction stays usable for the checks that follow.
    void takeAndCommit(const QList<SaleStock::Item> &items)
    {
        SaleStock::take(db(), items);
        m_db->dm.commitRetaining();
    }

private Q_SLOTS:
    // init runs before every test, so each test starts from the same two products, whatever the
    // test before it changed.
    void init()
    {
        m_db = std::make_unique<ConnectedDatabase>();
        // The temporary SalesData is moved into the heap object; it keeps referring to *m_db,
        // which was created just above.
        m_data = std::make_unique<SalesData>(SalesData{*m_db});
        m_data->addProduct(1, QStringLiteral("PARAFUSO"), 10);
        m_data->addProduct(2, QStringLiteral("PORCA"), 3);
    }
    // m_data is reset before m_db because it was built on m_db.
    void cleanup()
    {
        m_data.reset();
        m_db.reset();
    }

    // Each row gives the quantities of the screw items (product 1, 10 in stock) and of the nut
    // items (product 2, 3 in stock), plus what must be left. For example, "fractions add up
    // exactly" takes 0.1 + 0.2 + 9.7 = 10 screws, leaving 0, and 2.5 of the 3 nuts, leaving 0.5.
    void takeLowersEachProduct_data()
    {
        QTest::addColumn<QList<double>>("screws");
        QTest::addColumn<QList<double>>("nuts");
        QTest::addColumn<double>("screwsLeft");
        QTest::addColumn<double>("nutsLeft");
        // 10 − 4 = 6 screws and 3 − 1 = 2 nuts.
        QTest::newRow("one item each") << QList<double>{4} << QList<double>{1} << 6.0 << 2.0;
        // Three items of one product are subtracted together, 10 − (2 + 3 + 1) = 4; with no nut
        // items, the nuts keep their 3.
        QTest::newRow("items of one product add up") << QList<double>{2, 3, 1} << QList<double>{} << 4.0 << 3.0;
        QTest::newRow("the whole stock") << QList<double>{10} << QList<double>{3} << 0.0 << 0.0;
        QTest::newRow("fractions add up exactly") << QList<double>{0.1, 0.2, 9.7} << QList<double>{2.5} << 0.0 << 0.5;
        // An item of quantity 0 is accepted and changes nothing; it is not refused as unavailable.
        QTest::newRow("a quantity of nothing") << QList<double>{0} << QList<double>{0} << 10.0 << 3.0;
    }
    // All screw items come before all nut items in the list, so SaleStock::take sees product 1
    // first.
    void takeLowersEachProduct()
    {
        QFETCH(QList<double>, screws);
        QFETCH(QList<double>, nuts);
        QList<SaleStock::Item> items;
        for (double q : screws)
            items.append({1, QStringLiteral("PARAFUSO"), q});
        for (double q : nuts)
            items.append({2, QStringLiteral("PORCA"), q});
        takeAndCommit(items);
        QTEST(m_data->inStock(1), "screwsLeft");
        QTEST(m_data->inStock(2), "nutsLeft");
    }

    // Fewer units than the items of one product: the first product, already
    // lowered, is put back too, and no row stays held.
    void takeRefusedChangesNothing_data()
    {
        QTest::addColumn<QList<double>>("nuts");
        QTest::newRow("one item above the stock") << QList<double>{4};
        // Each item of 2 fits within the 3 nuts on its own, but 2 + 2 = 4 does not, so the refusal
        // must judge the sum of the product's items.
        QTest::newRow("two items that together exceed it") << QList<double>{2, 2};
    }
    void takeRefusedChangesNothing()
    {
        QFETCH(QList<double>, nuts);
        // 5 of the 10 screws fit, so product 1 is lowered before product 2 is refused; the checks
        // below show that this lowering is undone as well.
        QList<SaleStock::Item> items{{1, QStringLiteral("PARAFUSO"), 5}};
        for (double q : nuts)
            items.append({2, QStringLiteral("PORCA"), q});
        try {
            SaleStock::take(db(), items);
            QFAIL("the sale was taken out of a stock too small");
        } catch (const SaleStock::NotAvailable &refused) {
            // The exception names the product that was refused by its description.
            QCOMPARE(refused.description, QStringLiteral("PORCA"));
        }
        // The commit makes sure that nothing of the refused take remains written.
        m_db->dm.commitRetaining();
        QCOMPARE(m_data->inStock(1), 10.0);
        QCOMPARE(m_data->inStock(2), 3.0);
        // The other workstation can write both rows and read back 7 + 7 = 14, so neither row is
        // still held by the refused take.
        AnotherWorkstation other = m_db->anotherWorkstation();
        other.run(QStringLiteral("update prodforne set qtdedisp = 7 where idprod in (1, 2)"));
        QCOMPARE(other.scalar(QStringLiteral("select sum(qtdedisp) from prodforne")).toDouble(), 14.0);
    }

    // A row another workstation deleted counts as no stock, and it surfaces as NotAvailable rather
    // than as a database error.
    void productDeletedElsewhereIsNotAvailable()
    {
        AnotherWorkstation other = m_db->anotherWorkstation();
        other.run(QStringLiteral("delete from prodforne where idprod = 2"));
        QVERIFY_THROWS_EXCEPTION(SaleStock::NotAvailable, SaleStock::take(db(), {{2, QStringLiteral("PORCA"), 1}}));
    }

    // Another workstation sold units after this one checked them: the stock is
    // read again at the save, and what the other sold is not lost.
    void anotherWorkstationsSaleIsSeen()
    {
        AnotherWorkstation other = m_db->anotherWorkstation();
        // This connection has just read 10 units, so a check based on that reading would let 5
        // through.
        QCOMPARE(m_data->inStock(1), 10.0);
        other.run(QStringLiteral("update prodforne set qtdedisp = 4 where idprod = 1"));
        QVERIFY_THROWS_EXCEPTION(SaleStock::NotAvailable, SaleStock::take(db(), {{1, QStringLiteral("PARAFUSO"), 5}}));
        // 3 of the 4 units fit. The other workstation then reads 4 − 3 = 1 and not 10 − 3 = 7, so
        // take subtracts from the stored value rather than writing back its own figure.
        takeAndCommit({{1, QStringLiteral("PARAFUSO"), 3}});
        QCOMPARE(other.scalar(QStringLiteral("select qtdedisp from prodforne where idprod = 1")).toDouble(), 1.0);
    }

    // The product row stays held until the sale commits: the other
    // workstation's change waits for it instead of overwriting it.
    void rowHeldUntilCommit()
    {
        AnotherWorkstation other = m_db->anotherWorkstation();
        SaleStock::take(db(), {{1, QStringLiteral("PARAFUSO"), 2}});
        try {
            // While this connection's take is uncommitted, the other workstation's update of the
            // same row is refused with an update conflict.
            other.hold(QStringLiteral("update prodforne set qtdedisp = qtdedisp - 1 where idprod = 1"));
            QFAIL("another workstation changed a product held by a sale being saved");
        } catch (const fb::Error &error) {
            QVERIFY(error.isUpdateConflict());
        }
        // The other workstation drops its failed attempt so that it can update the row again once
        // this sale commits.
        other.giveWay();
        m_db->dm.commitRetaining();
        other.run(QStringLiteral("update prodforne set qtdedisp = qtdedisp - 1 where idprod = 1"));
        // 10 − 2 taken by the sale − 1 taken by the other workstation = 7; neither change
        // overwrote the other.
        QCOMPARE(m_data->inStock(1), 7.0);
    }

    // Another workstation in the middle of writing the product: the sale fails
    // at once with the database's conflict and changes nothing.
    void rowHeldElsewhereFailsAtOnce()
    {
        AnotherWorkstation other = m_db->anotherWorkstation();
        other.hold(QStringLiteral("update prodforne set qtdedisp = 9 where idprod = 2"));
        try {
            // Product 1 is free, but product 2 is held by the other workstation, and the conflict
            // on product 2 has to undo product 1 too.
            SaleStock::take(db(), {{1, QStringLiteral("PARAFUSO"), 1}, {2, QStringLiteral("PORCA"), 1}});
            QFAIL("a product another workstation is writing was taken");
        } catch (const fb::Error &error) {
            QVERIFY(error.isUpdateConflict());
        }
        m_db->dm.commitRetaining();
        QCOMPARE(m_data->inStock(1), 10.0);
        // Once committed, the other workstation's 9 is the stock of product 2; the same take now
        // succeeds and leaves 9 − 1 = 8.
        other.commit();
        takeAndCommit({{1, QStringLiteral("PARAFUSO"), 1}, {2, QStringLiteral("PORCA"), 1}});
        QCOMPARE(m_data->inStock(1), 9.0);
        QCOMPARE(m_data->inStock(2), 8.0);
    }

    // The caller's save fails after the stock was taken: its savepoint takes
    // the stock change back with everything else.
    void callersRollbackTakesItBack()
    {
        {
            // Leaving this block unwinds the savepoint, which must also undo the stock taken
            // inside it.
            Savepoint save(db());
            SaleStock::take(db(), {{1, QStringLiteral("PARAFUSO"), 4}});
            // Inside the savepoint the change is visible, 10 − 4 = 6.
            QCOMPARE(m_data->inStock(1), 6.0);
        }
        m_db->dm.commitRetaining();
        QCOMPARE(m_data->inStock(1), 10.0);
    }

    // Sale 7 holds 2 and 0.5 of product 1 and 1 of product 2, and sale 8 holds another unit of
    // product 2. Giving back sale 7 alone yields 10 + 2.5 = 12.5 and 3 + 1 = 4, so sale 8's item
    // is left out and the two items of one product are both returned.
    void giveBackReturnsTheSalesItems()
    {
        m_data->addSale(7, QStringLiteral("MARIA"), QStringLiteral("JOAO"), QDate::currentDate(), 50);
        m_data->addItem(7, 1, QStringLiteral("PARAFUSO"), 10, 2);
        m_data->addItem(7, 1, QStringLiteral("PARAFUSO"), 10, 0.5);
        m_data->addItem(7, 2, QStringLiteral("PORCA"), 10, 1);
        m_data->addSale(8, QStringLiteral("JOSE"), QStringLiteral("JOAO"), QDate::currentDate(), 10);
        m_data->addItem(8, 2, QStringLiteral("PORCA"), 10, 1);
        SaleStock::giveBack(db(), 7);
        m_db->dm.commitRetaining();
        QCOMPARE(m_data->inStock(1), 12.5);
        QCOMPARE(m_data->inStock(2), 4.0);
    }

    // With product 2 deleted, giveBack still returns product 1's 2 units (10 + 2 = 12) and does
    // not recreate product 2: one product row remains.
    void giveBackPassesOverDeletedProducts()
    {
        m_data->addSale(7, QStringLiteral("MARIA"), QStringLiteral("JOAO"), QDate::currentDate(), 50);
        m_data->addItem(7, 1, QStringLiteral("PARAFUSO"), 10, 2);
        m_data->addItem(7, 2, QStringLiteral("PORCA"), 10, 1);
        m_db->run(QStringLiteral("delete from prodforne where idprod = 2"));
        SaleStock::giveBack(db(), 7);
        m_db->dm.commitRetaining();
        QCOMPARE(m_data->inStock(1), 12.0);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodforne")), 1);
    }

    // Product 2 is held by the other workstation, so giveBack fails; product 1, returned first,
    // must still read 10 after the commit. Once the other workstation commits its 1, the retry
    // returns 10 + 2 = 12 and 1 + 1 = 2.
    void giveBackWithAnotherWorkstationWriting()
    {
        m_data->addSale(7, QStringLiteral("MARIA"), QStringLiteral("JOAO"), QDate::currentDate(), 50);
        m_data->addItem(7, 1, QStringLiteral("PARAFUSO"), 10, 2);
        m_data->addItem(7, 2, QStringLiteral("PORCA"), 10, 1);
        AnotherWorkstation other = m_db->anotherWorkstation();
        other.hold(QStringLiteral("update prodforne set qtdedisp = 1 where idprod = 2"));
        QVERIFY_THROWS_EXCEPTION(fb::Error, SaleStock::giveBack(db(), 7));
        m_db->dm.commitRetaining();
        QCOMPARE(m_data->inStock(1), 10.0);
        other.commit();
        SaleStock::giveBack(db(), 7);
        m_db->dm.commitRetaining();
        QCOMPARE(m_data->inStock(1), 12.0);
        QCOMPARE(m_data->inStock(2), 2.0);
    }
};

// The stock tests need no widgets, so a GUI-less application runs them.
QTEST_GUILESS_MAIN(TestSaleStock)
#include "tst_salestock.moc"
