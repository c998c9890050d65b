// A workstation runs all day with lists open and saves now and then. Its
// transactions must not keep the record versions of the whole database
// (its own and the other workstations') from being collected, and its lists
// must go on fetching rows as they are shown.

#include "recordeditor.h"
#include "savepoint.h"
#include "testdatabase.h"

#include <QTest>

namespace {

// The next transaction number and the oldest snapshot still held, as the server's monitoring table
// reports them for the whole database.
struct Marks {
    qint64 next = 0;
    qint64 oldestSnapshot = 0;
};

// Read by a connection of its own, as another workstation would.
Marks marksOf(const QString &database)
{
    AnotherWorkstation look(database);
    return {look.scalar(QStringLiteral("select mon$next_transaction from mon$database")).toLongLong(),
            look.scalar(QStringLiteral("select mon$oldest_snapshot from mon$database")).toLongLong()};
}

} // namespace

class TestDayLong : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    static constexpr int kClients = 300;

    fb::Connection &db() { return m_db->dm.Database(); }

private slots:
    void init()
    {
        m_db = std::make_unique<ConnectedDatabase>();
        // lpad makes the names Cliente 0001 to Cliente 0300, so ordering by name follows the ids
        // and the last row is Cliente 0300.
        m_db->run(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                 "insert into clientes (idcliente, nome) values (:i, 'Cliente ' || lpad(:i, 4, '0')); "
                                 "i = i + 1; end end")
                      .arg(kClients));
    }
    void cleanup() { m_db.reset(); }

    void savesAndOtherWorkstationsLeaveNothingOldBehind()
    {
        Dataset &clients = *m_db->dm.ClientesQuery;
        clients.reopen(QStringLiteral("select * from clientes order by nome"));
        QVERIFY(!clients.allFetched());
        // Taken with the list open and partly fetched; every save and update below starts after
        // this mark.
        const Marks atOpening = marksOf(m_db->files.path());

        // Rules with the clients statement, its key and the scratch query; the last two rules are
        // left empty.
        RecordEditor editor(
            clients,
            RecordRules{
                QStringLiteral("select * from clientes"), QStringLiteral("IDCLIENTE"), m_db->dm.AuxQuery, {}, {}});
        // Thirty change-and-save rounds over the first ten listed clients, each begun from the
        // list's current row.
        for (int i = 0; i < 30; ++i) {
            clients.moveTo(i % 10);
            editor.beginChangeOfCurrent();
            clients.field(QStringLiteral("CIDADE")).setValue(QStringLiteral("Cidade %1").arg(i));
            editor.save();
        }
        AnotherWorkstation other(m_db->files.path());
        // The updates cycle over ids 200 to 209; id 201 gets i = 1, 11 and 21, so 21 is what
        // remains.
        for (int i = 0; i < 30; ++i)
            other.run(QStringLiteral("update clientes set end1 = ? where idcliente = ?"), {i, 200 + i % 10});

        const Marks after = marksOf(m_db->files.path());
        // An oldest snapshot past the next transaction at opening means nothing begun before the
        // saves, the list included, still holds back collection.
        QVERIFY2(after.oldestSnapshot > atOpening.next,
                 qPrintable(QStringLiteral("the oldest snapshot stayed at %1; transactions ran up to %2")
                                .arg(after.oldestSnapshot)
                                .arg(after.next)));
        // Between saves the program's connection is left with no transaction at all.
        QVERIFY(!db().inTransaction());

        // The list opened before all of it still shows the rest of its rows,
        // with what the other workstation saved.
        clients.fetchAll();
        // The list reads on to all 300 rows after its first transaction is gone, and picks up
        // committed changes.
        QCOMPARE(clients.rowCount(), kClients);
        clients.moveTo(kClients - 1);
        QCOMPARE(clients.field(QStringLiteral("NOME")).asString(), QStringLiteral("Cliente 0300"));
        QVERIFY(clients.locate(QStringLiteral("IDCLIENTE"), 201));
        QCOMPARE(clients.field(QStringLiteral("END1")).asString(), QStringLiteral("21"));
    }

    void readsWhileChangesArePendingSeeThem()
    {
        db().execute(QStringLiteral("insert into clientes (idcliente, nome) values (1000, 'Novo')"));
        QVERIFY(db().hasUncommittedWork());
        // This connection counts its own pending row, 301, while another sees 300.
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), kClients + 1);
        AnotherWorkstation other(m_db->files.path());
        QCOMPARE(other.count(QStringLiteral("select count(*) from clientes")), kClients);
        db().rollbackRetaining();
        QVERIFY(!db().hasUncommittedWork());
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from clientes")), kClients);
    }

    void cursorOpenOnTheWritingTransactionOutlivesTheCommit()
    {
        db().execute(QStringLiteral("update clientes set cidade = 'Campinas' where idcliente = 1"));
        // The cursor opens on the transaction holding the pending update, so its first row shows
        // Campinas.
        auto cursor = db().openCursor(QStringLiteral("select idcliente, cidade from clientes order by idcliente"));
        std::vector<QVariant> row;
        QVERIFY(cursor->fetch(row));
        QCOMPARE(row[1].toString(), QStringLiteral("Campinas"));
        db().commitRetaining();
        // commitRetaining commits but keeps the transaction, which the open cursor still reads
        // from.
        QVERIFY(db().inTransaction());
        m_db->dm.quietMoment(); // not while the cursor is open on it
        QVERIFY(db().inTransaction());

        // The row fetched earlier counts as the first, so 300 in all means the cursor ran on
        // across the commit.
        int rows = 1;
        while (cursor->fetch(row))
            ++rows;
        QCOMPARE(rows, kClients);
        // With the cursor exhausted, a quiet moment now ends the transaction.
        m_db->dm.quietMoment();
        QVERIFY(!db().inTransaction());
        AnotherWorkstation other(m_db->files.path());
        QCOMPARE(other.scalar(QStringLiteral("select cidade from clientes where idcliente = 1")).toString(),
                 QStringLiteral("Campinas"));
    }

    void lockedRowsStayLockedUntilTheCommit()
    {
        auto locked = db().openCursor(QStringLiteral("select idcliente from clientes where idcliente = 5 with lock"));
        std::vector<QVariant> row;
        QVERIFY(locked->fetch(row));
        // Releasing the cursor does not release the lock: the connection still has uncommitted
        // work, and quietMoment keeps the transaction open.
        locked.reset();
        QVERIFY(db().hasUncommittedWork());
        m_db->dm.quietMoment();
        QVERIFY(db().inTransaction());

        AnotherWorkstation other(m_db->files.path());
        bool refused = false;
        try {
            // The other workstation's update on the locked row must fail as an update conflict.
            other.hold(QStringLiteral("update clientes set cidade = 'Santos' where idcliente = 5"));
        } catch (const fb::Error &e) {
            refused = e.isUpdateConflict();
        }
        QVERIFY(refused);
        other.giveWay();

        db().commitRetaining();
        // Here commitRetaining leaves no transaction behind, unlike the case with a cursor still
        // open.
        QVERIFY(!db().inTransaction());
        other.run(QStringLiteral("update clientes set cidade = 'Santos' where idcliente = 5"));
        QCOMPARE(m_db->scalar(QStringLiteral("select cidade from clientes where idcliente = 5")).toString(),
                 QStringLiteral("Santos"));
    }

    void aSaveUndoneLeavesNothingPending_data()
    {
        QTest::addColumn<bool>("somethingPendingBefore");
        QTest::newRow("alone") << false;
        QTest::newRow("inside other pending work") << true;
    }
    void aSaveUndoneLeavesNothingPending()
    {
        QFETCH(bool, somethingPendingBefore);
        if (somethingPendingBefore)
            db().execute(QStringLiteral("update clientes set cidade = 'Antes' where idcliente = 2"));
        {
            // The savepoint is not released here, so leaving the block undoes the update to client
            // 3 only.
            Savepoint save(db());
            db().execute(QStringLiteral("update clientes set cidade = 'Desfeito' where idcliente = 3"));
        }
        // Work pending before the savepoint survives it: uncommitted work remains exactly when the
        // earlier update ran.
        QCOMPARE(db().hasUncommittedWork(), somethingPendingBefore);
        QCOMPARE(m_db->scalar(QStringLiteral("select cidade from clientes where idcliente = 3")), QVariant());
        db().commitRetaining();
        QVERIFY(!db().inTransaction());
        AnotherWorkstation other(m_db->files.path());
        // After the commit, only the update made outside the savepoint reaches another
        // workstation.
        QCOMPARE(other.count(QStringLiteral("select count(*) from clientes where cidade = 'Antes'")),
                 somethingPendingBefore ? 1 : 0);
        QCOMPARE(other.count(QStringLiteral("select count(*) from clientes where cidade = 'Desfeito'")), 0);
    }
};

QTEST_GUILESS_MAIN(TestDayLong)
#include "tst_daylong.moc"
