// The client picker as the point of sale, the service order editor and the
// cheque window use it: the protocol around it, its search, and what choosing
// a client does for each caller tag.

#include "clientesfornecedorestest.h"
#include "clientespicker.h"

namespace {

// This is the statement for every client with no filter and no ordering. Comparing the dataset's
// SQL with it shows the picker replaced the caller's ordered statement and did not search.
const QString kAllClients = QStringLiteral("select * from clientes");

} // namespace

class TestClientesPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<Shop> m_shop;

    // The picker reads and moves this shared clients dataset, and the tests check which row it is
    // left on.
    Dataset *clients() { return m_shop->dm.ClientesQuery; }

    // Three clients entered out of name order, each with service orders.
    void addClientsAndOrders()
    {
        // Ids 1..3 go in as ZECA, BIA, JOANA. Name order (BIA, JOANA, ZECA) therefore differs from
        // insertion order, which lets the tests tell ordered results from unordered ones.
        m_shop->addClient(1, QStringLiteral("ZECA"));
        // The double quotes in this name are what the literal-quote search looks for.
        m_shop->addClient(2, QStringLiteral("BIA \"BIBI\" ROCHA"));
        m_shop->addClient(3, QStringLiteral("JOANA"));
        // Orders 2 and 3 belong to client 3. That is why the ordem case expects two rows after
        // filtering on JOANA.
        for (const auto &[order, client] : {std::pair{1, 1}, {2, 3}, {3, 3}, {4, 2}})
            m_shop->run(QStringLiteral("insert into ordemserv (idordem, idcliente, descricao) values (%1, %2, \"TV\")")
                            .arg(order)
                            .arg(client));
        // The caller's screen had the clients by name, standing on the first.
        clients()->reopen(QStringLiteral("select * from clientes order by nome"));
    }

    // Returns the first DBGrid child, or null if the picker has none.
    static DBGrid *gridOf(QDialog *picker) { return picker->findChild<DBGrid *>(); }

private Q_SLOTS:
    void init() { m_shop = std::make_unique<Shop>(); }
    void cleanup() { m_shop.reset(); }

    void noClientNoPicker()
    {
        // With the clients table empty, the unfiltered reopen yields no rows.
        clients()->reopen(kAllClients);
        Messages::Script script;
        bool opened = false;
        script.onModal([&](QDialog *) { opened = true; });
        QWidget caller;
        // pick returns false before any modal window opens, so the onModal handler never runs.
        QVERIFY(!TClientesForm2::pick(&caller, QStringLiteral("ordem")));
        QVERIFY(!opened);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Não existe cliente cadastrado!")});
        // The warning is shown under the application's own title.
        QCOMPARE(script.last().title, Messages::kAppTitle);
    }

    void choosingActsForTheCaller_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("withOk");

        // Each known caller tag is tried once with OK and once with a double click. "outro" checks
        // that an unknown tag still chooses but fills nothing.
        QTest::newRow("vendas, OK") << "vendas" << true;
        QTest::newRow("vendas, double click") << "vendas" << false;
        QTest::newRow("ordem, OK") << "ordem" << true;
        QTest::newRow("ordem, double click") << "ordem" << false;
        QTest::newRow("cheque, OK") << "cheque" << true;
        QTest::newRow("cheque, double click") << "cheque" << false;
        QTest::newRow("another caller") << "outro" << true;
    }

    void choosingActsForTheCaller()
    {
        QFETCH(QString, tag);
        QFETCH(bool, withOk);
        addClientsAndOrders();

        // The callers have their record being entered before they open the picker.
        Dataset *sales = m_shop->dm.VendasQuery;
        Dataset *cheques = m_shop->dm.ChequesQuery;
        Dataset *orders = m_shop->dm.OrdensQuery;
        // Sales and cheques are left in Insert with one field set. This shows that choosing fills
        // only the client fields and keeps both the record and its state.
        sales->append();
        sales->field(QStringLiteral("VENDEDOR")).setString(QStringLiteral("CAIXA 1"));
        cheques->append();
        cheques->field(QStringLiteral("NCHEQUE")).setString(QStringLiteral("000123"));
        // Orders open on the whole table, so any filter the picker applies shows in its SQL.
        orders->reopen(QStringLiteral("select * from ordemserv"));

        Messages::Script script;
        QString title, statementShown;
        QStringList namesShown, unnamed;
        script.onModal([&](QDialog *picker) {
            title = picker->windowTitle();
            unnamed = unnamedControls(picker);
            // The SQL is read while the picker is open, so it is the statement behind the shown
            // rows.
            statementShown = clients()->sql();
            DBGrid *grid = gridOf(picker);
            namesShown = columnTexts(grid, 1);
            // rowOfKey finds JOANA (key 3) wherever the picker puts her, since the picker's order
            // differs from the caller's.
            const int row = rowOfKey(grid, 3);
            if (withOk) {
                // With OK the row must be clicked first; a double click selects and chooses in one
                // step.
                clickRow(grid, row);
                QVERIFY(clickNamed(picker, QStringLiteral("OK")));
            } else {
                doubleClickRow(grid, row);
            }
        });
        QWidget caller;
        const bool chosen = TClientesForm2::pick(&caller, tag);

        QVERIFY(chosen);
        QCOMPARE(script.texts(), QStringList());
        QCOMPARE(title, QStringLiteral("Clientes"));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // Every client, in the database's own order.
        QCOMPARE(statementShown, kAllClients);
        QCOMPARE(namesShown.size(), 3);
        // The clients dataset stays on the chosen client.
        QCOMPARE(clients()->field(QStringLiteral("IDCLIENTE")).asInteger(), 3);

        // Expected effects per tag: vendas fills IDCLIENTE and NOMECLI, cheque fills NOMECLIENTE,
        // and ordem reopens the orders filtered by the client. Other tags leave all three datasets
        // as they were.
        const bool vendas = tag == QLatin1String("vendas");
        const bool ordem = tag == QLatin1String("ordem");
        const bool cheque = tag == QLatin1String("cheque");
        QCOMPARE(sales->field(QStringLiteral("IDCLIENTE")).asInteger(), vendas ? 3 : 0);
        QCOMPARE(sales->field(QStringLiteral("NOMECLI")).asString(), vendas ? QStringLiteral("JOANA") : QString());
        QCOMPARE(sales->field(QStringLiteral("VENDEDOR")).asString(), QStringLiteral("CAIXA 1"));
        QCOMPARE(sales->state(), Dataset::State::Insert);
        QCOMPARE(cheques->field(QStringLiteral("NOMECLIENTE")).asString(),
                 cheque ? QStringLiteral("JOANA") : QString());
        QCOMPARE(cheques->field(QStringLiteral("NCHEQUE")).asString(), QStringLiteral("000123"));
        QCOMPARE(cheques->state(), Dataset::State::Insert);
        if (ordem) {
            // The client key goes in as a bound parameter, not into the text.
            QCOMPARE(orders->sql(), QStringLiteral("select * from ordemserv where idcliente=?"));
            QCOMPARE(orders->params(), QVariantList{3});
            // fetchMore runs before counting, so both of client 3's orders (2 and 3) are read.
            orders->fetchMore();
            QCOMPARE(orders->rowCount(), 2);
        } else {
            QCOMPARE(orders->sql(), QStringLiteral("select * from ordemserv"));
        }
        // Nothing reached the database: the callers save their own records.
        QCOMPARE(m_shop->count("select count(*) from vendas"), 0);
        QCOMPARE(m_shop->count("select count(*) from cheques"), 0);
    }

    void closeBoxChoosesNothing()
    {
        addClientsAndOrders();
        Dataset *sales = m_shop->dm.VendasQuery;
        sales->append();
        Messages::Script script;
        script.onModal([&](QDialog *picker) {
            // Clicking client 2 moves the dataset, but closing the window is not a choice.
            clickRow(gridOf(picker), rowOfKey(gridOf(picker), 2));
            picker->close();
        });
        QWidget caller;
        QVERIFY(!TClientesForm2::pick(&caller, QStringLiteral("vendas")));
        QCOMPARE(sales->field(QStringLiteral("IDCLIENTE")).asInteger(), 0);
        // NOMECLI stays null, not an empty string.
        QVERIFY(sales->field(QStringLiteral("NOMECLI")).isNull());
        // The clients dataset stays where the selection was last.
        QCOMPARE(clients()->field(QStringLiteral("IDCLIENTE")).asInteger(), 2);
    }

    void enterAndEscDoNothing()
    {
        addClientsAndOrders();
        Messages::Script script;
        bool stillOpen = false;
        QString statement;
        script.onModal([&](QDialog *picker) {
            QVERIFY(typeInto(picker, QStringLiteral("Busca por cliente:"), QStringLiteral("joa")));
            // Return does not start a search: the SQL is still the unfiltered statement
            // afterwards.
            pressKey(picker, Qt::Key_Return);
            statement = clients()->sql();
            pressKey(picker, Qt::Key_Escape);
            // Escape does not close the picker either.
            stillOpen = picker->isVisible();
        });
        QWidget caller;
        TClientesForm2::pick(&caller, QStringLiteral("ordem"));
        QCOMPARE(statement, kAllClients);
        QVERIFY(stillOpen);
    }

    void searches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("names");

        // Blank input, spaces only, is treated as no search. The result is all three clients in
        // database order: ZECA, BIA, JOANA.
        QTest::newRow("blank: everyone, unordered")
            << "  " << kAllClients << QStringList{"ZECA", "BIA \"BIBI\" ROCHA", "JOANA"};
        // " a " is trimmed to "a" and matched case-insensitively. It matches all three names,
        // returned in name order.
        QTest::newRow("part of the name, by name")
            << " a "
            << "select * from clientes where upper(nome) like upper(?) escape \"\\\" order by nome"
            << QStringList{"BIA \"BIBI\" ROCHA", "JOANA", "ZECA"};
        // The quote travels inside the bound parameter, so it matches as text. Only BIA "BIBI"
        // ROCHA contains it.
        QTest::newRow("a double quote finds literally")
            << "\"bibi\""
            << "select * from clientes where upper(nome) like upper(?) escape \"\\\" order by nome"
            << QStringList{"BIA \"BIBI\" ROCHA"};
    }

    void searches()
    {
        QFETCH(QString, typed);
        QFETCH(QString, statement);
        QFETCH(QStringList, names);
        addClientsAndOrders();

        Messages::Script script;
        QString searched;
        QStringList shown;
        script.onModal([&](QDialog *picker) {
            QVERIFY(typeInto(picker, QStringLiteral("Busca por cliente:"), typed));
            QVERIFY(clickNamed(picker, QStringLiteral("Procurar")));
            searched = clients()->sql();
            shown = columnTexts(gridOf(picker), 1);
            // Choosing from a search result takes the row chosen there.
            clickRow(gridOf(picker), int(shown.size()) - 1);
            QVERIFY(clickNamed(picker, QStringLiteral("OK")));
        });
        QWidget caller;
        QVERIFY(TClientesForm2::pick(&caller, QStringLiteral("ordem")));
        QCOMPARE(script.texts(), QStringList());
        QCOMPARE(searched, statement);
        QCOMPARE(shown, names);
        QCOMPARE(clients()->field(QStringLiteral("NOME")).asString(), names.last());
    }

    // An empty result with OK chooses nothing: pick returns false, no message appears, and the
    // orders keep their unfiltered statement.
    void okWithNothingFoundChoosesNothing()
    {
        addClientsAndOrders();
        Dataset *orders = m_shop->dm.OrdensQuery;
        orders->reopen(QStringLiteral("select * from ordemserv"));
        Messages::Script script;
        script.onModal([&](QDialog *picker) {
            QVERIFY(typeInto(picker, QStringLiteral("Busca por cliente:"), QStringLiteral("ninguem")));
            QVERIFY(clickNamed(picker, QStringLiteral("Procurar")));
            QVERIFY(clickNamed(picker, QStringLiteral("OK")));
        });
        QWidget caller;
        QVERIFY(!TClientesForm2::pick(&caller, QStringLiteral("ordem")));
        QCOMPARE(orders->sql(), QStringLiteral("select * from ordemserv"));
        QCOMPARE(script.texts(), QStringList());
    }
};

QTEST_MAIN(TestClientesPicker)
#include "tst_clientespicker.moc"
