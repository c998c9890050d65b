// A report's own queries on the one connection: reloaded with a statement
// for each print, read-only, their values printed with the report's masks.

#include "dm.h"
#include "pageddocument.h"
#include "pageprobe.h"
#include "pdfprobe.h"
#include "queryrowsource.h"
#include "renderer.h"
#include "report.h"
#include "testdatabase.h"

#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;
using PageProbe::imageOf;
using PageProbe::textsOf;

class TestReportQuery : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_tdb;
    std::unique_ptr<TDM> m_dm;
    QObject m_owner;

private slots:
    void initTestCase()
    {
        // Fixes the default locale so the run doesn't depend on the machine's settings; the
        // expected values below still use comma decimals ("1234,50"), which the report's masks
        // produce with this default in place.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_tdb = std::make_unique<TestDatabase>();
        QVERIFY(m_tdb->isValid());
        m_dm = std::make_unique<TDM>();
        m_dm->connect(m_tdb->path());
        fb::Connection &db = m_dm->Database();
        // Gives config row 1 a header text with accented letters; the first print must give it
        // back as the three words "Eletrônica", "São", "Jorge" at 10 + 1.9 mm.
        db.execute(QStringLiteral("update config set cab1 = \"Eletrônica São Jorge\" where idconfig = 1"));
        // Two accounts with different situacao values; only account 2 is "Paga", which the second
        // reload in the first test filters on.
        db.execute(QStringLiteral("insert into contaspagar (idconta, nomeconta, ndoc, datavencto, valor, situacao) "
                                  "values (1, \"Aluguel\", \"A-1\", \"2026/03/05\", 1234.5, \"em Aberto\")"));
        db.execute(QStringLiteral("insert into contaspagar (idconta, nomeconta, ndoc, datavencto, valor, situacao) "
                                  "values (2, \"Energia\", \"E-7\", \"2026/03/20\", 87.25, \"Paga\")"));
        // Commits the rows so the queries reloaded in the tests read them.
        m_dm->commitRetaining();
    }
    void cleanupTestCase()
    {
        m_dm.reset();
        m_tdb.reset();
    }

    // The same Report object is prepared three times, each time after reloads, so every print
    // reads the queries' current rows rather than rows captured when the bands were built.
    void printsWhatItsQueriesReadEachTime()
    {
        // Two separate scratch queries: settings feeds the header field, while accounts is also
        // the detail band's source, so the band repeats once per account row.
        QueryRowSource settings(m_dm->createScratchQuery(&m_owner));
        QueryRowSource accounts(m_dm->createScratchQuery(&m_owner));
        Report payables(QStringLiteral("Relatório de Contas a Pagar"));
        payables.setFormat(Formats::a4Plus());
        Band &header = payables.addBand(BandKind::Header, 20);
        header.addField(2.1, 1.9, &settings, QStringLiteral("CAB1")).setFont(arial(18, true));
        Band &row = payables.addBand(BandKind::Detail, 5);
        row.setSource(&accounts);
        row.addFieldBox(2.1, 0, 61.6, 5, &accounts, QStringLiteral("NOMECONTA"));
        // The date mask turns the stored 2026/03/05 into "05/03/2026".
        row.addField(118.0, 0, &accounts, QStringLiteral("DATAVENCTO"), QStringLiteral("dd/mm/yyyy"));
        // This mask prints 1234.5 as "R$ 1234,50", which the probe reads as the two words "R$" and
        // "1234,50".
        row.addField(143.4, 0, &accounts, QStringLiteral("VALOR"), QStringLiteral("R$ 0.00"));

        // The static directory and counter are shared by every call, so each print writes a new
        // file (contas1.pdf, contas2.pdf, ...) and calls prepare() again; qFatal ends the whole
        // run if writing fails.
        const auto print = [&] {
            static QTemporaryDir dir;
            static int n = 0;
            const QString path = dir.filePath(QStringLiteral("contas%1.pdf").arg(++n));
            if (!Renderer::writePdf(payables.prepare(), path))
                qFatal("the PDF could not be written");
            return PdfProbe(path);
        };

        settings.reload(QStringLiteral("select * from config where idconfig = 1"));
        accounts.reload(QStringLiteral("select * from contaspagar order by idconta"));
        QCOMPARE(accounts.rowCount(), 2);
        PdfProbe all = print();
        // Page margin 10 mm plus the 20 mm header band: the first detail row sits at 30 mm and the
        // second at 35 mm, because the detail band is 5 mm high.
        const double firstRow = 10 + 20;
        QCOMPARE(all.line(0, firstRow), QStringList({"Aluguel", "05/03/2026", "R$", "1234,50"}));
        QCOMPARE(all.line(0, firstRow + 5), QStringList({"Energia", "20/03/2026", "R$", "87,25"}));
        QCOMPARE(all.line(0, 10 + 1.9), QStringList({"Eletrônica", "São", "Jorge"}));
        // 1234.5 + 87.25 = 1321.75, read from the reloaded query, not from the PDF.
        QCOMPARE(sum(accounts, QStringLiteral("VALOR")), 1234.5 + 87.25);

        // the next print reloads with its own statement and sees the database as it is now
        m_dm->Database().execute(QStringLiteral("update contaspagar set valor = 99 where idconta = 2"));
        // The update must be committed before the reload or the new statement would not see valor
        // 99.
        m_dm->commitRetaining();
        // Only account 2 is "Paga", so it alone prints, now on the first detail line with 99 shown
        // as "99,00".
        accounts.reload(QStringLiteral("select * from contaspagar where situacao = \"Paga\""));
        PdfProbe paid = print();
        QCOMPARE(paid.line(0, firstRow), QStringList({"Energia", "20/03/2026", "R$", "99,00"}));
        QVERIFY(paid.find(QStringLiteral("Aluguel")).empty());

        // a statement that finds nothing prints no rows, and an empty settings row empty header lines
        accounts.reload(QStringLiteral("select * from contaspagar where idconta = 0"));
        settings.reload(QStringLiteral("select * from config where idconfig = 2"));
        QCOMPARE(accounts.rowCount(), 0);
        // A query with no rows sums to 0.0.
        QCOMPARE(sum(accounts, QStringLiteral("VALOR")), 0.0);
        PdfProbe none = print();
        // No words on the page at all: no detail rows, and the header field prints nothing either.
        QVERIFY(none.words().empty());
    }

    // A long list read from the database, shown the way the preview shows
    // it: each page laid out again from where it begins reads the query's
    // cached rows again and draws what the whole layout drew, the shaded
    // rows and the total line after the last row included.
    void longListLaidOutAgainPageByPage()
    {
        fb::Connection &db = m_dm->Database();
        // Inserts ids 100 to 399 (300 rows) with valor 10 + id and due date 2026-01-01 + id mod
        // 90; for id 399 that is 39 days, 09/02/2026, and valor 409.
        db.execute(QStringLiteral(
            "execute block as declare i integer = 100; begin while (i < 400) do begin "
            "insert into contaspagar (idconta, nomeconta, ndoc, datavencto, valor, situacao) values "
            "(:i, 'Fornecedor ' || :i, 'NF-' || :i, cast('2026-01-01' as date) + mod(:i, 90), 10 + :i, 'em Aberto'); "
            "i = i + 1; end end"));
        m_dm->commitRetaining();

        QueryRowSource accounts(m_dm->createScratchQuery(&m_owner));
        // Shared by every detail row; it is checked after the full layout and again after
        // PagedDocument is built, and both times must end in its starting state.
        ShadingSwitch shading;
        Report payables(QStringLiteral("Relatório de Contas a Pagar"));
        payables.setFormat(Formats::a4Plus());
        payables.addBand(BandKind::Header, 20).addText(0, 5, QStringLiteral("CONTAS A PAGAR"));
        Band &row = payables.addBand(BandKind::Detail, 5);
        row.setSource(&accounts);
        row.setShading(&shading);
        row.addFieldBox(2.1, 0, 61.6, 5, &accounts, QStringLiteral("NOMECONTA"));
        row.addField(118.0, 0, &accounts, QStringLiteral("DATAVENCTO"), QStringLiteral("dd/mm/yyyy"));
        row.addField(186, 0, &accounts, QStringLiteral("VALOR"), QStringLiteral("R$ #,##0.00")).rightAligned();
        Band &footer = payables.addBand(BandKind::Footer, 10);
        // Starts empty; its text is set only after the reload, when the query's total is known.
        TextItem &total = footer.addText(186, 2, {}).rightAligned();

        // The bound 100 leaves out accounts 1 and 2 from the first test, so exactly the 300
        // inserted rows are read.
        accounts.reload(QStringLiteral("select * from contaspagar where idconta >= ? order by idconta"), {100});
        QCOMPARE(accounts.rowCount(), 300);
        // Sum of 10 + i for i = 100..399: 3000 + 74850 = 77850, printed on the last page as "Total
        // 77.850,00".
        total.setText(QStringLiteral("Total ") + accounts.total(QStringLiteral("VALOR")).toString());

        // 56 + 62 × 3 = 242 rows fill four pages, and the remaining 58 go on a fifth.
        const Document whole = payables.prepare(); // 56 rows on the first page, 62 on the next
        QCOMPARE(whole.pages.size(), size_t(5));
        QVERIFY(!shading.isSilver()); // 300 rows: back where it started, for the paged layout too
        PagedDocument paged(payables);
        QCOMPARE(paged.pageCount(), 5);
        QVERIFY(!shading.isSilver());
        // Pages are requested out of order, so each one has to be laid out from its own start, not
        // carried on from the page asked for before.
        for (int page : {4, 0, 2, 3, 1}) {
            QCOMPARE(textsOf(paged.page(page)), textsOf(whole.pages[size_t(page)]));
            // Compares the rendered pixels, not only the texts, so shading and positions must
            // match the whole layout too.
            QVERIFY2(imageOf(paged.page(page), whole.format) == imageOf(whole.pages[size_t(page)], whole.format),
                     qPrintable(QStringLiteral("page %1").arg(page + 1)));
        }
        const QStringList last = textsOf(paged.page(4));
        // The last page ends with the last row, "Fornecedor 399", and then the footer total.
        QCOMPARE(last.mid(last.size() - 4),
                 QStringList({"Fornecedor 399", "09/02/2026", "R$ 409,00", "Total 77.850,00"}));
        QCOMPARE(textsOf(paged.page(0)).mid(0, 2), QStringList({"CONTAS A PAGAR", "Fornecedor 100"}));
        // The paged document holds at most kKeptPages laid-out pages, even after all five pages
        // were asked for.
        QVERIFY(paged.keptPages() <= PagedDocument::kKeptPages);
    }
};

// Q_OBJECT is declared in this .cpp file, so the generated .moc file has to be included at its
// end.
QTEST_MAIN(TestReportQuery)
#include "tst_reportquery.moc"
