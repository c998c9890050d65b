// The sale receipt and the sales report, read back from their PDF: the sale
// with its items and amounts in the shop's masks, the receipt's footer at the
// foot of its small page, pages continued when the items do not fit, and the
// report of a search with its day and its total.

#include "dm.h"
#include "messages.h"
#include "pdfprobe.h"
#include "preview.h"
#include "relcompvenda.h"
#include "relvendas.h"
#include "renderer.h"
#include "salereceipt.h"
#include "salesdata.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixed print moment handed to the report clock in initTestCase, so the timestamp in every footer
// is the constant the expectations spell out.
const QDateTime kPrintedAt(QDate(2026, 12, 11), QTime(9, 30, 0));
// The day all seeded sales fall on, except sale 4 in seedSales, which is one day later; the day
// filters use it.
const QDate kMarch5(2009, 3, 5);

// One rendered PDF kept open: probe answers the page-size and position queries, and text joins
// every page's simplified text with a space so a phrase can be searched in the whole document.
struct Printed {
    std::unique_ptr<PdfProbe> probe;
    QString text; // every page, simplified
    int pages = 0;
    // Page numbers count from zero, as in PdfProbe; used where a check must tie text to one page.
    QString pageText(int page) const { return probe->pageText(page).simplified(); }
};

} // namespace

// Prints sale receipts and sales reports into PDFs and checks the page count, page size, text and
// placement read back from them.
class TestVendasImpressos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    // Rebuilt with m_db before each test, so rows seeded in one test never reach the next.
    std::unique_ptr<SalesData> m_data;
    // Holds every PDF this test object writes; the folder goes away with the object.
    QTemporaryDir m_out;
    // Gives each print its own file name, so a new print never overwrites a PDF an earlier Printed
    // may still hold open.
    int m_prints = 0;

    // Renders the document to a new PDF, then loads it back and gathers the text of each page.
    Printed read(const report::Document &document)
    {
        const QString pdf = m_out.filePath(QStringLiteral("impresso%1.pdf").arg(++m_prints));
        // QVERIFY returns from its function without a value, which read cannot do, so it sits in a
        // void lambda; on failure the test is marked failed, but read still goes on to open the
        // file.
        [&] { QVERIFY(report::Renderer::writePdf(document, pdf)); }();
        Printed printed;
        printed.probe = std::make_unique<PdfProbe>(pdf);
        printed.pages = printed.probe->pageCount();
        for (int p = 0; p < printed.pages; ++p)
            printed.text += printed.probe->pageText(p).simplified() + u' ';
        return printed;
    }

    // receipt prints the sale with the given number through the receipt form bound to the test
    // database; salesReport prints whatever the filter selects.
    Printed receipt(int sale) { return read(TRelCompVendaForm::of(m_db->dm).prepare(sale)); }
    Printed salesReport(const Sales::ListFilter &filter) { return read(TRelVendasForm::of(m_db->dm).prepare(filter)); }

    // Each expected piece must be a substring of text; a failure shows the missing piece followed
    // by the whole text.
    static void expectAll(const QString &text, const QStringList &expected)
    {
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" in ") + text));
    }

    // A sale of MARIA SILVA on 5 March 2009: 2,5 × R$ 1.234,50 and 3 × R$ 10,00, R$ 5,00 off.
    void seedSale()
    {
        // Product codes print padded to seven digits on the receipt, as 0000001.
        m_data->addProduct(1, QStringLiteral("PARAFUSO SEXTAVADO"), 10);
        m_data->addProduct(2, QStringLiteral("PORCA"), 10);
        // The stored total is the items less the discount: 2.5 × 1234.50 = 3086.25, plus 3 × 10 =
        // 30, gives 3116.25, less 5 gives 3111.25.
        m_data->addSale(7, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kMarch5, 3111.25, 5,
                        QStringLiteral("Cheque"));
        m_data->addItem(7, 1, QStringLiteral("PARAFUSO SEXTAVADO"), 1234.5, 2.5);
        m_data->addItem(7, 2, QStringLiteral("PORCA"), 10, 3);
    }

    void seedSales()
    {
        // The first three sales share the day. Sale 3's seller contains the letters of "silva" but
        // its client does not, which salesReportWithoutADay relies on.
        m_data->addSale(1, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kMarch5, 1234.5);
        m_data->addSale(2, QStringLiteral("Silvana Costa"), QStringLiteral("PEDRO"), kMarch5, 100);
        m_data->addSale(3, QStringLiteral("ANTONIO"), QStringLiteral("SILVANO"), kMarch5, 20.25);
        m_data->addSale(4, QStringLiteral("MARIA SILVA"), QStringLiteral("JOAO"), kMarch5.addDays(1), 2000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set once for the whole run, before any print.
        report::Report::setClock([] { return kPrintedAt; });
    }
    void init()
    {
        m_db = std::make_unique<ConnectedDatabase>();
        m_data = std::make_unique<SalesData>(SalesData{*m_db});
        // The four header lines the printed documents show under the title; only config row 1 is
        // updated.
        m_db->run(QStringLiteral("update config set cab1 = 'Meridel Assistencia', cab2 = 'Rua das Flores, 10', "
                                 "cab3 = 'Santos - SP', cab4 = 'Fone 13 3222-0000' where idconfig = 1"));
    }
    void cleanup()
    {
        // m_data was built from *m_db, so it is released first.
        m_data.reset();
        m_db.reset();
    }

    void receiptOfASale()
    {
        seedSale();
        const Printed printed = receipt(7);
        QCOMPARE(printed.pages, 1);
        // The receipt's small page, 180 by 130 mm.
        QCOMPARE(printed.probe->pageSizeMm(0).toSize(), QSize(180, 130));
        expectAll(printed.text,
                  {"COMPROVANTE DE VENDA", "Meridel Assistencia", "Rua das Flores, 10", "Santos - SP",
                   "Fone 13 3222-0000", "Nº da Venda: 7", "Data da Venda: 05/03/2009", "Forma de Pagamento: Cheque",
                   "Nome do Cliente: MARIA SILVA", "Vendedor: JOAO",
                   "Cod. Produto Descrição Valor Quantidade Valor Total",
                   "0000001 PARAFUSO SEXTAVADO R$ 1.234,50 2,5 R$ 3.086,25", "0000002 PORCA R$ 10,00 3 R$ 30,00",
                   "11/12/2026 09:30:00 Valor Total: R$ 3.111,25 Desconto: R$ 5,00"});
        // The footer stands at the foot of the page, above the 10 mm margin.
        const auto footer = printed.probe->find(QStringLiteral("Desconto:"));
        // Exactly one footer, so it is not repeated on any page.
        QCOMPARE(int(footer.size()), 1);
        // A 130 mm page with a 10 mm margin puts the printable foot at 120 mm; the footer's bottom
        // must fall in the 8 mm above it, so the footer stands at the foot and not right after the
        // items.
        QVERIFY2(footer.front().mm.bottom() > 112 && footer.front().mm.bottom() < 120,
                 qPrintable(QString::number(footer.front().mm.bottom())));
        // The title centred over the printable width.
        const auto title = printed.probe->find(QStringLiteral("COMPROVANTE"));
        const auto titleEnd = printed.probe->find(QStringLiteral("VENDA"));
        QVERIFY(!title.empty() && !titleEnd.empty());
        // The midpoint from the left of the first word to the right of the last must lie within 2
        // mm of 90 mm, half the 180 mm page width.
        QVERIFY(qAbs((title.front().mm.left() + titleEnd.front().mm.right()) / 2 - 90) < 2);
    }

    void receiptAmounts_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("footer");
        QTest::newRow("discount of 5,00 on 105,00") << 105.0 << 1.0 << 5.0 << QStringLiteral("R$ 105,00 1 R$ 105,00")
                                                    << QStringLiteral("Valor Total: R$ 100,00 Desconto: R$ 5,00");
        // The price prints rounded to two places and the quantity without trailing zeros; the line
        // total of 1.5 units prints as 0,50.
        QTest::newRow("half a unit") << 0.3333 << 1.5 << 0.0 << QStringLiteral("R$ 0,33 1,5 R$ 0,50")
                                     << QStringLiteral("Valor Total: R$ 0,50 Desconto: R$ 0,00");
        QTest::newRow("thousands") << 12345.6 << 100.0 << 1000.0 << QStringLiteral("R$ 12.345,60 100 R$ 1.234.560,00")
                                   << QStringLiteral("Valor Total: R$ 1.233.560,00 Desconto: R$ 1.000,00");
    }
    void receiptAmounts()
    {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(double, discount);
        // The sale's total is worked out with Money, as the receipt's line is, so the footer
        // agrees with the line; in the thousands row 12345.60 × 100 = 1234560.00, less 1000.00
        // gives 1233560.00, printed with dots between thousands.
        const double items = Money::fromDouble(price).times(Money::fromDouble(quantity)).toDouble();
        m_data->addSale(1, QStringLiteral("JOSE"), QStringLiteral("ANA"), kMarch5, items - discount, discount);
        m_data->addItem(1, 1, QStringLiteral("CABO"), price, quantity);
        const Printed printed = receipt(1);
        QFETCH(QString, line);
        QFETCH(QString, footer);
        expectAll(printed.text, {QStringLiteral("0000001 CABO ") + line, footer});
    }

    // A sale without items still prints its header and its footer.
    void receiptWithoutItems()
    {
        // No items are added and the discount is left out, so both footer amounts print as zero.
        m_data->addSale(3, QStringLiteral("JOSE"), QStringLiteral("ANA"), kMarch5, 0);
        const Printed printed = receipt(3);
        QCOMPARE(printed.pages, 1);
        expectAll(printed.text, {"COMPROVANTE DE VENDA", "Nº da Venda: 3", "Cod. Produto Descrição Valor",
                                 "Valor Total: R$ 0,00 Desconto: R$ 0,00"});
    }

    // Items beyond the page go on to the next ones: the header once, the
    // footer after the last item, every item printed once.
    void receiptOverSeveralPages()
    {
        // Forty items at price 1 and quantity 1, total 40. Each name ends in X so that searching
        // ITEM1X does not also match ITEM10X to ITEM19X, and each find counts one item.
        m_data->addSale(9, QStringLiteral("JOSE"), QStringLiteral("ANA"), kMarch5, 40);
        for (int i = 1; i <= 40; ++i)
            m_data->addItem(9, i, QStringLiteral("ITEM%1X").arg(i), 1, 1);
        const Printed printed = receipt(9);
        // Forty items do not fit in two of the small pages.
        QVERIFY2(printed.pages >= 3, qPrintable(QString::number(printed.pages)));
        QCOMPARE(int(printed.probe->find(QStringLiteral("COMPROVANTE")).size()), 1);
        QVERIFY(printed.pageText(0).contains(QStringLiteral("COMPROVANTE DE VENDA")));
        const auto footer = printed.probe->find(QStringLiteral("Desconto:"));
        QCOMPARE(int(footer.size()), 1);
        // Pages count from zero, so this is the last page.
        QCOMPARE(footer.front().page, printed.pages - 1);
        for (int i = 1; i <= 40; ++i)
            QCOMPARE(int(printed.probe->find(QStringLiteral("ITEM%1X").arg(i)).size()), 1);
    }

    // The receipt as the windows ask for it: in the preview, titled.
    void receiptInThePreview()
    {
        seedSale();
        Messages::Script script;
        QString title;
        QStringList texts;
        // The script runs this lambda on the modal dialog instead of letting it block the test.
        script.onModal([&](QDialog *dialog) {
            auto *preview = qobject_cast<report::PreviewDialog *>(dialog);
            QVERIFY(preview);
            title = preview->windowTitle();
            const QString pdf = m_out.filePath(QStringLiteral("preview.pdf"));
            // The previewed document is rendered like any other print, so its first page can be
            // read.
            QVERIFY(report::Renderer::writePdf(preview->document(), pdf));
            texts << PdfProbe(pdf).pageText(0).simplified();
        });
        // No parent window; it returns once the intercepted dialog is done.
        SaleReceipt::preview(nullptr, 7);
        QCOMPARE(title, QStringLiteral("Comprovante de Venda"));
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.front().contains(QStringLiteral("Nome do Cliente: MARIA SILVA")), qPrintable(texts.front()));
        // No message box was shown along the way.
        QVERIFY(script.texts().isEmpty());
    }

    void salesReportOfADay()
    {
        seedSales();
        Sales::ListFilter filter;
        // Setting only day filters by it; byDay is left as it starts, and salesReportWithoutADay
        // turns it off.
        filter.day = kMarch5;
        const Printed printed = salesReport(filter);
        QCOMPARE(printed.pages, 1);
        // The report's page is 210 by 330 mm.
        QCOMPARE(printed.probe->pageSizeMm(0).toSize(), QSize(210, 330));
        // The rows print amounts without a thousands separator (1234,50) while the total has one
        // (1.354,75 = 1234.50 + 100 + 20.25).
        expectAll(printed.text,
                  {"Meridel Assistencia", "Fone 13 3222-0000", "RELATÓRIO DE VENDAS", "Data da venda: 05/03/2009",
                   "Cod. Venda Data da venda Nome do Cliente Vendedor Valor", "3 05/03/2009 ANTONIO SILVANO R$ 20,25",
                   "1 05/03/2009 MARIA SILVA JOAO R$ 1234,50", "2 05/03/2009 Silvana Costa PEDRO R$ 100,00",
                   "11/12/2026 09:30:00 Valor Total: R$ 1.354,75"});
        // Ordered by client.
        QVERIFY(printed.text.indexOf(QStringLiteral("ANTONIO")) < printed.text.indexOf(QStringLiteral("MARIA")));
        QVERIFY(printed.text.indexOf(QStringLiteral("MARIA")) < printed.text.indexOf(QStringLiteral("Silvana")));
        // Sale 4, on the next day, is left out.
        QVERIFY(!printed.text.contains(QStringLiteral("2000")));
    }

    // Without the day there is no date line, even after a print that had one.
    void salesReportWithoutADay()
    {
        seedSales();
        Sales::ListFilter filter;
        filter.day = kMarch5;
        QVERIFY(salesReport(filter).text.contains(QStringLiteral("Data da venda: 05/03/2009")));
        // A second print from the same filter, now without the day: the first print's date line
        // must not stay on it.
        filter.byDay = false;
        filter.typed = QStringLiteral("silva");
        const Printed printed = salesReport(filter);
        QVERIFY2(!printed.text.contains(QStringLiteral("Data da venda:")), qPrintable(printed.text));
        // The lower-case search matches clients in either case; sale 3, whose only match is its
        // seller, is left out. Total 1234.50 + 100 + 2000 = 3334.50.
        expectAll(printed.text,
                  {"4 06/03/2009 MARIA SILVA JOAO R$ 2000,00", "Silvana Costa", "Valor Total: R$ 3.334,50"});
        QVERIFY(!printed.text.contains(QStringLiteral("ANTONIO")));
    }

    void salesReportOfNothing()
    {
        Sales::ListFilter filter;
        filter.day = kMarch5;
        // Nothing is seeded: still one page with the title, the date line and a zero total.
        const Printed printed = salesReport(filter);
        QCOMPARE(printed.pages, 1);
        expectAll(printed.text, {"RELATÓRIO DE VENDAS", "Data da venda: 05/03/2009", "Valor Total: R$ 0,00"});
    }

    // TAVREL_SALES_PNG_DIR=docs writes the first page of a receipt and of a
    // sales report there (recibo-venda.png, relatorio-vendas.png).
    void writesTheDocumentationPictures()
    {
        // An unset or empty variable skips the test.
        const QString folder = qEnvironmentVariable("TAVREL_SALES_PNG_DIR");
        if (folder.isEmpty())
            QSKIP("TAVREL_SALES_PNG_DIR not set");
        seedSale();
        seedSales();
        // Page 0 of each document is rendered and saved; a failed save fails the test.
        const QImage receiptPage = report::Renderer::pageImage(TRelCompVendaForm::of(m_db->dm).prepare(7), 0, 110);
        QVERIFY(receiptPage.save(QDir(folder).filePath(QStringLiteral("recibo-venda.png"))));
        Sales::ListFilter filter;
        filter.day = kMarch5;
        const QImage reportPage = report::Renderer::pageImage(TRelVendasForm::of(m_db->dm).prepare(filter), 0, 110);
        QVERIFY(reportPage.save(QDir(folder).filePath(QStringLiteral("relatorio-vendas.png"))));
    }
};

QTEST_MAIN(TestVendasImpressos)
#include "tst_vendasimpressos.moc"
