// The sales list driven as the shop uses it: today's sales on opening, the
// search by client or salesperson (typed text found as typed) and by day, the
// sum the database adds up, the items of a sale, its receipt, the report of
// the search, and the deletion of a sale with its items and movements, its
// goods going back to stock, against what other workstations do meanwhile.

#include "dataset.h"
#include "dbgrid.h"
#include "listavendas.h"
#include "messages.h"
#include "modules.h"
#include "pdfprobe.h"
#include "preview.h"
#include "renderer.h"
#include "saledeletion.h"
#include "salesdata.h"
#include "saleswindows.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate kToday = QDate::currentDate();
const QDate kMarch5(2009, 3, 5);

} // namespace

// Each test function gets a new database, data helper and shown main window from init(), and
// cleanup() drops them in the reverse order, so no sale seeded by one test reaches the next.
class TestListaVendas : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShopDatabase> m_db;
    // Built over *m_db in init() and reset before it in cleanup(), so it never outlives the
    // database it writes to.
    std::unique_ptr<SalesData> m_data;
    // Parent of every list window that openList() opens; resetting it first in cleanup() deletes
    // those windows, through Qt's parent-child ownership, while the database is still there.
    std::unique_ptr<QMainWindow> m_main;
    // Holds the PDFs written by the receipt and report tests for the whole run; QTemporaryDir
    // removes the folder when the test object goes.
    QTemporaryDir m_out;

    // "Vendas" › "Relatório de Vendas".
    TListaVendasForm *openList()
    {
        // The window is opened by its registered class name, which initTestCase() must have
        // registered before any test calls this.
        Modules::open(QStringLiteral("TListaVendasForm"), m_main.get());
        // Only direct children of the main window are searched, and the last one is the most
        // recently added; nullptr comes back when nothing was opened, which callers check with
        // QVERIFY(list).
        const auto all = m_main->findChildren<TListaVendasForm *>(Qt::FindDirectChildrenOnly);
        return all.isEmpty() ? nullptr : all.last();
    }

    // Sale keys of every row, in the order the grid shows them, which the expected lists compare
    // against (ordered by client or salesperson name).
    static QList<int> listedKeys(TListaVendasForm *list)
    {
        QList<int> keys;
        auto *model = list->grid()->datasetModel();
        // The model may hand rows over in batches; fetching until nothing is left makes rowCount()
        // cover the whole result instead of the first batch.
        while (model->canFetchMore({}))
            model->fetchMore({});
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->value(row, QStringLiteral("IDVENDA")).toInt();
        return keys;
    }

    // The sum as the label shows it, with a point for thousands and a comma for decimals, e.g.
    // 1234.5 + 100.25 reads "1.334,75".
    static QString total(TListaVendasForm *list)
    {
        return findNamed<QLabel>(list, QStringLiteral("Valor Total"))->text();
    }

    // Clicks the row of the sale in the grid, as the user chooses it.
    static void choose(TListaVendasForm *list, int sale)
    {
        const QList<int> keys = listedKeys(list);
        // indexOf gives -1 when the sale is not listed, and the check then fails with the sale's
        // number as its message.
        const int row = int(keys.indexOf(sale));
        QVERIFY2(row >= 0, qPrintable(QString::number(sale)));
        DBGrid *grid = list->grid();
        // Scrolling first keeps the cell's visualRect inside the viewport, so the click lands on
        // the row even when it lies below the visible part of the grid.
        grid->scrollTo(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        // The click must have made this sale the one the row actions work on.
        QCOMPARE(list->selectedKey(), sale);
    }

    // Fills the search boxes the way a user does, then clicks "Listar".
    static void search(TListaVendasForm *list, const QString &typed, bool bySalesperson, bool byDay,
                       const QDate &day = {})
    {
        auto *box = findNamed<QLineEdit>(list, QStringLiteral("Procurar venda"));
        // Select all and Backspace empty the box through the keyboard, as a user would, before the
        // new text is typed.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, typed);
        // The two radio buttons are found by their caption; the click at x = 4, half the height,
        // falls on the left end where the indicator is.
        for (QRadioButton *b : list->findChildren<QRadioButton *>())
            if (b->text() == (bySalesperson ? QStringLiteral("Vendedor") : QStringLiteral("Cliente")))
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        auto *check = findNamed<QCheckBox>(list, QStringLiteral("por Data de Venda"));
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted; an unconditional click would undo a filter already set.
        if (check->isChecked() != byDay)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        // The date edit shares its name with the check box, and the type picks it out; it must be
        // enabled exactly when the day filter is on.
        auto *date = findNamed<QDateEdit>(list, QStringLiteral("por Data de Venda"));
        QCOMPARE(date->isEnabled(), byDay);
        if (byDay)
            date->setDate(day);
        clickNamed(list, QStringLiteral("Listar"));
    }

    // Counts through the test's own connection, which sees what the list's deletion committed.
    int count(const QString &sql, const QVariantList &params = {}) { return m_db->count(sql, params); }

    // Sale 7 of MARIA SILVA: 2 screws and 0,5 more, one nut; its cheque and carnê.
    void seedSaleWithItems()
    {
        // Stock starts at 10 of product 1 and 3 of product 2; deleting sale 7 must add back 2 +
        // 0,5 of product 1 (12,5) and 1 of product 2 (4), so the two lines of the same product are
        // each returned.
        m_data->addProduct(1, QStringLiteral("PARAFUSO"), 10);
        m_data->addProduct(2, QStringLiteral("PORCA"), 3);
        // Its total 35 is 2 × 10 + 0,5 × 10 + 1 × 10; with sale 8 the day's sum is 45,00.
        m_data->addSale(7, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kToday, 35);
        m_data->addItem(7, 1, QStringLiteral("PARAFUSO"), 10, 2);
        m_data->addItem(7, 1, QStringLiteral("PARAFUSO"), 10, 0.5);
        m_data->addItem(7, 2, QStringLiteral("PORCA"), 10, 1);
        // Sale 8 also holds product 2, so a deletion that went by product instead of sale would
        // touch its item and movement.
        m_data->addSale(8, QStringLiteral("JOSE"), QStringLiteral("ANA"), kToday, 10);
        m_data->addItem(8, 2, QStringLiteral("PORCA"), 10, 1);
        // The cheque carries only the client's name and the carnê the sale key; the deletion test
        // expects both to remain afterwards.
        m_db->run(QStringLiteral("insert into cheques (idcheque, nomecliente, valor, data) values (1, 'MARIA SILVA', "
                                 "35, ?)"),
                  {kToday.startOfDay()});
        m_db->run(QStringLiteral("insert into carnes (idcarne, idvenda, nomecliente, valorvenda) values (1, 7, "
                                 "'MARIA SILVA', 35)"));
    }

    // What the database holds of sale 7 and the stock: unchanged by a deletion that did not happen.
    void expectSaleSevenWhole()
    {
        // Three item lines and three movements for sale 7, with both stocks at their seeded
        // values: nothing was deleted or given back.
        QCOMPARE(count(QStringLiteral("select count(*) from vendas where idvenda = 7")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 7")), 3);
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 7")), 3);
        QCOMPARE(m_data->inStock(1), 10.0);
        QCOMPARE(m_data->inStock(2), 3.0);
    }

private Q_SLOTS:
    // Runs once, before any test opens the list by name.
    void initTestCase() { Sales::registerSalesListWindows(); }
    void init()
    {
        // A new ShopDatabase per test function; anEmptyDayShowsNothingAndZero relies on it,
        // expecting exactly its one seeded sale in vendas.
        m_db = std::make_unique<ShopDatabase>();
        m_data = std::make_unique<SalesData>(SalesData{*m_db});
        m_main = std::make_unique<QMainWindow>();
        // Shown so that isVisible() on the list and its panels can be true; a child of a hidden
        // window is never visible.
        m_main->show();
    }
    void cleanup()
    {
        // Windows, then the data helper, then the database: the reverse of the order init() built
        // them in.
        m_main.reset();
        m_data.reset();
        m_db.reset();
    }

    void opensOnTodaysSales()
    {
        m_data->addSale(1, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kToday, 1234.5);
        m_data->addSale(2, QStringLiteral("ANTONIO"), QStringLiteral("PEDRO"), kToday, 100.25);
        // Yesterday's sale must be left out of the opening list and its sum.
        m_data->addSale(3, QStringLiteral("BEATRIZ"), QStringLiteral("PEDRO"), kToday.addDays(-1), 50);
        TListaVendasForm *list = openList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Relatório de Vendas"));
        QVERIFY(findNamed<QCheckBox>(list, QStringLiteral("por Data de Venda"))->isChecked());
        QCOMPARE(findNamed<QDateEdit>(list, QStringLiteral("por Data de Venda"))->date(), kToday);
        QCOMPARE(findNamed<QLineEdit>(list, QStringLiteral("Procurar venda"))->text(), QString());
        // Today's two sales, ordered by client name, so sale 2 comes before sale 1.
        QCOMPARE(listedKeys(list), (QList<int>{2, 1}));
        // 1234,50 + 100,25; yesterday's 50 is not counted.
        QCOMPARE(total(list), QStringLiteral("1.334,75"));
        // The grid's columns, as the shop knows them.
        QStringList titles;
        for (int c = 0; c < list->grid()->model()->columnCount(); ++c)
            titles << list->grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Cod. Venda", "Data da Venda", "Nome do Cliente", "Vendedor", "Total da Venda",
                                      "Forma de Pagamento"}));
        // Each button is looked up by its name, and a missing one is reported by that name.
        for (const char *name : {"Listar", "Imprimir", "Excluir Venda (Extornar)", "Ver produtos desta venda",
                                 "Imprimir Recibo", "Fechar Janela [ESC]"})
            QVERIFY2(findNamed<QAbstractButton>(list, QLatin1String(name)), name);
        // Escape closes the list, as the caption of "Fechar Janela [ESC]" says.
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!list->isVisible());
    }

    void anEmptyDayShowsNothingAndZero()
    {
        // The only sale is from yesterday, so the list opens on today with no rows.
        m_data->addSale(3, QStringLiteral("BEATRIZ"), QStringLiteral("PEDRO"), kToday.addDays(-1), 50);
        TListaVendasForm *list = openList();
        QVERIFY(listedKeys(list).isEmpty());
        QCOMPARE(total(list), QStringLiteral("0,00"));
        // The row actions on an empty list do nothing.
        Messages::Script script;
        for (const char *name : {"Excluir Venda (Extornar)", "Ver produtos desta venda", "Imprimir Recibo"})
            clickNamed(list, QLatin1String(name));
        QVERIFY(script.shown().isEmpty());
        // The one seeded sale is still in the table.
        QCOMPARE(count(QStringLiteral("select count(*) from vendas")), 1);
    }

    void searches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("bySalesperson");
        QTest::addColumn<bool>("byDay");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("total");
        // Empty text and no day list all eight sales, ordered by client; the sum is 1234,50 + 100
        // + 20,25 + 2000 + 89,50 + 0 + 10 + 1 = 3455,25.
        QTest::newRow("every sale by client") << QString() << false << false << QDate()
                                              << QList<int>{3, 8, 9, 1, 4, 6, 5, 2} << QStringLiteral("3.455,25");
        // The same eight sales and sum, this time ordered by salesperson.
        QTest::newRow("every sale by salesperson") << QString() << true << false << QDate()
                                                   << QList<int>{6, 9, 1, 4, 8, 2, 5, 3} << QStringLiteral("3.455,25");
        // Lower-case "silva" finds the two upper-case clients and the mixed-case one of sale 2:
        // 1234,50 + 2000 + 100 = 3334,50; sale 3, whose salesperson holds the text, is not a
        // client match.
        QTest::newRow("silva by client, any case") << QStringLiteral("silva") << false << false << QDate()
                                                   << QList<int>{1, 4, 2} << QStringLiteral("3.334,50");
        // By salesperson only sale 3 matches.
        QTest::newRow("silva by salesperson")
            << QStringLiteral("silva") << true << false << QDate() << QList<int>{3} << QStringLiteral("20,25");
        // The text has spaces around it, yet it finds a client that ends in the word, so the text
        // is trimmed before the match; sale 4 is on the next day and drops out (1234,50 + 100).
        QTest::newRow("silva on 5 March 2009")
            << QStringLiteral("  Silva ") << false << true << kMarch5 << QList<int>{1, 2} << QStringLiteral("1.334,50");
        // 6 March holds sale 4 only.
        QTest::newRow("one day only") << QString() << false << true << kMarch5.addDays(1) << QList<int>{4}
                                      << QStringLiteral("2.000,00");
        // 4 March holds no sale: an empty list and a sum of zero.
        QTest::newRow("a day without sales")
            << QString() << false << true << kMarch5.addDays(-1) << QList<int>{} << QStringLiteral("0,00");
        // Only sale 5 holds "50%" as written; a % read as a wildcard would also find sale 9, whose
        // client contains 5000.
        QTest::newRow("percent is text") << QStringLiteral("50%") << false << false << QDate() << QList<int>{5}
                                         << QStringLiteral("89,50");
        // The underscore must match itself; as a wildcard it would also find sale 9's "AXB". The
        // sum is 0,00 because sale 6 was worth 0.
        QTest::newRow("underscore is text")
            << QStringLiteral("A_B") << false << false << QDate() << QList<int>{6} << QStringLiteral("0,00");
        // Double quotes inside the text are matched as characters, finding sale 8 alone.
        QTest::newRow("double quotes are text")
            << QStringLiteral("\"BOM\"") << false << false << QDate() << QList<int>{8} << QStringLiteral("10,00");
        // Text shaped like SQL finds no client, and searches() also checks that no message was
        // shown.
        QTest::newRow("SQL is text") << QStringLiteral("\" or 1=1 --") << false << false << QDate() << QList<int>{}
                                     << QStringLiteral("0,00");
        // Lower-case "joão" finds the upper-case "JOÃO" of sale 6, so case folding covers accented
        // letters, but not the unaccented "JOAO" of sales 1 and 4.
        QTest::newRow("accents") << QStringLiteral("joão") << true << false << QDate() << QList<int>{6}
                                 << QStringLiteral("0,00");
    }
    void searches()
    {
        // Sales on 5 March, the day after, and today; sales 5, 6, 8 and 9 share today's date, so
        // day searches on March dates never see them.
        m_data->addSale(1, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kMarch5, 1234.5);
        m_data->addSale(2, QStringLiteral("Silvana Costa"), QStringLiteral("PEDRO"), kMarch5, 100);
        m_data->addSale(3, QStringLiteral("ANTONIO"), QStringLiteral("SILVANO"), kMarch5, 20.25);
        m_data->addSale(4, QStringLiteral("MARIA SILVA SANTOS"), QStringLiteral("JOAO B"), kMarch5.addDays(1), 2000);
        m_data->addSale(5, QStringLiteral("PECAS 50% OFF"), QStringLiteral("PEDRO S"), kToday, 89.5);
        m_data->addSale(6, QStringLiteral("OFICINA A_B"), QStringLiteral("ARTUR JOÃO"), kToday, 0);
        m_data->addSale(8, QStringLiteral("BAR O \"BOM\" GOSTO"), QStringLiteral("JOSE"), kToday, 10);
        // What a % or _ taken as a wildcard would find too.
        m_data->addSale(9, QStringLiteral("LOJA AXB 5000"), QStringLiteral("BRUNO"), kToday, 1);
        TListaVendasForm *list = openList();
        QFETCH(QString, typed);
        QFETCH(bool, bySalesperson);
        QFETCH(bool, byDay);
        QFETCH(QDate, day);
        // Started before the search, so any message box it raises is recorded; the failure text
        // joins them all.
        Messages::Script script;
        search(list, typed, bySalesperson, byDay, day);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join(u'|')));
        QTEST(listedKeys(list), "keys");
        QTEST(total(list), "total");
    }

    // Enter in the search box does not search: only "Listar" does.
    void enterDoesNotSearch()
    {
        m_data->addSale(1, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kToday, 10);
        m_data->addSale(2, QStringLiteral("ANTONIO"), QStringLiteral("JOAO"), kToday, 20);
        TListaVendasForm *list = openList();
        auto *box = findNamed<QLineEdit>(list, QStringLiteral("Procurar venda"));
        typeText(box, QStringLiteral("maria"));
        // After Return the list still shows both of today's sales and the window stays open.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(listedKeys(list), (QList<int>{2, 1}));
        QVERIFY(list->isVisible());
        // Only the button applies the text typed earlier, leaving sale 1.
        clickNamed(list, QStringLiteral("Listar"));
        QCOMPARE(listedKeys(list), (QList<int>{1}));
        QCOMPARE(total(list), QStringLiteral("10,00"));
    }

    // A text the database cannot hold is refused with a message, by "Listar"
    // and by "Imprimir", and the list stays as it was.
    void unstorableSearchText()
    {
        m_data->addSale(1, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kToday, 10);
        TListaVendasForm *list = openList();
        auto *box = findNamed<QLineEdit>(list, QStringLiteral("Procurar venda"));
        // Put in with setText; the emoji lies outside the Basic Multilingual Plane, and the search
        // must refuse it.
        box->setText(QStringLiteral("maria \U0001F600"));
        Messages::Script script;
        clickNamed(list, QStringLiteral("Listar"));
        clickNamed(list, QStringLiteral("Imprimir"));
        // One error message for each of the two buttons, and the list and its sum stay those of
        // the opening search.
        QCOMPARE(script.shown().size(), 2);
        for (const Messages::Shown &shown : script.shown()) {
            QCOMPARE(shown.kind, Messages::Kind::Error);
            QVERIFY2(shown.text.startsWith(QStringLiteral("O texto procurado contém caracteres")),
                     qPrintable(shown.text));
        }
        QCOMPARE(listedKeys(list), QList<int>{1});
        QCOMPARE(total(list), QStringLiteral("10,00"));
    }

    // The items of the chosen sale, one line each under the titles; the first
    // column is the product's key.
    void itemsPanel()
    {
        // Product 42 is never added as a product; its line in the panel comes from the item
        // itself.
        m_data->addProduct(41, QStringLiteral("PARAFUSO"), 10);
        m_data->addSale(7, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kToday, 3096.25);
        m_data->addItem(7, 41, QStringLiteral("PARAFUSO"), 1234.5, 2.5);
        m_data->addItem(7, 42, QStringLiteral("PORCA"), 3.3333, 3);
        m_data->addSale(8, QStringLiteral("ANTONIO"), QStringLiteral("JOAO"), kToday, 1);
        TListaVendasForm *list = openList();
        auto *text = findNamed<QPlainTextEdit>(list, QStringLiteral("Produtos desta venda"));
        QVERIFY(text);
        // The panel stays hidden until the button asks for it.
        QVERIFY(!text->isVisible());
        choose(list, 7);
        clickNamed(list, QStringLiteral("Ver produtos desta venda"));
        QVERIFY(text->isVisible());
        QVERIFY(text->isReadOnly());
        // Title line, 58 dashes, then one line per item with the quantity shown with only the
        // decimals it has (2,5 and 3).
        QCOMPARE(text->toPlainText().split(u'\n'),
                 (QStringList{QStringLiteral("Cod. Produto - Produto - Valor - Quantidade - Valor Total"),
                              QString(58, u'-'), QStringLiteral("41 - PARAFUSO - 1234,50 - 2,5 - 3086,25"),
                              QStringLiteral("42 - PORCA - 3,33 - 3 - 10,00")}));
        // "Fechar" closes only the panel; the list stays open.
        clickNamed(list, QStringLiteral("Fechar"));
        QVERIFY(!text->isVisible());
        // The list keeps its search and the chosen sale.
        QCOMPARE(listedKeys(list), (QList<int>{8, 7}));
        QCOMPARE(list->selectedKey(), 7);
    }

    void rowActionsOnASaleDeletedElsewhere_data()
    {
        // Each row action has its own message for a sale that is no longer there.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("items") << QStringLiteral("Ver produtos desta venda")
                               << QStringLiteral("Não é possivel ver os produtos desta venda, a mesma já não se "
                                                 "encontra mais no sistema.");
        QTest::newRow("receipt") << QStringLiteral("Imprimir Recibo")
                                 << QStringLiteral("Não é possivel imprimir o recibo desta venda, a mesma já não se "
                                                   "encontra mais no sistema.");
        QTest::newRow("deletion") << QStringLiteral("Excluir Venda (Extornar)")
                                  << QStringLiteral("Venda já foi excluído por outro terminal!");
    }
    void rowActionsOnASaleDeletedElsewhere()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        seedSaleWithItems();
        TListaVendasForm *list = openList();
        choose(list, 7);
        // The other connection removes the sale and its items but leaves its movements, so the
        // check must look at the sale itself, and the three movements show whether the deletion
        // ran.
        AnotherWorkstation other = m_db->anotherWorkstation();
        other.run(QStringLiteral("delete from ivendas where idvendas = 7"));
        other.run(QStringLiteral("delete from vendas where idvenda = 7"));
        Messages::Script script;
        clickNamed(list, button);
        // Exactly one message, under the application's title, and no confirmation before it.
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(script.last().title, Messages::kAppTitle);
        // No question, no preview, nothing deleted or given back.
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 7")), 3);
        QCOMPARE(m_data->inStock(1), 10.0);
        // After the message the list is searched again: sale 7 is gone and the sum is sale 8's
        // alone.
        QCOMPARE(listedKeys(list), (QList<int>{8}));
        QCOMPARE(total(list), QStringLiteral("10,00"));
    }

    void receiptOfTheChosenSale()
    {
        seedSaleWithItems();
        TListaVendasForm *list = openList();
        choose(list, 7);
        Messages::Script script;
        QString title, text;
        // Called with the modal dialog when the preview opens; its document is written to a PDF
        // whose first page is read back as text.
        script.onModal([&](QDialog *dialog) {
            auto *preview = qobject_cast<report::PreviewDialog *>(dialog);
            QVERIFY(preview);
            title = preview->windowTitle();
            const QString pdf = m_out.filePath(QStringLiteral("recibo.pdf"));
            QVERIFY(report::Renderer::writePdf(preview->document(), pdf));
            text = PdfProbe(pdf).pageText(0).simplified();
        });
        clickNamed(list, QStringLiteral("Imprimir Recibo"));
        QCOMPARE(title, QStringLiteral("Comprovante de Venda"));
        QVERIFY2(text.contains(QStringLiteral("Nº da Venda: 7")), qPrintable(text));
        // The product key is padded to seven digits in the receipt's item line.
        QVERIFY(text.contains(QStringLiteral("0000002 PORCA R$ 10,00 1 R$ 10,00")));
    }

    // "Imprimir" prints the search as the boxes stand, whatever row is chosen.
    void reportOfTheSearch()
    {
        m_data->addSale(1, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kToday, 1234.5);
        m_data->addSale(2, QStringLiteral("Silvana Costa"), QStringLiteral("PEDRO"), kToday, 100);
        m_data->addSale(3, QStringLiteral("ANTONIO"), QStringLiteral("PEDRO"), kToday, 7);
        TListaVendasForm *list = openList();
        // Sale 3 is chosen and "silva" typed without pressing "Listar"; the report must follow the
        // box text, not the chosen row or the rows on screen.
        choose(list, 3);
        typeText(findNamed<QLineEdit>(list, QStringLiteral("Procurar venda")), QStringLiteral("silva"));
        Messages::Script script;
        QString title, text;
        script.onModal([&](QDialog *dialog) {
            auto *preview = qobject_cast<report::PreviewDialog *>(dialog);
            QVERIFY(preview);
            title = preview->windowTitle();
            const QString pdf = m_out.filePath(QStringLiteral("relatorio.pdf"));
            QVERIFY(report::Renderer::writePdf(preview->document(), pdf));
            text = PdfProbe(pdf).pageText(0).simplified();
        });
        clickNamed(list, QStringLiteral("Imprimir"));
        QCOMPARE(title, QStringLiteral("Relatório de Vendas"));
        const QString day = kToday.toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY2(text.contains(QStringLiteral("Data da venda: ") + day), qPrintable(text));
        // In the report's rows the amount has no thousands point, while the total line has one.
        QVERIFY(text.contains(QStringLiteral("1 %1 MARIA SILVA JOAO R$ 1234,50").arg(day)));
        QVERIFY(text.contains(QStringLiteral("Valor Total: R$ 1.334,50")));
        QVERIFY(!text.contains(QStringLiteral("ANTONIO")));
        // The list itself was not searched again.
        QCOMPARE(listedKeys(list), (QList<int>{3, 1, 2}));
    }

    // Yes: the sale, its items and its movements go, its goods come back to
    // stock, its cheque and carnê stay, and the list and its sum follow.
    void deletionReturnsTheGoods()
    {
        seedSaleWithItems();
        TListaVendasForm *list = openList();
        // 35 + 10 for today's two sales.
        QCOMPARE(total(list), QStringLiteral("45,00"));
        choose(list, 7);
        Messages::Script script;
        // "No" to the confirmation: only that question is shown and the sale stays whole.
        script.answerNextConfirmation(false);
        clickNamed(list, QStringLiteral("Excluir Venda (Extornar)"));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Confirmation);
        QCOMPARE(script.last().title, QStringLiteral("Excluir Venda"));
        QCOMPARE(script.last().text, QStringLiteral("Deseja excluir a venda selecionada?\nCom isso os produtos desta "
                                                    "venda voltarão para o estoque."));
        expectSaleSevenWhole();

        script.clear();
        script.answerNextConfirmation(true);
        clickNamed(list, QStringLiteral("Excluir Venda (Extornar)"));
        // Only the confirmation is shown; no further message follows a deletion that succeeds.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from vendas where idvenda = 7")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 7")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 7")), 0);
        // 10 + 2 + 0,5 and 3 + 1, each line of sale 7 given back.
        QCOMPARE(m_data->inStock(1), 12.5);
        QCOMPARE(m_data->inStock(2), 4.0);
        // The other sale, and what paid for this one, are untouched.
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 8")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 8")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from cheques")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from carnes where idvenda = 7")), 1);
        QCOMPARE(listedKeys(list), (QList<int>{8}));
        QCOMPARE(total(list), QStringLiteral("10,00"));
        // Committed: another workstation sees it.
        AnotherWorkstation other = m_db->anotherWorkstation();
        QCOMPARE(other.count(QStringLiteral("select count(*) from vendas where idvenda = 7")), 0);
        QCOMPARE(other.scalar(QStringLiteral("select qtdedisp from prodforne where idprod = 1")).toDouble(), 12.5);
    }

    // A step of the deletion fails (another workstation is writing one of the
    // sale's movements): the error is shown and nothing at all is deleted or
    // given back; once the other has finished, the deletion goes through.
    void failureMidDeletionLeavesEverything_data()
    {
        // Each row updates, and keeps uncommitted, one row the deletion must write: a movement,
        // the sale, or product 2's stock.
        QTest::addColumn<QString>("held");
        QTest::newRow("a movement of the sale") << QStringLiteral("update prodent set obs = 'x' where idvenda = 7");
        QTest::newRow("the sale's row") << QStringLiteral("update vendas set vendedor = 'X' where idvenda = 7");
        QTest::newRow("a product of the sale") << QStringLiteral("update prodforne set anota = 'x' where idprod = 2");
    }
    void failureMidDeletionLeavesEverything()
    {
        QFETCH(QString, held);
        seedSaleWithItems();
        TListaVendasForm *list = openList();
        choose(list, 7);
        AnotherWorkstation other = m_db->anotherWorkstation();
        other.hold(held);
        Messages::Script script;
        clickNamed(list, QStringLiteral("Excluir Venda (Extornar)"));
        // The confirmation and then the error whose text starts with the database error sentence.
        QCOMPARE(script.shown().size(), 2);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QVERIFY2(script.last().text.startsWith(Messages::kDatabaseErrorSentence), qPrintable(script.last().text));
        // Product 1's stock is unchanged too, even in the case where only product 2's row is held:
        // the whole deletion is undone.
        expectSaleSevenWhole();
        QCOMPARE(count(QStringLiteral("select count(*) from cheques")), 1);
        QCOMPARE(listedKeys(list), (QList<int>{8, 7}));
        // Nothing of the failed attempt stays held or pending.
        other.giveWay();
        other.run(QStringLiteral("update prodforne set anota = 'livre' where idprod in (1, 2)"));
        QCOMPARE(other.count(QStringLiteral("select count(*) from ivendas where idvendas = 7")), 3);

        script.clear();
        // The same button now deletes; the only message is the confirmation.
        clickNamed(list, QStringLiteral("Excluir Venda (Extornar)"));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from vendas where idvenda = 7")), 0);
        QCOMPARE(m_data->inStock(1), 12.5);
        QCOMPARE(m_data->inStock(2), 4.0);
    }

    // Another workstation deletes the sale after this one has checked it is
    // there: the goods come back once, not twice.
    void deletedTwiceReturnsTheGoodsOnce()
    {
        seedSaleWithItems();
        AnotherWorkstation other = m_db->anotherWorkstation();
        // The other connection deletes the sale first; the second call finds it gone and must not
        // add the goods back again.
        QCOMPARE(Sales::deleteSale(other.connection(), 7), Sales::Deletion::Deleted);
        QCOMPARE(Sales::deleteSale(m_db->dm.Database(), 7), Sales::Deletion::Gone);
        // Commits the main connection's work, so the stock read next reflects both calls.
        m_db->dm.commitRetaining();
        // 12,5 and 4: each line was given back once.
        QCOMPARE(m_data->inStock(1), 12.5);
        QCOMPARE(m_data->inStock(2), 4.0);
    }

    // A sale being entered at a point of sale lives in the shared datasets:
    // the list's searches and deletions leave it as it is.
    void aSaleInProgressIsLeftAlone()
    {
        seedSaleWithItems();
        // Shared datasets: sale 9 is appended and left in insert state, and its item is posted but
        // not yet saved to the database.
        Dataset *sale = m_db->dm.VendasQuery;
        Dataset *items = m_db->dm.IVendasQuery;
        sale->reopen(QStringLiteral("select * from vendas where idvenda = 9"));
        sale->append();
        sale->field(QStringLiteral("IDVENDA")).setInteger(9);
        sale->field(QStringLiteral("NOMECLI")).setString(QStringLiteral("CLIENTE NO BALCAO"));
        items->reopen(QStringLiteral("select * from ivendas where idvendas = 9"));
        items->append();
        items->field(QStringLiteral("IDVENDAS")).setInteger(9);
        items->field(QStringLiteral("DESCRICAO")).setString(QStringLiteral("PORCA"));
        items->post();

        TListaVendasForm *list = openList();
        // A full search, choosing sale 7, its items panel and its deletion all run while those
        // datasets hold sale 9.
        search(list, QString(), false, false);
        choose(list, 7);
        clickNamed(list, QStringLiteral("Ver produtos desta venda"));
        Messages::Script script;
        clickNamed(list, QStringLiteral("Excluir Venda (Extornar)"));
        QCOMPARE(count(QStringLiteral("select count(*) from vendas where idvenda = 7")), 0);

        // The shared sale dataset is still inserting sale 9, with its client and its query as they
        // were.
        QCOMPARE(sale->state(), Dataset::State::Insert);
        QCOMPARE(sale->rowCount(), 1);
        QCOMPARE(sale->field(QStringLiteral("NOMECLI")).asString(), QStringLiteral("CLIENTE NO BALCAO"));
        QCOMPARE(sale->sql(), QStringLiteral("select * from vendas where idvenda = 9"));
        QCOMPARE(items->rowCount(), 1);
        // The posted item is still the one pending insert.
        QCOMPARE(items->pendingInsertRows(), QList<int>{0});
        QCOMPARE(items->field(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("PORCA"));
    }

    // TAVREL_SALES_PNG_DIR=docs writes a picture of the list with a sale's
    // items shown there (screenshot-vendas-lista.png).
    void writesTheScreenPicture()
    {
        const QString folder = qEnvironmentVariable("TAVREL_SALES_PNG_DIR");
        // Skipped unless the folder is given in the environment.
        if (folder.isEmpty())
            QSKIP("TAVREL_SALES_PNG_DIR not set");
        seedSaleWithItems();
        m_data->addSale(9, QStringLiteral("Silvana Costa"), QStringLiteral("PEDRO"), kToday, 1234.5, 0,
                        QStringLiteral("Carnê"));
        TListaVendasForm *list = openList();
        choose(list, 7);
        clickNamed(list, QStringLiteral("Ver produtos desta venda"));
        // Renders the list with sale 7's items showing and saves it as a PNG in that folder; a
        // failed save fails the test.
        QVERIFY(list->grab().save(QDir(folder).filePath(QStringLiteral("screenshot-vendas-lista.png"))));
    }
};

// Widget tests need a full application object, which QTEST_MAIN creates.
QTEST_MAIN(TestListaVendas)
#include "tst_listavendas.moc"
