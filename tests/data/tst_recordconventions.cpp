// The record conventions every screen follows: search statements built from
// what the user typed, key allocation, and saves that land whole or not at all.

#include "dm.h"
#include "recordconventions.h"
#include "recordeditor.h"
#include "savepoint.h"
#include "testdatabase.h"

#include <QtTest>

namespace {

// What a blank search must produce: the base select followed by the order clause, with no where
// clause and no parameters.
const QString kWhole = QStringLiteral("select * from clientes order by nome");
// The search's base select, table name, searched column and order clause, from which
// searchStatement builds the statement.
const Sql::Search kByName{QStringLiteral("select * from clientes"), QStringLiteral("clientes"), QStringLiteral("nome"),
                          QStringLiteral("order by nome")};

} // namespace

// Exercises the shared record conventions on a fresh database per test. Covered are search
// statements built from typed text, key allocation, atomic saves, RecordEditor modes, savepoint
// guards and refused deletes.
class TestRecordConventions : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;

    // Inserts and commits through the data module's own connection, so later reads there and from
    // another connection both see the row.
    void addClient(int id, const QString &name)
    {
        m_db->dm.Database().execute(QStringLiteral("insert into clientes (idcliente, nome) values (?, ?)"), {id, name});
        m_db->dm.commitRetaining();
    }

    // Builds an editor over ClientesQuery keyed by IDCLIENTE, with AuxQuery as its helper dataset.
    // The lambda returns a statement deleting the current client's service orders.
    // saveThenDeleteWithDependents shows these rows go away with the client's removal.
    RecordEditor clientEditor()
    {
        return RecordEditor(*m_db->dm.ClientesQuery,
                            RecordRules{QStringLiteral("select * from clientes"),
                                        QStringLiteral("IDCLIENTE"),
                                        m_db->dm.AuxQuery,
                                        [](Dataset &clients) {
                                            return QList<Statement>{
                                                {QStringLiteral("delete from ordemserv where idcliente=?"),
                                                 {clients.field(QStringLiteral("IDCLIENTE")).asInteger()}}};
                                        },
                                        {}});
    }

    // Builds the search from the typed text, runs it through ClientesQuery, and returns every
    // fetched NOME in result order.
    QStringList namesFound(const QString &typed)
    {
        Dataset *ds = m_db->dm.ClientesQuery;
        const Statement s = Sql::searchStatement(m_db->dm.Database(), kByName, typed);
        ds->reopen(s.sql, s.params);
        ds->fetchAll();
        QStringList names;
        for (int r = 0; r < ds->rowCount(); ++r)
            names << ds->value(r, ds->columnIndex(QStringLiteral("NOME"))).toString();
        return names;
    }

private Q_SLOTS:
    void init() { m_db = std::make_unique<ConnectedDatabase>(); }
    void cleanup() { m_db.reset(); }

    // The typed text is trimmed, wrapped in % to match anywhere, and bound as a parameter. It is
    // compared upper to upper, with backslash as the escape. Blank input drops the where clause
    // and binds nothing.
    void searchStatementText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("params");
        const QString byName =
            QStringLiteral("select * from clientes where upper(nome) like upper(?) escape \"\\\" order by nome");
        QTest::newRow("ordinary, blanks around") << QStringLiteral("  jo \t") << byName << QVariantList{"%jo%"};
        QTest::newRow("blank") << QStringLiteral("   ") << kWhole << QVariantList{};
        // The double quote stays inside the bound value, and the statement text is the same as for
        // any other input.
        QTest::newRow("quote travels as a value") << QStringLiteral("tv 29\"") << byName << QVariantList{"%tv 29\"%"};
        QTest::newRow("wildcards stand for themselves")
            << QStringLiteral("50%_a\\b") << byName << QVariantList{"%50\\%\\_a\\\\b%"};
    }

    void searchStatementText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, statement);
        QFETCH(QVariantList, params);
        const Statement s = Sql::searchStatement(m_db->dm.Database(), kByName, typed);
        QCOMPARE(s.sql, statement);
        QCOMPARE(s.params, params);
    }

    // Each row lists the clients searchFindsWhatWasTyped must return, in order by name, out of six
    // stored names. The names mix case, accents, a double quote, %, _ and µ.
    void searchFindsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // " jo " is trimmed and matches in any case, including inside "maria jorge".
        QTest::newRow("letters in any case")
            << QStringLiteral(" jo ")
            << QStringList{QStringLiteral("JOANA"), QStringLiteral("JOSÉ SILVA"), QStringLiteral("maria jorge")};
        // Lower-case "josé" finds "JOSÉ SILVA", so on this column the comparison folds accented
        // letters as well.
        QTest::newRow("accented lower case") << QStringLiteral("josé") << QStringList{QStringLiteral("JOSÉ SILVA")};
        QTest::newRow("micro sign") << QStringLiteral("µ") << QStringList{QStringLiteral("5 µF LTDA")};
        QTest::newRow("blank lists all by name")
            << QString()
            << QStringList{QStringLiteral("5 µF LTDA"),  QStringLiteral("50% OFF_LOJA"), QStringLiteral("JOANA"),
                           QStringLiteral("JOSÉ SILVA"), QStringLiteral("TV 29\" LTDA"), QStringLiteral("maria jorge")};
        QTest::newRow("double quote found literally")
            << QStringLiteral("29\"") << QStringList{QStringLiteral("TV 29\" LTDA")};
        QTest::newRow("percent is a percent") << QStringLiteral("0%") << QStringList{QStringLiteral("50% OFF_LOJA")};
        QTest::newRow("underscore is an underscore")
            << QStringLiteral("f_l") << QStringList{QStringLiteral("50% OFF_LOJA")};
        // An escaped lone % matches only the name that really contains a percent sign.
        QTest::newRow("a lone percent") << QStringLiteral("%") << QStringList{QStringLiteral("50% OFF_LOJA")};
        // Text shaped like SQL stays a value: no name contains it, so nothing is found. The row
        // count checked afterwards shows no statement inside it ran.
        QTest::newRow("sql typed is only text") << QStringLiteral("\" or \"\"=\"") << QStringList{};
        QTest::newRow("statement end typed")
            << QStringLiteral("%\" order by idcliente; delete from clientes --") << QStringList{};
        // 5000 characters must still run and simply find nothing.
        QTest::newRow("very long text") << QString(5000, u'x') << QStringList{};
    }

    void searchFindsWhatWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        addClient(1, QStringLiteral("maria jorge"));
        addClient(2, QStringLiteral("JOSÉ SILVA"));
        addClient(3, QStringLiteral("TV 29\" LTDA"));
        addClient(4, QStringLiteral("JOANA"));
        addClient(5, QStringLiteral("50% OFF_LOJA"));
        addClient(6, QStringLiteral("5 µF LTDA"));
        QCOMPARE(namesFound(typed), found);
        // All six clients are still there whatever was typed.
        QCOMPARE(m_db->dm.Database().scalar(QStringLiteral("select count(*) from clientes")).toInt(), 6);
    }

    // Characters outside what the database can store, and an embedded NUL, must make
    // searchStatement itself throw Sql::InputError.
    void searchRefusesWhatTheDatabaseCannotHold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("emoji") << QStringLiteral("jo\U0001F600");
        QTest::newRow("chinese") << QStringLiteral("王");
        QTest::newRow("nul in the middle") << QStringLiteral("jo") + QChar(0) + QStringLiteral("ana");
    }

    void searchRefusesWhatTheDatabaseCannotHold()
    {
        QFETCH(QString, typed);
        QVERIFY_THROWS_EXCEPTION(Sql::InputError, Sql::searchStatement(m_db->dm.Database(), kByName, typed));
    }

    // An older shop's database whose text columns have no character set: the
    // database's UPPER() folds only a to z there, so accented names are found
    // as stored and with their letters in capitals.
    void searchOnColumnsWithoutCharacterSet()
    {
        fb::Connection &db = m_db->dm.Database();
        db.execute(QStringLiteral("create table antigos (id integer not null, nome varchar(60) character set none)"));
        db.commitRetaining();
        // All three rows share id 1, which the search does not care about.
        for (const QString &name : {QStringLiteral("JOSÉ SILVA"), QStringLiteral("joão"), QStringLiteral("ANTÔNIO")})
            db.execute(QStringLiteral("insert into antigos (id, nome) values (1, ?)"), {name});
        db.commitRetaining();
        const Sql::Search old{QStringLiteral("select nome from antigos"), QStringLiteral("antigos"),
                              QStringLiteral("nome"), QStringLiteral("order by nome")};
        // Runs the statement on a raw cursor and collects the first column of every row.
        const auto found = [&](const QString &typed) {
            const Statement s = Sql::searchStatement(db, old, typed);
            auto cursor = db.openCursor(s.sql, s.params);
            QStringList names;
            std::vector<QVariant> row;
            while (cursor->fetch(row))
                names << row[0].toString();
            return names;
        };
        QCOMPARE(found(QStringLiteral("josé")), QStringList{QStringLiteral("JOSÉ SILVA")});
        // Typed capitals do not reach a stored lower-case "ã", because UPPER() leaves it as it is.
        // The same word typed in lower case does find it.
        QCOMPARE(found(QStringLiteral("JOÃO")), QStringList{});
        QCOMPARE(found(QStringLiteral("joão")), QStringList{QStringLiteral("joão")});
        QCOMPARE(found(QStringLiteral("antônio")), QStringList{QStringLiteral("ANTÔNIO")});
    }

    // The key is the largest existing key plus one: 1 on an empty table, and 3 after 1 and 2.
    // Deleting 2 makes 1 the largest again, so 2 is handed out again.
    void keyAllocation()
    {
        Dataset *aux = m_db->dm.AuxQuery;
        QCOMPARE(Records::allocateKey(*aux, QStringLiteral("CLIENTES"), QStringLiteral("IDCLIENTE")), 1);
        addClient(1, QStringLiteral("A"));
        addClient(2, QStringLiteral("B"));
        QCOMPARE(Records::allocateKey(*aux, QStringLiteral("CLIENTES"), QStringLiteral("IDCLIENTE")), 3);
        m_db->dm.Database().execute(QStringLiteral("delete from clientes where idcliente = 2"));
        QCOMPARE(Records::allocateKey(*aux, QStringLiteral("CLIENTES"), QStringLiteral("IDCLIENTE")), 2);
    }

    void numbersAndDatesFromUserText()
    {
        // Leading zeros and surrounding blanks are accepted. Trailing text or empty input gives
        // nullopt rather than a number.
        QCOMPARE(Sql::integer(QStringLiteral(" 0000042 ")), std::optional<qint64>(42));
        QCOMPARE(Sql::integer(QStringLiteral("42 or 1=1")), std::nullopt);
        QCOMPARE(Sql::integer(QString()), std::nullopt);
        // A dd/mm/yyyy date comes back as yyyy/mm/dd, and an impossible date such as 31 February
        // gives nullopt.
        QCOMPARE(Sql::dateForComparison(QStringLiteral("05/03/2024")),
                 std::optional<QString>(QStringLiteral("2024/03/05")));
        QCOMPARE(Sql::dateForComparison(QStringLiteral("31/02/2024")), std::nullopt);
    }

    void failedSaveLeavesNothingBehind()
    {
        // Two cached changes; the second collides with an existing key.
        addClient(5, QStringLiteral("EXISTENTE"));
        Dataset *ds = m_db->dm.ClientesQuery;
        ds->open();
        ds->append();
        ds->field(QStringLiteral("IDCLIENTE")).setInteger(6);
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("PRIMEIRO"));
        ds->post();
        ds->append();
        ds->field(QStringLiteral("IDCLIENTE")).setInteger(5);
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("SEGUNDO"));
        // Key 6 is posted, then key 5, still in Insert, collides. The failure must also undo the
        // key 6 insert.
        QVERIFY_THROWS_EXCEPTION(fb::Error, Records::saveAtomically(*ds));
        // The record is still being typed, as the user left it.
        QCOMPARE(ds->state(), Dataset::State::Insert);
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("SEGUNDO"));
        // A later commit (another save) must not publish the first insert.
        ds->cancel();
        m_db->dm.commitRetaining();
        fb::Connection other;
        other.open(m_db->files.path());
        QCOMPARE(other.scalar(QStringLiteral("select count(*) from clientes")).toInt(), 1);
    }

    // beginNew enters New mode. save takes key 1 on the empty table and returns both editor and
    // dataset to Browse.
    void saveThenDeleteWithDependents()
    {
        Dataset *ds = m_db->dm.ClientesQuery;
        RecordEditor editor = clientEditor();
        editor.beginNew();
        QCOMPARE(editor.mode(), RecordEditor::Mode::New);
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("CARLOS"));
        editor.save();
        QCOMPARE(editor.mode(), RecordEditor::Mode::Browse);
        QCOMPARE(ds->state(), Dataset::State::Browse);
        QCOMPARE(editor.currentKey(), 1);
        m_db->dm.Database().execute(QStringLiteral("insert into ordemserv (idordem, idcliente) values (1, 1)"));
        m_db->dm.commitRetaining();

        // removeCurrent deletes client 1 and, through the rule, its service order, and commits.
        // Another connection sees both gone.
        QVERIFY(editor.find(1));
        editor.removeCurrent();
        fb::Connection other;
        other.open(m_db->files.path());
        QCOMPARE(other.scalar(QStringLiteral("select count(*) from clientes")).toInt(), 0);
        QCOMPARE(other.scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 0);
        // Afterwards neither find nor beginChange can reach key 1.
        QVERIFY(!editor.find(1));
        QVERIFY(!editor.beginChange(1));
    }

    void newRecordTakesTheNextKeyWhenAnotherWorkstationTookIt()
    {
        addClient(1, QStringLiteral("ANA"));
        Dataset *ds = m_db->dm.ClientesQuery;
        RecordEditor editor = clientEditor();
        editor.beginNew();
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("BRUNO"));
        fb::Connection other;
        other.open(m_db->files.path());
        int tries = 0;
        // Between our key allocation and our insert, another workstation saves key 2.
        editor.save([&] {
            if (++tries == 1) {
                QCOMPARE(ds->field(QStringLiteral("IDCLIENTE")).asInteger(), 2);
                other.execute(QStringLiteral("insert into clientes (idcliente, nome) values (2, 'CARLA')"));
                other.commit();
            }
        });
        QCOMPARE(tries, 2);
        QCOMPARE(editor.currentKey(), 3);
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("BRUNO"));
        QCOMPARE(other.scalar(QStringLiteral("select nome from clientes where idcliente = 3")).toString(),
                 QStringLiteral("BRUNO"));
        QCOMPARE(other.scalar(QStringLiteral("select nome from clientes where idcliente = 2")).toString(),
                 QStringLiteral("CARLA"));
    }

    void newRecordGoesPastAKeyAnotherWorkstationHasNotCommitted()
    {
        addClient(1, QStringLiteral("ANA"));
        Dataset *ds = m_db->dm.ClientesQuery;
        RecordEditor editor = clientEditor();
        editor.beginNew();
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("BRUNO"));
        // Another workstation is saving client 2 and has not committed yet:
        // our largest key is still 1.
        fb::Connection other;
        other.open(m_db->files.path());
        // Uncommitted, this row is invisible to our largest-key query, so we first propose 2. The
        // save must end on 3 without waiting for the other commit.
        other.execute(QStringLiteral("insert into clientes (idcliente, nome) values (2, 'CARLA')"));
        editor.save();
        QCOMPARE(editor.currentKey(), 3);
        other.commit();
        QCOMPARE(other.scalar(QStringLiteral("select count(*) from clientes")).toInt(), 3);
    }

    void workInsideASaveLandsWithItOrNotAtAll()
    {
        addClient(1, QStringLiteral("ANA"));
        Dataset *ds = m_db->dm.ClientesQuery;
        RecordEditor editor = clientEditor();
        QVERIFY(editor.beginChange(1));
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("ANA MARIA"));
        fb::Connection &db = m_db->dm.Database();
        // A rule writes another row and locks the client, then refuses the save.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, editor.save([&] {
            db.execute(QStringLiteral("insert into ordemserv (idordem, idcliente) values (7, 1)"));
            QVERIFY(Records::lockRow(db, QStringLiteral("clientes"), QStringLiteral("idcliente"), 1));
            throw std::runtime_error("recusado");
        }));
        // After the refusal the editor stays in Change and the dataset in Edit, with "ANA MARIA"
        // kept.
        QCOMPARE(editor.mode(), RecordEditor::Mode::Change);
        QCOMPARE(ds->state(), Dataset::State::Edit);
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("ANA MARIA"));
        // Committing now publishes nothing from the refused save: no service order exists. The
        // other connection can update client 1, so the lock went with the undo.
        m_db->dm.commitRetaining();
        // Nothing of it landed, and the row is free for another workstation.
        fb::Connection other;
        other.open(m_db->files.path());
        QCOMPARE(other.scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 0);
        other.execute(QStringLiteral("update clientes set fonecel = '1' where idcliente = 1"));
        other.rollbackRetaining();
        // The same save without the refusal lands whole.
        editor.save([&] { db.execute(QStringLiteral("insert into ordemserv (idordem, idcliente) values (7, 1)")); });
        QCOMPARE(other.scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 1);
        QCOMPARE(other.scalar(QStringLiteral("select nome from clientes")).toString(), QStringLiteral("ANA MARIA"));
    }

    // Dropping the inner guard undoes only row 2. Moving the outer guard leaves the source
    // inactive, and releasing the moved one keeps row 1.
    void savepointGuardsNestAndRollBackUnlessReleased()
    {
        fb::Connection &db = m_db->dm.Database();
        {
            Savepoint outer(db);
            db.execute(QStringLiteral("insert into ordemserv (idordem) values (1)"));
            {
                Savepoint inner(db);
                db.execute(QStringLiteral("insert into ordemserv (idordem) values (2)"));
            } // dropped: only the second row goes
            Savepoint moved = std::move(outer);
            QVERIFY(!outer.isActive());
            moved.release();
        }
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("select max(idordem) from ordemserv")).toInt(), 1);
    }

    void refusedDeleteLeavesTheRowInPlace()
    {
        addClient(1, QStringLiteral("ANA"));
        addClient(2, QStringLiteral("BRUNO"));
        Dataset *ds = m_db->dm.ClientesQuery;
        ds->reopen(QStringLiteral("select * from clientes order by nome")); // the list
        RecordEditor editor = clientEditor();
        // The list is open on both clients with BRUNO current. Another connection then holds an
        // uncommitted update on that row, so our delete must throw.
        QVERIFY(editor.find(2));
        fb::Connection other;
        other.open(m_db->files.path());
        other.execute(QStringLiteral("update clientes set nome = \"BRUNO B\" where idcliente = 2"));
        QVERIFY_THROWS_EXCEPTION(fb::Error, editor.removeCurrent());
        // After the refusal the list still has both rows, BRUNO is still current, and nothing is
        // left pending.
        QCOMPARE(ds->rowCount(), 2);
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("BRUNO"));
        QVERIFY(!ds->hasPendingUpdates());
        other.commit();
        // The next save publishes no delete left over from the refused one.
        ds->first();
        ds->edit();
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("ANA MARIA"));
        Records::saveAtomically(*ds);
        QCOMPARE(m_db->dm.Database().scalar(QStringLiteral("select count(*) from clientes")).toInt(), 2);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRecordConventions)
#include "tst_recordconventions.moc"
