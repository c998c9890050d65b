// The cached dataset: lazy fetching, typed fields, the local change cache and
// the statements generated from every column.

#include "dataset.h"
#include "dm.h"
#include "recordconventions.h"
#include "testdatabase.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// Each test gets a fresh ConnectedDatabase in init and loses it in cleanup, so rows written by one
// test never reach the next.
class TestDataset : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;

    // Counts through the program's own connection, so rows applied but not yet committed are
    // included, unlike countElsewhere.
    int count(const QString &sql) { return m_db->count(sql); }

    // What another workstation sees: committed rows only.
    int countElsewhere(const QString &sql) { return m_db->anotherWorkstation().count(sql); }

private Q_SLOTS:
    void init() { m_db = std::make_unique<ConnectedDatabase>(); }
    void cleanup() { m_db.reset(); }

    void opensLargeTableWithoutReadingIt()
    {
        // Ids and names run opposite ways: i = 0 gives id 1 and CLIENTE 100000, i = 99999 gives id
        // 100000 and CLIENTE 1, so ordered by name CLIENTE 1 comes first.
        m_db->dm.Database().execute(QStringLiteral(
            "execute block as declare i integer = 0; begin "
            "while (i < 100000) do begin "
            "insert into clientes (idcliente, nome, cidade) values (:i + 1, 'CLIENTE ' || cast(100000 - :i as integer), 'SANTOS'); "
            "i = i + 1; end end"));
        m_db->dm.commitRetaining();

        Dataset *ds = m_db->dm.ClientesQuery;
        QElapsedTimer timer;
        timer.start();
        ds->reopen(QStringLiteral("select * from clientes order by nome"));
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(ds->rowCount(), Dataset::kFetchBatch);
        QVERIFY(!ds->allFetched());
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("CLIENTE 1"));
        // The half-second bound is there to catch an open that reads the whole table rather than
        // one batch.
        QVERIFY2(elapsed < 500, qPrintable(QStringLiteral("opening took %1 ms").arg(elapsed)));

        QSignalSpy fetched(ds, &Dataset::rowsFetched);
        // Each explicit fetch adds one batch and announces it with a single rowsFetched signal, so
        // two batches are held afterwards.
        QCOMPARE(ds->fetchMore(), Dataset::kFetchBatch);
        QCOMPARE(fetched.count(), 1);
        QCOMPARE(ds->rowCount(), 2 * Dataset::kFetchBatch);

        // Locating a key fetches only as far as the key.
        QVERIFY(ds->locate(QStringLiteral("NOME"), QStringLiteral("CLIENTE 1000")));
        // Ordered as text, CLIENTE 1000 sorts right after CLIENTE 1, 10 and 100, inside the rows
        // already held, so the cursor stays unfinished.
        QVERIFY(!ds->allFetched());

        // A key that is gone is known without reading the table.
        m_db->dm.Database().execute(QStringLiteral("delete from clientes where idcliente = 99999"));
        // The deletion is on the program's own connection, so reopenAt already sees id 99999 gone
        // and reports false.
        QVERIFY(!Records::reopenAt(*ds, QStringLiteral("select * from clientes"), QStringLiteral("IDCLIENTE"), 99999));
        // Two batches were held before; one now shows the list was reopened and nothing past its
        // first batch was read.
        QCOMPARE(ds->rowCount(), Dataset::kFetchBatch);
    }

    // Finding a row again reads that row by its key: the list keeps what it
    // shows, the row read afresh, and a row gone meanwhile leaves the list.
    void findAgainReadsOnlyTheRow()
    {
        m_db->dm.Database().execute(
            QStringLiteral("execute block as declare i integer = 1; begin while (i <= 300) do begin "
                           "insert into clientes (idcliente, nome) values (:i, 'CLIENTE ' || :i); i = i + 1; end end"));
        m_db->dm.commitRetaining();
        Dataset *ds = m_db->dm.ClientesQuery;
        // Ids 201 to 300 descending: 300 is row 0, so 290 lands at row 10 and 280 at row 20.
        ds->reopen(QStringLiteral("select * from clientes where idcliente > 200 order by idcliente desc"));
        // The other workstation commits on its own connection, so this list still holds the old
        // name for 290 and a row for 280.
        m_db->anotherWorkstation().run(QStringLiteral("update clientes set nome = 'OUTRO NOME' where idcliente = 290"));
        m_db->anotherWorkstation().run(QStringLiteral("delete from clientes where idcliente = 280"));
        {
            FetchLog log;
            QVERIFY(Records::findAgain(*ds, QStringLiteral("IDCLIENTE"), 290));
            // 290 is among the rows held, so it is found with no fetch logged, yet its row now
            // carries the other workstation's name.
            QVERIFY(log.reads().isEmpty());
        }
        QCOMPARE(ds->currentRow(), 10);
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("OUTRO NOME"));
        QCOMPARE(ds->sql(), QStringLiteral("select * from clientes where idcliente > 200 order by idcliente desc"));

        QVERIFY(!Records::findAgain(*ds, QStringLiteral("IDCLIENTE"), 280));
        // The list held one batch; the row found gone is dropped from it, leaving one fewer, and
        // no pending delete is queued.
        QCOMPARE(ds->rowCount(), Dataset::kFetchBatch - 1);
        QVERIFY(!ds->locateFetched(QStringLiteral("IDCLIENTE"), 280));
        QVERIFY(!ds->hasPendingUpdates());

        // A row the list does not show is read alone.
        FetchLog log;
        QVERIFY(Records::findAgain(*ds, QStringLiteral("IDCLIENTE"), 5));
        // Id 5 is outside the list's filter, so it is read alone: the largest fetch logged is one
        // row, and the list becomes just that row.
        QCOMPARE(log.largest(), 1);
        QCOMPARE(ds->rowCount(), 1);
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("CLIENTE 5"));
        // 280 is neither in the one-row list nor in the table, so this still reports false.
        QVERIFY(!Records::findAgain(*ds, QStringLiteral("IDCLIENTE"), 280));
    }

    // A row saved into a list still reading is listed once: the cursor,
    // reading on, does not bring it a second time.
    void savedRowListedOnce()
    {
        m_db->dm.Database().execute(
            QStringLiteral("execute block as declare i integer = 1; begin while (i <= 120) do begin "
                           "insert into clientes (idcliente, nome) values (:i, 'CLIENTE ' || :i); i = i + 1; end end"));
        m_db->dm.commitRetaining();
        Dataset *ds = m_db->dm.ClientesQuery;
        ds->reopen(QStringLiteral("select * from clientes"));
        QCOMPARE(ds->rowCount(), Dataset::kFetchBatch);
        ds->append();
        ds->field(QStringLiteral("IDCLIENTE")).setInteger(121);
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("NOVO"));
        Records::saveAtomically(*ds);
        ds->fetchAll();
        // 120 rows from the table plus the one saved make 121; a second copy would make 122 and
        // the count below 2.
        QCOMPARE(ds->rowCount(), 121);
        // Counts the held rows whose IDCLIENTE is 121, reading cells by row and column index
        // without moving the current record.
        int shown = 0;
        for (int row = 0; row < ds->rowCount(); ++row)
            shown += ds->value(row, ds->columnIndex(QStringLiteral("IDCLIENTE"))).toInt() == 121;
        QCOMPARE(shown, 1);
    }

    void fieldsFollowTheirColumns()
    {
        Dataset *ds = m_db->dm.ClientesQuery;
        ds->open();
        ds->append();
        QCOMPARE(ds->state(), Dataset::State::Insert);
        // A new client carries today's date, at midnight.
        QCOMPARE(ds->field(QStringLiteral("DATACADASTRO")).asDateTime(), QDate::currentDate().startOfDay());
        // Text is cut to the column's size; nulls read as empty, 0 and no date.
        ds->field(QStringLiteral("UF")).setString(QStringLiteral("SPX"));
        // UF holds two characters, so "SPX" keeps only "SP" rather than failing.
        QCOMPARE(ds->field(QStringLiteral("UF")).asString(), QStringLiteral("SP"));
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QString());
        QCOMPARE(ds->field(QStringLiteral("TIPOANOT")).asInteger(), 0);
        // Text assigned to a date-time is read as dd/mm/yyyy.
        ds->field(QStringLiteral("DATACADASTRO")).setString(QStringLiteral("05/03/2024"));
        // Day comes first: 05/03/2024 is 5 March, not 3 May, at midnight.
        QCOMPARE(ds->field(QStringLiteral("DATACADASTRO")).asDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        // An impossible date such as 31 February throws fb::Error instead of rolling over into
        // March.
        QVERIFY_THROWS_EXCEPTION(fb::Error,
                                 ds->field(QStringLiteral("DATACADASTRO")).setString(QStringLiteral("31/02/2024")));
        ds->cancel();

        Dataset *contas = m_db->dm.ContasPagQuery;
        contas->open();
        contas->append();
        contas->field(QStringLiteral("VALOR")).setFloat(1234.5);
        contas->field(QStringLiteral("DATAVENCTO")).setString(QStringLiteral("10/01/2025"));
        QVERIFY(contas->field(QStringLiteral("VALOR")).isCurrency());
        // A currency field shows the symbol, a dot between thousands, a comma for decimals and two
        // decimals: 1234.5 becomes R$ 1.234,50.
        QCOMPARE(contas->field(QStringLiteral("VALOR")).displayText(), QStringLiteral("R$ 1.234,50"));
        // The plain text drops the symbol, grouping and trailing zero but keeps the decimal comma:
        // 1234,5.
        QCOMPARE(contas->field(QStringLiteral("VALOR")).plainText(), QStringLiteral("1234,5"));
        // The date-only column uses dd/mm/yyyy, so 10 January 2025 shows as 10/01/2025.
        QCOMPARE(contas->field(QStringLiteral("DATAVENCTO")).displayFormat(), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(contas->field(QStringLiteral("DATAVENCTO")).displayText(), QStringLiteral("10/01/2025"));
        contas->cancel();
    }

    void changesStayInTheCacheUntilApplied()
    {
        Dataset *ds = m_db->dm.ClientesQuery;
        ds->open();
        ds->append();
        ds->field(QStringLiteral("IDCLIENTE")).setInteger(7);
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("JOSÉ DA CONCEIÇÃO"));
        // post keeps the new row in the dataset's cache only; even this connection finds no row
        // until applyUpdates.
        ds->post();
        QCOMPARE(count(QStringLiteral("select count(*) from clientes")), 0);
        // applyUpdates writes the cached row through this connection's transaction without
        // committing it.
        ds->applyUpdates();
        QCOMPARE(count(QStringLiteral("select count(*) from clientes")), 1);
        QCOMPARE(countElsewhere(QStringLiteral("select count(*) from clientes")), 0); // not committed yet
        m_db->dm.commitRetaining();
        QCOMPARE(countElsewhere(QStringLiteral("select count(*) from clientes")), 1);

        // Accented text makes the round trip through Windows-1252.
        ds->reopen(QStringLiteral("select * from clientes"));
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));

        // Changing the key itself: the row is found by its old key.
        ds->edit();
        // The update finds the row by its old key 7 and writes 8, so afterwards 8 exists and 7
        // does not.
        ds->field(QStringLiteral("IDCLIENTE")).setInteger(8);
        ds->applyUpdates();
        QCOMPARE(count(QStringLiteral("select count(*) from clientes where idcliente = 8")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from clientes where idcliente = 7")), 0);

        // Cancel restores what the row held; a cancelled insertion leaves no row.
        ds->edit();
        ds->field(QStringLiteral("NOME")).setString(QStringLiteral("OUTRO"));
        ds->cancel();
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
        ds->append();
        QCOMPARE(ds->rowCount(), 2);
        ds->cancel();
        QCOMPARE(ds->rowCount(), 1);
        QVERIFY(!ds->hasPendingUpdates());

        ds->deleteRecord();
        // deleteRecord only marks the row in the cache; the table keeps it until applyUpdates.
        QCOMPARE(count(QStringLiteral("select count(*) from clientes")), 1);
        ds->applyUpdates();
        QCOMPARE(count(QStringLiteral("select count(*) from clientes")), 0);
    }

    void generatedStatementsNameEveryColumn()
    {
        Dataset *ds = m_db->dm.ChequesQuery;
        // Deletes are by the key column alone, with the old key bound as :OLD_ followed by the
        // key's name, so a changed key still finds its row.
        QCOMPARE(ds->deleteSql(), QStringLiteral("delete from CHEQUES where IDCHEQUE = :OLD_IDCHEQUE"));
        QCOMPARE(m_db->dm.IVendasQuery->deleteSql(),
                 QStringLiteral("delete from IVENDAS where IDVENDAS = :OLD_IDVENDAS"));
        QCOMPARE(m_db->dm.ClientesQuery->sql(), QStringLiteral("select * from CLIENTES"));

        // A cheque is changed by its number alone, even when its date changes.
        m_db->dm.Database().execute(
            QStringLiteral("insert into cheques (idcheque, data, valor) values (1, \"2025/01/10\", 100)"));
        ds->open();
        ds->edit();
        ds->field(QStringLiteral("DATA")).setString(QStringLiteral("20/01/2025"));
        ds->field(QStringLiteral("VALOR")).setFloat(150);
        // The update matches on IDCHEQUE only, so changing DATA does not lose the row; the count
        // checks that date and value both changed.
        ds->applyUpdates();
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from cheques where idcheque = 1 and data = \"2025/01/20\" and valor = 150")),
                 1);
    }

    void refreshReadsWhatAnotherWorkstationCommitted()
    {
        m_db->dm.Database().execute(QStringLiteral("insert into clientes (idcliente, nome) values (1, \"ANA\")"));
        m_db->dm.commitRetaining();
        Dataset *ds = m_db->dm.ClientesQuery;
        ds->open();
        QSignalSpy changed(ds, &Dataset::rowChanged);
        m_db->anotherWorkstation().run(QStringLiteral("update clientes set nome = \"ANA MARIA\" where idcliente = 1"));
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("ANA"));
        ds->refresh();
        QCOMPARE(ds->field(QStringLiteral("NOME")).asString(), QStringLiteral("ANA MARIA"));
        // refresh rereads the current row from the database and emits rowChanged exactly once.
        QCOMPARE(changed.count(), 1);
    }

    void textWithoutCharacterSetStaysReadable()
    {
        // Older databases keep their text in columns without a character set.
        fb::Connection &db = m_db->dm.Database();
        db.execute(QStringLiteral("create table antiga (nome varchar(20) character set none)"));
        db.commitRetaining();
        // One value goes in as a parameter and one as a literal, so both ways of writing such text
        // are read back.
        db.execute(QStringLiteral("insert into antiga values (?)"), {QStringLiteral("JOSÉ ÇÃO €")});
        db.execute(QStringLiteral("insert into antiga values (\"ação\")"));
        Dataset *aux = m_db->dm.AuxQuery;
        aux->reopen(QStringLiteral("select nome from antiga"));
        // The euro sign and accents come back as written, though the column declares no character
        // set.
        QCOMPARE(aux->field(QStringLiteral("NOME")).asString(), QStringLiteral("JOSÉ ÇÃO €"));
        aux->next();
        QCOMPARE(aux->field(QStringLiteral("NOME")).asString(), QStringLiteral("ação"));
    }

    void scratchQueryTakesItsColumnsFromTheStatement()
    {
        Dataset *aux = m_db->dm.AuxQuery;
        // max over the empty clientes table gives null, and the two aliases are the only columns
        // the dataset takes.
        aux->reopen(QStringLiteral("select max(idcliente)as cod, \"x\" as letra from clientes"));
        QCOMPARE(aux->columnCount(), 2);
        QVERIFY(aux->field(QStringLiteral("cod")).isNull());
        QCOMPARE(aux->field(QStringLiteral("cod")).asInteger(), 0);
        // Fields are found by name whether asked in lower or upper case, as cod and LETRA both
        // show.
        QCOMPARE(aux->field(QStringLiteral("LETRA")).asString(), QStringLiteral("x"));
    }

    // A fetched row reads back each value in its column's type, as a window
    // or a report expects it, whether it came straight from the row buffer
    // or had to be converted (a text where the table has a number, a text
    // longer than the table's column); after an edit and a cancel too.
    void fetchedValuesKeepTheirTypes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");

        const QString all = QStringLiteral("select * from clientes");
        QTest::newRow("integer") << all << "IDCLIENTE" << QVariant(int(41));
        QTest::newRow("integer null") << all << "TIPOANOT" << QVariant();
        QTest::newRow("date with time") << all << "DATACADASTRO"
                                        << QVariant(QDateTime(QDate(2025, 10, 26), QTime(23, 59, 58, 120)));
        QTest::newRow("text of the code page") << all << "NOME" << QVariant(QStringLiteral("José Ação € “ok”"));
        QTest::newRow("empty text") << all << "CIDADE" << QVariant(QString(""));
        QTest::newRow("null text") << all << "CEP" << QVariant();
        // The statement casts TIPOPESSOA to text, yet the field still returns the integer 2, its
        // table column's type.
        QTest::newRow("text for a number")
            << QStringLiteral("select idcliente, cast(tipopessoa as varchar(5)) as tipopessoa from clientes")
            << "TIPOPESSOA" << QVariant(int(2));
        // NOME read under the alias UF is cut to UF's two characters: José... becomes Jo.
        QTest::newRow("text past its column")
            << QStringLiteral("select idcliente, nome as uf from clientes") << "UF" << QVariant(QStringLiteral("Jo"));
        QTest::newRow("number") << QStringLiteral("select * from contaspagar") << "VALOR" << QVariant(1234.56);
        QTest::newRow("date only") << QStringLiteral("select * from contaspagar") << "DATAVENCTO"
                                   << QVariant(QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    }
    void fetchedValuesKeepTheirTypes()
    {
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        // One client (41) and one bill (1) are written with exactly the values the rows above
        // expect; CEP and TIPOANOT stay null.
        m_db->run(
            QStringLiteral("insert into clientes (idcliente, nome, cidade, datacadastro, tipopessoa) "
                           "values (41, ?, ?, ?, 2)"),
            {QStringLiteral("José Ação € “ok”"), QString(""), QDateTime(QDate(2025, 10, 26), QTime(23, 59, 58, 120))});
        m_db->run(QStringLiteral("insert into contaspagar (idconta, valor, datavencto) values (1, 1234.56, ?)"),
                  {QDate(2026, 2, 28)});
        // Statements on contaspagar go through the bills dataset, all others through the clients
        // dataset.
        Dataset *ds =
            statement.contains(QLatin1String("contaspagar")) ? m_db->dm.ContasPagQuery : m_db->dm.ClientesQuery;
        ds->reopen(statement);
        QCOMPARE(ds->rowCount(), 1);
        const auto check = [&] {
            const QVariant value = ds->field(column).value();
            // Comparing type ids first makes a value of the wrong type fail even when it compares
            // equal.
            QCOMPARE(value.typeId(), expected.typeId());
            QCOMPARE(value, expected);
            if (expected.typeId() == QMetaType::QDateTime)
                QCOMPARE(value.toDateTime().timeSpec(), Qt::LocalTime);
        };
        check();
        // Edited and put back, the row still reads the same.
        ds->edit();
        // The value is set to null and posted into the cache; cancelUpdates must then bring back
        // the fetched value with its type.
        ds->field(column).setValue(QVariant());
        ds->post();
        QVERIFY(ds->field(column).isNull());
        ds->cancelUpdates();
        check();
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
