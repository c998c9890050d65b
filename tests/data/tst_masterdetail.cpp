// A record saved with its details in one save: a sale with its items, a carnê
// with its instalments. The details carry the record's final key, and a
// failure anywhere leaves nothing written and everything ready for another try.
#include "dm.h"
#include "firebird.h"
#include "recordeditor.h"
#include "testdatabase.h"

#include <QtTest>

// Exercises RecordEditor with detail datasets. A new sale or carnê and its cached detail rows are
// saved in one call, and each detail gets the master's key.
class TestMasterDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;

    // Returns the first column of a single-row query, such as a count(*), as an int, read through
    // the given connection.
    int count(fb::Connection &db, const QString &sql) { return db.scalar(sql).toInt(); }

    // Builds an editor over VendasQuery keyed by IDVENDA, with AuxQuery9 as its helper dataset.
    // The IVendasQuery detail is linked by its IVENDAS column and reopened with the statement
    // parameterised by the sale key.
    RecordEditor saleEditor()
    {
        TDM &dm = m_db->dm;
        RecordEditor sale(
            *dm.VendasQuery,
            RecordRules{QStringLiteral("select * from vendas"), QStringLiteral("IDVENDA"), dm.AuxQuery9, {}, {}});
        sale.addDetail(
            {dm.IVendasQuery, QStringLiteral("IDVENDAS"), QStringLiteral("select * from ivendas where idvendas=?")});
        return sale;
    }

    // Appends and posts one item into IVendasQuery's cache, leaving IVENDAS unset for the save to
    // fill.
    void addItem(const QString &description, double price)
    {
        Dataset *items = m_db->dm.IVendasQuery;
        items->append();
        items->field(QStringLiteral("DESCRICAO")).setString(description);
        items->field(QStringLiteral("VALORPROD")).setFloat(price);
        items->post();
    }

private Q_SLOTS:
    // Each test gets a fresh ConnectedDatabase and cleanup destroys it, so no rows carry over
    // between tests.
    void init() { m_db = std::make_unique<ConnectedDatabase>(); }
    void cleanup() { m_db.reset(); }

    void itemsCarryTheSalesFinalNumber()
    {
        TDM &dm = m_db->dm;
        RecordEditor sale = saleEditor();
        // The detail must be open before items can be appended. The fresh database has no sale 0,
        // so the item list starts empty.
        dm.IVendasQuery->reopen(QStringLiteral("select * from ivendas where idvendas=?"), {0});
        sale.beginNew();
        dm.VendasQuery->field(QStringLiteral("VENDEDOR")).setString(QStringLiteral("CAIXA 1"));
        addItem(QStringLiteral("PARAFUSO"), 2.5);
        addItem(QStringLiteral("ARRUELA"), 0.3);

        fb::Connection other;
        other.open(m_db->files.path());
        int tries = 0;
        // Another workstation finalises sale 1 between our key and our insert.
        sale.save([&] {
            if (++tries == 1) {
                other.execute(QStringLiteral("insert into vendas (idvenda, vendedor) values (1, 'CAIXA 2')"));
                other.commit();
            }
        });
        // Two tries: the first collided, the second landed with key 2. Both items carry 2, none is
        // left under the abandoned 1, and no detail change is still pending.
        QCOMPARE(tries, 2);
        QCOMPARE(sale.currentKey(), 2);
        QCOMPARE(count(other, QStringLiteral("select count(*) from ivendas where idvendas = 2")), 2);
        QCOMPARE(count(other, QStringLiteral("select count(*) from ivendas where idvendas <> 2")), 0);
        QVERIFY(!dm.IVendasQuery->hasPendingUpdates());

        // Moving to a sale shows its items.
        sale.showDetails();
        // showDetails reopens the detail with the current sale key as its only parameter.
        QCOMPARE(dm.IVendasQuery->params(), QVariantList{2});
        dm.IVendasQuery->fetchAll();
        QCOMPARE(dm.IVendasQuery->rowCount(), 2);
    }

    void aFailureAfterTheRecordLeavesNothingBehind()
    {
        TDM &dm = m_db->dm;
        RecordEditor carne(
            *dm.CarneQuery,
            RecordRules{QStringLiteral("select * from carnes"), QStringLiteral("IDCARNE"), dm.AuxQuery10, {}, {}});
        // The fourth member names IDPARCELA, the detail's own key. A clash on it fails the save
        // after the carnê row has already been inserted.
        carne.addDetail({dm.ParcelasQuery, QStringLiteral("IDCARNE"),
                         QStringLiteral("select * from parcelas where idcarne=?"), QStringLiteral("IDPARCELA")});
        dm.ParcelasQuery->reopen(QStringLiteral("select * from parcelas where idcarne=?"), {0});
        carne.beginNew();
        dm.CarneQuery->field(QStringLiteral("NOMECLIENTE")).setString(QStringLiteral("JOANA"));
        for (const char *n : {"1", "2"}) {
            dm.ParcelasQuery->append();
            dm.ParcelasQuery->field(QStringLiteral("NPARCELA")).setString(QLatin1String(n));
            dm.ParcelasQuery->post();
        }

        // Another workstation is saving instalment 1 of its own carnê and has
        // not committed: our instalments' insert fails after the carnê's.
        fb::Connection other;
        other.open(m_db->files.path());
        // An uncommitted instalment with IDPARCELA 1 on another connection. The test expects our
        // save to throw on it rather than wait.
        other.execute(QStringLiteral("insert into parcelas (idparcela, idcarne, nparcela) values (1, 99, '1')"));
        QVERIFY_THROWS_EXCEPTION(fb::Error, carne.save());
        // After the failure the editor is still in New mode, with the master in Insert and the
        // typed name kept. Both instalments are still pending, so the user can simply save again.
        QCOMPARE(carne.mode(), RecordEditor::Mode::New);
        QCOMPARE(dm.CarneQuery->state(), Dataset::State::Insert);
        QCOMPARE(dm.CarneQuery->field(QStringLiteral("NOMECLIENTE")).asString(), QStringLiteral("JOANA"));
        QCOMPARE(dm.ParcelasQuery->pendingInsertRows().size(), 2);
        // Committing now would publish any carnê row left by the failed attempt. A count of zero
        // shows it was undone.
        dm.commitRetaining();
        QCOMPARE(count(other, QStringLiteral("select count(*) from carnes")), 0);

        // Once the other workstation is done, the same save lands whole.
        other.commit();
        // Retried after the other commit: the carnê gets key 1. IDPARCELA 1 is now taken, so the
        // instalments start at 2.
        carne.save();
        QCOMPARE(count(other, QStringLiteral("select count(*) from carnes where idcarne = 1")), 1);
        QCOMPARE(count(other, QStringLiteral("select count(*) from parcelas where idcarne = 1")), 2);
        QCOMPARE(count(other, QStringLiteral("select min(idparcela) from parcelas where idcarne = 1")), 2);
    }
};

QTEST_GUILESS_MAIN(TestMasterDetail)
#include "tst_masterdetail.moc"
