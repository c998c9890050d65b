// Two workstations on one database: through the embedded engine in one
// process, and through a real Firebird server on loopback ("host:path").

#include "dm.h"
#include "firebirdserver.h"
#include "recordconventions.h"
#include "recordeditor.h"
#include "testdatabase.h"

#include <QElapsedTimer>
#include <QtTest>

class TestServerRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_server;
    std::unique_ptr<TestDatabase> m_local;
    int m_serverDatabases = 0;

    QString databaseFor(const QString &road)
    {
        if (road == QLatin1String("server"))
            return m_server->createDatabase(QStringLiteral("DADOS%1.GDB").arg(++m_serverDatabases));
        m_local.reset(); // it puts back the install root it found, so it goes first
        m_local = std::make_unique<TestDatabase>();
        return m_local->path();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<FirebirdServer>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void roads_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("embedded") << QStringLiteral("embedded");
        QTest::newRow("server") << QStringLiteral("server");
    }

    void roads()
    {
        QFETCH(QString, road);
        const QString name = databaseFor(road);
        TDM here;
        here.connect(name);
        fb::Connection there;
        there.open(name);

        // Workstation A saves a client; B sees it once committed.
        Dataset *ds = here.ClientesQuery;
        ds->open();
        ds->append();
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("MARIA"));
        ds->field(QStringLiteral("IDCLIENTE"))
            .setInteger(Records::allocateKey(*here.AuxQuery, QStringLiteral("clientes"), QStringLiteral("idcliente")));
        Records::saveAtomically(*ds);
        QCOMPARE(there.scalar(QStringLiteral("select nome from clientes where idcliente = 1")).toString(),
                 QStringLiteral("MARIA"));
        there.commitRetaining();

        // B changes the row without committing: A's change fails at once (nowait).
        there.execute(QStringLiteral("update clientes set nome = \"MARIA B\" where idcliente = 1"));
        QVERIFY(Records::reopenAt(*ds, QStringLiteral("select * from clientes"), QStringLiteral("IDCLIENTE"), 1));
        ds->edit();
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("MARIA A"));
        QElapsedTimer timer;
        timer.start();
        try {
            Records::saveAtomically(*ds);
            QFAIL("a change over another workstation's uncommitted change must fail");
        } catch (const fb::Error &e) {
            QVERIFY2(e.isUpdateConflict(), qPrintable(e.message()));
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(timer.elapsed() < 3000);
        QCOMPARE(ds->state(), Dataset::State::Edit);
        ds->cancel();
        there.commitRetaining();

        // B deletes it; A's edit and delete sequences find it gone.
        there.execute(QStringLiteral("delete from clientes where idcliente = 1"));
        there.commitRetaining();
        QVERIFY(!Records::reopenAt(*ds, QStringLiteral("select * from clientes"), QStringLiteral("IDCLIENTE"), 1));

        // Keys: B's highest key counts for A's next one.
        there.execute(QStringLiteral("insert into clientes (idcliente, nome) values (9, \"B\")"));
        there.commitRetaining();
        QCOMPARE(Records::allocateKey(*here.AuxQuery, QStringLiteral("clientes"), QStringLiteral("idcliente")), 10);
        there.close();
        here.closeAll();
    }

    void changesOfTwoWorkstations_data() { roads_data(); }

    // Two workstations open the same client; each changes a different box.
    // The second save must not write back what the first one changed.
    void changesOfTwoWorkstations()
    {
        QFETCH(QString, road);
        const QString name = databaseFor(road);
        TDM a;
        a.connect(name);
        TDM b;
        b.connect(name);
        a.Database().execute(QStringLiteral(
            "insert into clientes (idcliente, nome, foneres, cidade) values (1, \"MARIA\", \"1111\", \"ITU\")"));
        a.commitRetaining();
        RecordEditor atA(*a.ClientesQuery,
                         {QStringLiteral("select * from clientes"), QStringLiteral("IDCLIENTE"), a.AuxQuery, {}, {}});
        RecordEditor atB(*b.ClientesQuery,
                         {QStringLiteral("select * from clientes"), QStringLiteral("IDCLIENTE"), b.AuxQuery, {}, {}});
        QVERIFY(atA.beginChange(1));
        QVERIFY(atB.beginChange(1));
        a.ClientesQuery->field(QStringLiteral("NOME")).setString(QStringLiteral("MARIA DA SILVA"));
        b.ClientesQuery->field(QStringLiteral("FONERES")).setString(QStringLiteral("2222"));
        atB.save();

        try {
            atA.save();
            QFAIL("a save over a row changed since it was read must be refused");
        } catch (const fb::Error &e) {
            QCOMPARE(e.message(), QString::fromUtf8(Dataset::kRowChangedMessage));
        }
        // Nothing of A's was written, B's change stands, A's typing waits in the window.
        fb::Connection look;
        look.open(name);
        const auto row = [&] {
            return look
                .scalar(QStringLiteral("select nome || \"/\" || foneres || \"/\" || cidade from clientes "
                                       "where idcliente = 1"))
                .toString();
        };
        QCOMPARE(row(), QStringLiteral("MARIA/2222/ITU"));
        QCOMPARE(a.ClientesQuery->state(), Dataset::State::Edit);
        QCOMPARE(a.ClientesQuery->field(QStringLiteral("NOME")).asString(), QStringLiteral("MARIA DA SILVA"));

        // The row is not left locked: B changes it again.
        QVERIFY(atB.beginChange(1));
        b.ClientesQuery->field(QStringLiteral("CIDADE")).setString(QStringLiteral("SALTO"));
        atB.save();
        look.commitRetaining();
        QCOMPARE(row(), QStringLiteral("MARIA/2222/SALTO"));

        // Read afresh, A's change lands beside B's.
        atA.cancel();
        QVERIFY(atA.beginChange(1));
        a.ClientesQuery->field(QStringLiteral("NOME")).setString(QStringLiteral("MARIA DA SILVA"));
        atA.save();
        look.commitRetaining();
        QCOMPARE(row(), QStringLiteral("MARIA DA SILVA/2222/SALTO"));

        // A change to a client deleted meanwhile is refused, not lost without a word.
        QVERIFY(atA.beginChange(1));
        a.ClientesQuery->field(QStringLiteral("CIDADE")).setString(QStringLiteral("SOROCABA"));
        b.Database().execute(QStringLiteral("delete from clientes where idcliente = 1"));
        b.commitRetaining();
        try {
            atA.save();
            QFAIL("a change to a deleted row must be refused");
        } catch (const fb::Error &e) {
            QCOMPARE(e.message(), QString::fromUtf8(Dataset::kRowGoneMessage));
        }
        look.close();
        a.closeAll();
        b.closeAll();
    }
};

QTEST_GUILESS_MAIN(TestServerRoad)
#include "tst_serverroad.moc"
