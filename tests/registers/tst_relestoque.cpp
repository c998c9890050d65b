// The stock reports: the stock report window's filter and grid colours, the
// movement report of a period and type, and the current-stock report of every
// product whatever the list shows, each read back from its PDF; and the
// white/silver switch that goes on from one print to the next.

#include "dbgrid.h"
#include "modules.h"
#include "pdfprobe.h"
#include "preview.h"
#include "produtosfixture.h"
#include "produtoslista.h"
#include "registerswindows.h"
#include "relestoque.h"
#include "relestoqueimp.h"
#include "renderer.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Fixed time the report clock returns for every test, set in initTestCase, so the printed time and
// the current-stock report's date can be matched as exact text whenever the suite runs.
const QDateTime kPrintedAt(QDate(2026, 12, 11), QTime(9, 30, 0));

// The report a button previews, written to a PDF and read back.
struct Printed {
    // Window title of the preview dialog that the button opened.
    QString title;
    // Text of the first page only, with runs of whitespace reduced to single spaces, so expected
    // lines are written with one space between fields.
    QString text;
    // Size of the first page in millimetres; tests round it with toSize before comparing.
    QSizeF pageMm;
    // Valid box fills from every page, in document order; the tests take their count as the number
    // of printed rows and their sequence as the row shading.
    std::vector<QColor> rowFills;
    // Kept open after printFrom returns so tests can look up words and their positions in
    // millimetres.
    std::unique_ptr<PdfProbe> probe;
};

// Clicks a button that opens a modal preview, saves the previewed document to pdfPath from inside
// the scripted modal handler, then reads that file back. The handler must be registered before the
// click because the click is what opens the dialog.
Printed printFrom(QAbstractButton *button, const QString &pdfPath)
{
    Printed printed;
    Messages::Script script;
    // A failing QVERIFY here returns only from this lambda, so printFrom still goes on to open
    // whatever file exists at pdfPath.
    script.onModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<report::PreviewDialog *>(dialog);
        QVERIFY(preview);
        printed.title = preview->windowTitle();
        QVERIFY(report::Renderer::writePdf(preview->document(), pdfPath));
        // Only boxes with a valid fill are kept, so unfilled boxes do not count as rows.
        for (const report::Page &page : preview->document().pages)
            for (const report::Element &element : page.elements)
                if (const auto *box = std::get_if<report::BoxElement>(&element); box && box->fill.isValid())
                    printed.rowFills.push_back(box->fill);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The probe is created even when no file was written; text and pageMm then stay empty, and the
    // text checks in the tests fail instead of reading a missing page.
    printed.probe = std::make_unique<PdfProbe>(pdfPath);
    if (printed.probe->isValid() && printed.probe->pageCount() > 0) {
        printed.text = printed.probe->pageText(0).simplified();
        printed.pageMm = printed.probe->pageSizeMm(0);
    }
    return printed;
}

} // namespace

// Each test opens the shop in init and closes it in cleanup, so movements and products seeded in
// one test are not present in the next; PDFs go to the temporary directory m_out.
class TestRelEstoque : public ProductsTest
{
    Q_OBJECT

    QTemporaryDir m_out;

    // "Relatórios" › "Relatório de Estoque": the movements dataset opened if closed, then the window.
    TRelForm *openReportWindow()
    {
        if (!movements()->isOpen())
            movements()->open();
        // The window is opened through the module registry by class name and then fetched from the
        // main window by type, rather than constructed directly.
        Modules::open(QStringLiteral("TRelForm"), m_main.get());
        auto *window = m_main->window<TRelForm>();
        window->show();
        return window;
    }

    // Clicks the radio button whose text equals type exactly; if none matches, the window keeps
    // its current choice. The two date edits are found by their names: the first gives the start
    // of the period and "à" gives its end.
    void choose(TRelForm *window, const QString &type, const QDate &first, const QDate &last)
    {
        for (QRadioButton *b : window->findChildren<QRadioButton *>())
            if (b->text() == type)
                QTest::mouseClick(b, Qt::LeftButton);
        findNamed<QDateEdit>(window, QStringLiteral("Data de Entrada/Saida"))->setDate(first);
        findNamed<QDateEdit>(window, QStringLiteral("à"))->setDate(last);
    }

    // Reads the IDPRODENT key of every row the grid model holds and sorts the keys, so comparisons
    // ignore the order the database returns.
    QList<int> shownKeys(TRelForm *window)
    {
        QList<int> keys;
        for (int row = 0; row < window->grid()->model()->rowCount(); ++row)
            keys << window->grid()->datasetModel()->value(row, QStringLiteral("IDPRODENT")).toInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // Four movements: ids 1 to 3 fall on the first, middle and last day of March, and id 4 falls
    // on the first of April, just outside it; ids 1 and 4 share the same product code. A March
    // period of any type therefore gives keys {1, 2, 3}.
    void seedMarch()
    {
        m_db->addMovement(1, QStringLiteral("entrada"), QDate(2026, 3, 1), 5, QStringLiteral("0000007"),
                          QStringLiteral("PARAFUSO"), QStringLiteral("nota fiscal 12"));
        m_db->addMovement(2, QStringLiteral("saida"), QDate(2026, 3, 15), 2, QStringLiteral("0000008"),
                          QStringLiteral("ARRUELA"), QStringLiteral("Venda Nº 3"));
        m_db->addMovement(3, QStringLiteral("entrada"), QDate(2026, 3, 31), 1, QStringLiteral("0000009"),
                          QStringLiteral("FUSIVEL"));
        m_db->addMovement(4, QStringLiteral("saida"), QDate(2026, 4, 1), 7, QStringLiteral("0000007"),
                          QStringLiteral("PARAFUSO"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Window registration and the fixed clock are set once for the whole run, before any test
        // opens a window or prints.
        Registers::registerProductWindows();
        report::Report::setClock([] { return kPrintedAt; });
    }
    void init()
    {
        openShop();
        // The four header lines of config row 1 that both reports print at the top; several tests
        // look for these exact strings.
        m_db->run(QStringLiteral("update config set cab1 = 'Meridel Assistencia', cab2 = 'Rua das Flores, 10', "
                                 "cab3 = 'Santos - SP', cab4 = 'Fone 13 3222-0000' where idconfig = 1"));
    }
    void cleanup() { closeShop(); }

    // Two movements today and one yesterday: the window opens on today, so only keys 1 and 2
    // appear. Entries must be blue and exits red for both values of textColourFor's second
    // argument.
    void opensOnTodaysMovementsInTheirColours()
    {
        const QDate today = QDate::currentDate();
        m_db->addMovement(1, QStringLiteral("entrada"), today, 5, QStringLiteral("0000001"),
                          QStringLiteral("PARAFUSO"));
        m_db->addMovement(2, QStringLiteral("saida"), today, 1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"),
                          QStringLiteral("Venda Nº 9"));
        m_db->addMovement(3, QStringLiteral("entrada"), today.addDays(-1), 5, QStringLiteral("0000001"),
                          QStringLiteral("PARAFUSO"));
        TRelForm *window = openReportWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Relatório de Estoque - Entrada / Saida"));
        QStringList titles;
        for (int c = 0; c < window->grid()->model()->columnCount(); ++c)
            titles << window->grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Data Entrada / Saida", "Cod. Produto", "Descrição", "Qtde Entrada / Saida",
                                      "Fornecedor", "Observação"}));
        QCOMPARE(shownKeys(window), (QList<int>{1, 2}));
        for (int row = 0; row < 2; ++row) {
            const bool entry =
                window->grid()->datasetModel()->value(row, QStringLiteral("TIPO")).toString() == "entrada";
            const QColor expected = entry ? QColor(0, 0, 255) : QColor(255, 0, 0);
            QCOMPARE(window->grid()->textColourFor(row, false), std::optional<QColor>(expected));
            QCOMPARE(window->grid()->textColourFor(row, true), std::optional<QColor>(expected));
        }
        // The sale's observation shows in the grid.
        const int saleRow = window->grid()->datasetModel()->value(0, QStringLiteral("IDPRODENT")).toInt() == 2 ? 0 : 1;
        QCOMPARE(window->grid()->datasetModel()->plainText(saleRow, 5), QStringLiteral("Venda Nº 9"));
        // Esc does not close it.
        QTest::keyClick(window->grid(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
    }

    void staysQuickOnALargeTable()
    {
        // A database-side loop inserts 3000 entries dated today, all of which match the window's
        // opening filter.
        m_db->run(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
                                 "insert into prodent (idprodent, tipo, datacad, qtdeent) values (:i, 'entrada', "
                                 "'TODAY', 1); i = i + 1; end end"));
        TRelForm *window = openReportWindow();
        // Opening the window and filtering again must both leave the dataset only partly fetched,
        // with fewer than 3000 rows in the grid model.
        QVERIFY(!movements()->allFetched());
        QVERIFY(window->grid()->model()->rowCount() < 3000);
        clickNamed(window, QStringLiteral("Filtrar [Estoque]"));
        QVERIFY(!movements()->allFetched());
    }

    // Each row gives the radio choice, the period, the exact SQL the filter must build (dates as
    // yyyy/MM/dd in double quotes, type condition placed before the date range) and the keys shown
    // over seedMarch's data.
    void filter_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("every type, both ends included")
            << QStringLiteral("Todos") << QDate(2026, 3, 1) << QDate(2026, 3, 31)
            << QStringLiteral("select * from prodent where datacad between \"2026/03/01\" and \"2026/03/31\"")
            << QList<int>{1, 2, 3};
        // A March-to-April period takes in id 4 as well, so entries give {1, 3} and exits give {2,
        // 4}.
        QTest::newRow("entries only")
            << QStringLiteral("Entrada de Produto") << QDate(2026, 3, 1) << QDate(2026, 4, 30)
            << QStringLiteral(
                   "select * from prodent where tipo=\"entrada\" and datacad between \"2026/03/01\" and \"2026/04/30\"")
            << QList<int>{1, 3};
        QTest::newRow("exits only")
            << QStringLiteral("Saída de Produto") << QDate(2026, 3, 1) << QDate(2026, 4, 30)
            << QStringLiteral(
                   "select * from prodent where tipo=\"saida\" and datacad between \"2026/03/01\" and \"2026/04/30\"")
            << QList<int>{2, 4};
        QTest::newRow("one day") << QStringLiteral("Todos") << QDate(2026, 3, 15) << QDate(2026, 3, 15)
                                 << QStringLiteral(
                                        "select * from prodent where datacad between \"2026/03/15\" and \"2026/03/15\"")
                                 << QList<int>{2};
        // With the start after the end, the BETWEEN range matches no date, so the grid stays
        // empty.
        QTest::newRow("last day before the first")
            << QStringLiteral("Todos") << QDate(2026, 3, 31) << QDate(2026, 3, 1)
            << QStringLiteral("select * from prodent where datacad between \"2026/03/31\" and \"2026/03/01\"")
            << QList<int>{};
    }
    void filter()
    {
        QFETCH(QString, type);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, statement);
        QFETCH(QList<int>, keys);
        seedMarch();
        TRelForm *window = openReportWindow();
        choose(window, type, first, last);
        clickNamed(window, QStringLiteral("Filtrar [Estoque]"));
        // The dataset's SQL is compared as text, so any change in spacing or quoting of the
        // statement fails this row.
        QCOMPARE(movements()->sql(), statement);
        QCOMPARE(shownKeys(window), keys);
    }

    // Printed lines read, after whitespace is simplified: type, date as dd/MM/yyyy, product code,
    // product name, quantity. The April movement and both observations must not appear.
    void movementReportOfAPeriodAndType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        QTest::newRow("every type") << QStringLiteral("Todos")
                                    << QStringList{"entrada 01/03/2026 0000007 PARAFUSO 5",
                                                   "saida 15/03/2026 0000008 ARRUELA 2",
                                                   "entrada 31/03/2026 0000009 FUSIVEL 1"}
                                    << QStringList{"01/04/2026", "nota fiscal", "Venda"};
        QTest::newRow("exits") << QStringLiteral("Saída de Produto")
                               << QStringList{"saida 15/03/2026 0000008 ARRUELA 2"}
                               << QStringList{"PARAFUSO", "FUSIVEL"};
    }
    void movementReportOfAPeriodAndType()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        seedMarch();
        TRelForm *window = openReportWindow();
        // The SQL is captured before the radio and date choices change, to check later that
        // printing did not refilter the grid.
        const QString gridStatement = movements()->sql();
        // The choices need not have been filtered first.
        choose(window, type, QDate(2026, 3, 1), QDate(2026, 3, 31));
        const Printed report =
            printFrom(findNamed<QAbstractButton>(window, QStringLiteral("Imprimir")), m_out.filePath("ent.pdf"));
        QCOMPARE(report.title, QStringLiteral("Relatório de Estoque. Entrada / Saida de Produtos."));
        // Both reports print on a page 210 mm wide and 330 mm high.
        QCOMPARE(report.pageMm.toSize(), QSize(210, 330));
        for (const QString expected : {"Meridel Assistencia", "Rua das Flores, 10", "Santos - SP", "Fone 13 3222-0000",
                                       "RELATÓRIO DE ESTOQUE. ENTRADA / SAIDA DE PRODUTOS.",
                                       "Data de Entrada / Saida 01/03/2026 ao dia 31/03/2026",
                                       "Tipo Data Ent/Sai Cod. Produto Produto Quantidade", "11/12/2026 09:30:00"})
            QVERIFY2(report.text.contains(expected), qPrintable(expected + " in " + report.text));
        for (const QString &line : printed)
            QVERIFY2(report.text.contains(line), qPrintable(line + " in " + report.text));
        for (const QString &absent : notPrinted)
            QVERIFY2(!report.text.contains(absent), qPrintable(absent));
        // One filled box per printed row: three rows for every type, one for exits.
        QCOMPARE(int(report.rowFills.size()), printed.size());
        // The rows come in the database's order, one under the other, title above the headings.
        const auto title = report.probe->find(QStringLiteral("RELATÓRIO"));
        const auto titleEnd = report.probe->find(QStringLiteral("PRODUTOS."));
        const auto headings = report.probe->find(QStringLiteral("Tipo"));
        QVERIFY(!title.empty() && !titleEnd.empty() && !headings.empty());
        QVERIFY(title.front().mm.top() < headings.front().mm.top());
        // Centred on the page.
        QVERIFY(qAbs((title.front().mm.left() + titleEnd.front().mm.right()) / 2 - 105) < 2);
        // Printing moved nothing the window shows.
        QCOMPARE(movements()->sql(), gridStatement);
    }

    void reportOfADayWithoutMovements()
    {
        // No movements are seeded, so the window, filtered on today, opens empty.
        TRelForm *window = openReportWindow();
        QCOMPARE(window->grid()->model()->rowCount(), 0);
        const Printed report =
            printFrom(findNamed<QAbstractButton>(window, QStringLiteral("Imprimir")), m_out.filePath("empty.pdf"));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY(report.text.contains(QStringLiteral("Meridel Assistencia")));
        QVERIFY(report.text.contains(QStringLiteral("RELATÓRIO DE ESTOQUE. ENTRADA / SAIDA DE PRODUTOS.")));
        // The period line prints the same date, today's, at both ends.
        QVERIFY(report.text.contains(QStringLiteral("Data de Entrada / Saida %1 ao dia %1").arg(today)));
        QVERIFY(report.rowFills.empty());
        // The lowercase type word appears only on movement rows; the title spells it in capitals.
        QVERIFY(!report.text.contains(QStringLiteral("entrada")));
    }

    void currentStockReportIgnoresTheListsSearch()
    {
        // Each product's fields as the report prints them: 10 is the quantity, 12.5 the purchase
        // cost and 1234.5 the sale cost, shown as "R$ 12,50 R$ 1234,50 10", with a decimal comma
        // and no thousands separator.
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"), 10, -1, {}, 12.5, 1234.5);
        m_db->addProduct(2, QStringLiteral("0000002"), QStringLiteral("ARRUELA"), 3, -1, {}, 0.1, 0.25);
        m_db->addProduct(3, QStringLiteral("0000003"), QStringLiteral("FUSIVEL"), 0, -1, {}, 2, 3);
        TProdForm *list = productList();
        QTest::keyClicks(findNamed<QLineEdit>(list, QStringLiteral("Procurar Produto")), QStringLiteral("parafuso"));
        // The search narrows the list to PARAFUSO alone, yet the report below must still print all
        // three products.
        clickNamed(list, QStringLiteral("Procurar"));
        QCOMPARE(list->grid()->model()->rowCount(), 1);
        const QString searched = m_db->dm.ProdForneQuery->sql();

        const Printed report = printFrom(findNamed<QAbstractButton>(list, QStringLiteral("Imprimir Estoque Atual")),
                                         m_out.filePath("estoque.pdf"));
        QCOMPARE(report.title, QStringLiteral("Relatório de Estoque Atual"));
        QCOMPARE(report.pageMm.toSize(), QSize(210, 330));
        for (const QString expected : {"Meridel Assistencia", "Fone 13 3222-0000", "RELATÓRIO DE ESTOQUE ATUAL",
                                       "Cod. Produto Produto Custo de Compra Custo de Venda Quantidade",
                                       "0000001 PARAFUSO R$ 12,50 R$ 1234,50 10", "0000002 ARRUELA R$ 0,10 R$ 0,25 3",
                                       "0000003 FUSIVEL R$ 2,00 R$ 3,00 0"})
            QVERIFY2(report.text.contains(expected), qPrintable(expected + " in " + report.text));
        // The date of printing stands under the title, where the other report has its period.
        const auto title = report.probe->find(QStringLiteral("ATUAL"));
        const auto date = report.probe->find(QStringLiteral("11/12/2026"));
        QVERIFY(!title.empty() && !date.empty());
        // The date must lie below the title and above the "Custo" headings.
        QVERIFY(date.front().mm.top() > title.front().mm.top());
        QVERIFY(date.front().mm.top() < report.probe->find(QStringLiteral("Custo")).front().mm.top());
        // Printing the report must leave the list's query text and its single row unchanged.
        QCOMPARE(m_db->dm.ProdForneQuery->sql(), searched);
        QCOMPARE(list->grid()->model()->rowCount(), 1);
    }

    // Header lines as long as the settings allow (100 characters) stay on
    // their line within the right margin, printed smaller, never cut short
    // of their start, and the title and headings below them stay in place.
    void longHeaderLinesStayWithinTheMargin()
    {
        // Repeats the words until the text reaches at least 100 characters, then cuts it to
        // exactly 100.
        const auto filled = [](const QString &words) {
            QString text;
            while (text.size() < 100)
                text += words;
            return text.left(100);
        };
        m_db->run(
            QStringLiteral("update config set cab1 = '%1', cab2 = '%2', cab3 = '%3', cab4 = '%4' where idconfig = 1")
                .arg(filled(QStringLiteral("MERIDEL ASSISTENCIA TECNICA WWW ")),
                     filled(QStringLiteral("Rua Marechal Deodoro da Fonseca, 1234 - ")),
                     filled(QStringLiteral("Bairro Vila Mathias - CEP 11015-000 - ")),
                     filled(QStringLiteral("Fone (13) 3222-0000 - CNPJ 12.345.678/0001-90 "))));
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"));
        TProdForm *list = productList();
        const Printed report = printFrom(findNamed<QAbstractButton>(list, QStringLiteral("Imprimir Estoque Atual")),
                                         m_out.filePath("cabecalho.pdf"));
        // Long headers must not push the one product row onto a second page.
        QCOMPARE(report.probe->pageCount(), 1);
        // Every word must lie between the 10 mm and 200 mm margins, with 0.3 mm allowed for
        // measurement.
        for (const PdfWord &w : report.probe->words())
            QVERIFY2(w.mm.left() >= 10 - 0.3 && w.mm.right() <= 200 + 0.3, qPrintable(w.text));
        // The first word of each header line must still be printed, so no line may lose its start.
        for (const char *start : {"MERIDEL", "Marechal", "Mathias", "3222-0000"})
            QVERIFY2(!report.probe->find(QString::fromUtf8(start)).empty(), start);
        // The shop's name is printed smaller than its 16 points (measured
        // against the title's 11), the lines one under the other above the title.
        const QRectF shop = report.probe->find(QStringLiteral("MERIDEL")).front().mm;
        const QRectF street = report.probe->find(QStringLiteral("Rua")).front().mm;
        const QRectF phone = report.probe->find(QStringLiteral("Fone")).front().mm;
        const QRectF title = report.probe->find(QStringLiteral("ATUAL")).front().mm;
        // At full size the 16-point shop line would be about 16/11 times the height of the
        // 11-point title; with a title 4 mm high the limit is 4 × 16 / 11 × 0.9 ≈ 5.24 mm, so the
        // line must really be shrunk.
        QVERIFY2(shop.height() < title.height() * 16 / 11 * 0.9,
                 qPrintable(QStringLiteral("%1 %2").arg(shop.height()).arg(title.height())));
        QVERIFY(shop.top() < street.top() && street.top() < phone.top());
        // The header lines keep their order and all of them end above the title.
        QVERIFY(phone.bottom() < title.top());
        QVERIFY(report.text.contains(QStringLiteral("0000001 PARAFUSO")));
    }

    // The switch starts white and is never reset: a print of three rows
    // leaves it on silver, so the next print starts with a silver line.
    void shadingGoesOnFromPrintToPrint()
    {
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("A"));
        m_db->addProduct(2, QStringLiteral("0000002"), QStringLiteral("B"));
        m_db->addProduct(3, QStringLiteral("0000003"), QStringLiteral("C"));
        TProdForm *list = productList();
        auto *button = findNamed<QAbstractButton>(list, QStringLiteral("Imprimir Estoque Atual"));
        // The shading colours the row boxes must use: white and silver.
        const QColor white(255, 255, 255), silver(192, 192, 192);
        const Printed first = printFrom(button, m_out.filePath("s1.pdf"));
        // Three rows alternate white, silver, white, which leaves the switch on silver for the
        // next print.
        QCOMPARE(first.rowFills, (std::vector<QColor>{white, silver, white}));
        const Printed second = printFrom(button, m_out.filePath("s2.pdf"));
        // The same button pressed again begins with silver, since nothing resets the switch
        // between prints.
        QCOMPARE(second.rowFills, (std::vector<QColor>{silver, white, silver}));
        // Each report has its own switch.
        m_db->addMovement(1, QStringLiteral("entrada"), QDate::currentDate(), 1, QStringLiteral("0000001"),
                          QStringLiteral("A"));
        TRelForm *window = openReportWindow();
        const Printed movementsReport =
            printFrom(findNamed<QAbstractButton>(window, QStringLiteral("Imprimir")), m_out.filePath("s3.pdf"));
        // The movement report starts on white even after the current-stock report has printed
        // twice.
        QCOMPARE(movementsReport.rowFills, (std::vector<QColor>{white}));
    }
};

// Creates the application object the test windows need and runs every private slot in declaration
// order.
QTEST_MAIN(TestRelEstoque)
#include "tst_relestoque.moc"
