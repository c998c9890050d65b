// The payables report printed from the list: the listed accounts with the
// range of due dates and their total, read back from its PDF; the range line
// hidden when the list has no due dates, even after a print that had one;
// the white/silver rows going on from one print to the next.

#include "contasfixture.h"
#include "dbgrid.h"
#include "pdfprobe.h"
#include "preview.h"
#include "relcont.h"
#include "renderer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Installed as the report clock in initTestCase(), so every print stamps "11/12/2026 09:30:00" and
// the footer can be compared as text.
const QDateTime kPrintedAt(QDate(2026, 12, 11), QTime(9, 30, 0));

// Everything one print produced. The probe is kept so that tests can ask where words sit on the
// page, beyond the flattened text of page 0.
struct Printed {
    QString title;
    QString text;
    QSizeF pageMm;
    std::vector<QColor> rowFills;
    std::unique_ptr<PdfProbe> probe;
};

// The handler catches the preview dialog that "Imprimir Tabela" opens modally, writes its document
// to pdfPath and collects every box with a valid fill (one per shaded row). The PDF is then read
// back.
Printed printFrom(TFinForm *list, const QString &pdfPath)
{
    Printed printed;
    Messages::Script script;
    script.onModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<report::PreviewDialog *>(dialog);
        QVERIFY(preview);
        printed.title = preview->windowTitle();
        QVERIFY(report::Renderer::writePdf(preview->document(), pdfPath));
        // Only boxes with a valid fill count. The shaded rows are counted this way, so 2 printed
        // accounts give 2 fills.
        for (const report::Page &page : preview->document().pages)
            for (const report::Element &element : page.elements)
                if (const auto *box = std::get_if<report::BoxElement>(&element); box && box->fill.isValid())
                    printed.rowFills.push_back(box->fill);
    });
    click(list, QStringLiteral("Imprimir Tabela"));
    // QVERIFY returns with no value, which cannot compile in a function returning Printed. The
    // immediately invoked lambda records the failure and lets printFrom still return. Any message
    // box shown during the print fails the test, and its texts are joined with '|'.
    [&] { QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'|'))); }();
    printed.probe = std::make_unique<PdfProbe>(pdfPath);
    // If the PDF is invalid or has no pages, text and pageMm stay empty, so the caller's
    // comparisons fail rather than crash.
    if (printed.probe->isValid() && printed.probe->pageCount() > 0) {
        printed.text = printed.probe->pageText(0).simplified();
        printed.pageMm = printed.probe->pageSizeMm(0);
    }
    return printed;
}

void chooseFilter(TFinForm *list, const QString &status, bool byDueDate, const QDate &first = {},
                  const QDate &last = {})
{
    // Every radio button whose label equals status is clicked. A status with no matching button
    // leaves the current choice as it is.
    for (QRadioButton *b : list->findChildren<QRadioButton *>())
        if (b->text() == status)
            QTest::mouseClick(b, Qt::LeftButton);
    auto *box = findNamed<QCheckBox>(list, QStringLiteral("por vencimento"));
    // A click toggles the box, so it is clicked only when its state differs from byDueDate. The
    // click lands near the left edge at half height.
    if (box->isChecked() != byDueDate)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    // The dates are set only when filtering by due date. The default empty dates are never
    // written.
    if (byDueDate) {
        findNamed<QDateEdit>(list, QStringLiteral("por vencimento"))->setDate(first);
        findNamed<QDateEdit>(list, QStringLiteral("à"))->setDate(last);
    }
}

} // namespace

class TestContasRelatorio : public PayablesTest
{
    Q_OBJECT

    QTemporaryDir m_out;
    int m_prints = 0;

    // The pre-increment makes the first file contas1.pdf, and each print in a test gets its own
    // file.
    QString nextPdf() { return m_out.filePath(QStringLiteral("contas%1.pdf").arg(++m_prints)); }

    // Five accounts: open on 5 March (1500) and on 31 March at 15:30 (120.50), settled (87.25),
    // with no status (10), and open on 1 April (45). All together they sum to 1762.75.
    void seedMarch()
    {
        m_db->addAccount(1, QStringLiteral("ALUGUEL"), 1500, QStringLiteral("em Aberto"), day(2026, 3, 5), {},
                         QStringLiteral("REC-1"));
        m_db->addAccount(2, QStringLiteral("ENERGIA"), 87.25, QStringLiteral("Quitado"), day(2026, 3, 10),
                         day(2026, 3, 9), QStringLiteral("E-7"));
        m_db->addAccount(3, QStringLiteral("SEM SITUACAO"), 10, QString(), day(2026, 3, 20));
        m_db->addAccount(4, QStringLiteral("TELEFONE"), 120.5, QStringLiteral("em Aberto"), day(2026, 3, 31, 15, 30),
                         {}, QStringLiteral("T-31"));
        m_db->addAccount(5, QStringLiteral("AGUA"), 45, QStringLiteral("em Aberto"), day(2026, 4, 1));
    }

    // The amounts printed in the rows ("R$ 1500,00"), added up.
    static double printedRowsSum(const PdfProbe &probe, const QStringList &names)
    {
        // For each name, the first matching word gives a page and a top. The token after "R$" on
        // that line is parsed with the Brazilian locale, so "1500,00" adds 1500. A name that is
        // not found adds nothing, so a missing row makes the sum fall short.
        double sum = 0;
        for (const QString &name : names) {
            const auto found = probe.find(name);
            if (found.empty())
                continue;
            const QStringList line = probe.line(found.front().page, found.front().mm.top());
            const int at = int(line.indexOf(QStringLiteral("R$")));
            if (at >= 0 && at + 1 < line.size())
                sum += QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(line[at + 1]);
        }
        return sum;
    }

private Q_SLOTS:
    void initTestCase()
    {
        report::Report::setClock([] { return kPrintedAt; });
    }
    void init()
    {
        openShop();
        // These four header lines are the first texts the report must show.
        m_db->run(QStringLiteral("update config set cab1 = 'Meridel Assistencia', cab2 = 'Rua das Flores, 10', "
                                 "cab3 = 'Santos - SP', cab4 = 'Fone 13 3222-0000' where idconfig = 1"));
        seedMarch();
    }
    void cleanup() { closeShop(); }

    void printsTheListedAccountsWithTheirRangeAndTotal()
    {
        TFinForm *list = openList();
        // Open accounts due 1–31 March leave ALUGUEL and TELEFONE. TELEFONE is due at 15:30 on the
        // last day and must still be included, and AGUA on 1 April must not. Total: 1500 + 120.50
        // = 1620.50.
        chooseFilter(list, QStringLiteral("em Aberta"), true, QDate(2026, 3, 1), QDate(2026, 3, 31));
        const Printed report = printFrom(list, nextPdf());
        QCOMPARE(report.title, QStringLiteral("Relatório de Contas a Pagar"));
        QCOMPARE(report.pageMm.toSize(), QSize(210, 330));
        for (const QString expected :
             {"Meridel Assistencia", "Rua das Flores, 10", "Santos - SP", "Fone 13 3222-0000",
              "RELATÓRIO DE CONTAS A PAGAR", "Data de Vencimento do dia 01/03/2026 ao dia 31/03/2026",
              "Nome da Conta Número Doc. Data Doc. Data Vencto Valor Situação",
              "ALUGUEL REC-1 05/03/2026 05/03/2026 R$ 1500,00 em Aberto",
              // Due on the last day of the range, at 15:30.
              "TELEFONE T-31 31/03/2026 31/03/2026 R$ 120,50 em Aberto",
              "11/12/2026 09:30:00 Valor Total: R$ 1.620,50"})
            QVERIFY2(report.text.contains(expected), qPrintable(expected + " in " + report.text));
        for (const QString absent : {"ENERGIA", "SEM SITUACAO", "AGUA"})
            QVERIFY2(!report.text.contains(absent), qPrintable(absent));
        // Two printed rows, two shaded boxes.
        QCOMPARE(int(report.rowFills.size()), 2);
        // The list shows what was printed, with the same sum.
        QCOMPARE(sorted(listedKeys(list)), (QList<int>{1, 4}));
        QCOMPARE(list->totalText(), QStringLiteral("1.620,50"));

        // Where the layout puts things, in millimetres from the paper's corner.
        const auto range = report.probe->find(QStringLiteral("Vencimento"));
        QVERIFY(!range.empty());
        // The whole line holding "Vencimento" is read, and its first word must be "Data", so the
        // range line starts where expected.
        const auto rangeStart = report.probe->line(0, range.front().mm.top());
        QCOMPARE(rangeStart.value(0), QStringLiteral("Data"));
        const auto title = report.probe->find(QStringLiteral("RELATÓRIO"));
        const auto titleEnd = report.probe->find(QStringLiteral("PAGAR"));
        QVERIFY(!title.empty() && !titleEnd.empty());
        // The centre of the title runs from the left edge of its first word to the right edge of
        // its last word. It must lie within 2 mm of 10 + (2.1 + 186)/2 = 104.05 mm.
        QVERIFY(qAbs((title.front().mm.left() + titleEnd.back().mm.right()) / 2 - (10 + (2.1 + 186.0) / 2)) < 2);
        const auto dataWord = report.probe->find(QStringLiteral("Data"));
        bool rangeAt = false;
        // At least one "Data" must start within 1 mm of 60.5 mm across and within 2 mm of 44.7 mm
        // down.
        for (const PdfWord &w : dataWord)
            rangeAt = rangeAt || (qAbs(w.mm.left() - 60.5) < 1.0 && qAbs(w.mm.top() - (10 + 34.7)) < 2.0);
        QVERIFY(rangeAt);
    }

    // The cases select the first account, the last one and the one with no status, to show that
    // the cursor position does not change what is printed or summed.
    void thePrintedTotalIsTheSumOfThePrintedRowsWhateverRowIsSelected_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("first") << 1;
        QTest::newRow("last") << 5;
        QTest::newRow("the one without status") << 3;
    }
    void thePrintedTotalIsTheSumOfThePrintedRowsWhateverRowIsSelected()
    {
        QFETCH(int, selected);
        TFinForm *list = openList();
        chooseFilter(list, QStringLiteral("Todas"), false);
        click(list, QStringLiteral("Filtrar e Calcular"));
        // locate moves the accounts dataset to the chosen key, and selectedKey confirms the list
        // follows before printing.
        QVERIFY(accounts()->locate(QStringLiteral("IDCONTA"), selected));
        QCOMPARE(list->selectedKey(), selected);
        const Printed report = printFrom(list, nextPdf());
        const QStringList names{"ALUGUEL", "ENERGIA", "SITUACAO", "TELEFONE", "AGUA"};
        // The five printed amounts, the footer, the report form's total and the list total must
        // all agree on 1762.75.
        QCOMPARE(printedRowsSum(*report.probe, names), 1762.75);
        QVERIFY2(report.text.contains(QStringLiteral("Valor Total: R$ 1.762,75")), qPrintable(report.text));
        QCOMPARE(TRelContForm::of(m_db->dm).total(), 1762.75);
        QCOMPARE(list->totalText(), QStringLiteral("1.762,75"));
    }

    // The first print sets a range. The second print, without one, must not reuse the range line.
    void noRangeLineWithoutDueDatesEvenAfterOneThatHadIt()
    {
        TFinForm *list = openList();
        chooseFilter(list, QStringLiteral("em Aberta"), true, QDate(2026, 3, 1), QDate(2026, 3, 31));
        const Printed withRange = printFrom(list, nextPdf());
        QVERIFY(withRange.text.contains(QStringLiteral("Data de Vencimento do dia")));

        chooseFilter(list, QStringLiteral("em Aberta"), false);
        const Printed without = printFrom(list, nextPdf());
        QVERIFY2(!without.text.contains(QStringLiteral("Data de Vencimento do dia")), qPrintable(without.text));
        QVERIFY(!without.text.contains(QStringLiteral("31/03/2026 ao dia")));
        QVERIFY2(without.text.contains(QStringLiteral("AGUA")), qPrintable(without.text));
        // Without the date filter AGUA joins the open accounts: 1500 + 120.50 + 45 = 1665.50.
        QVERIFY(without.text.contains(QStringLiteral("Valor Total: R$ 1.665,50")));
    }

    // Only ENERGIA is settled, so each print has one row. The second print's row takes the other
    // colour of white and silver, so the alternation goes on from the previous print instead of
    // restarting.
    void rowsGoOnShadingFromThePreviousPrint()
    {
        TFinForm *list = openList();
        chooseFilter(list, QStringLiteral("Quitada"), false);
        const QColor white(255, 255, 255), silver(192, 192, 192);
        const Printed first = printFrom(list, nextPdf());
        QCOMPARE(int(first.rowFills.size()), 1);
        const QColor firstColour = first.rowFills.front();
        const Printed second = printFrom(list, nextPdf());
        QCOMPARE(int(second.rowFills.size()), 1);
        QCOMPARE(second.rowFills.front(), firstColour == white ? silver : white);
    }

    void anEmptyListPrintsATotalOfZero()
    {
        TFinForm *list = openList();
        // No settled account is due in January 2027. The report still prints a zero total, with no
        // shaded rows and an empty list.
        chooseFilter(list, QStringLiteral("Quitada"), true, QDate(2027, 1, 1), QDate(2027, 1, 31));
        const Printed report = printFrom(list, nextPdf());
        QVERIFY2(report.text.contains(QStringLiteral("Valor Total: R$ 0,00")), qPrintable(report.text));
        QVERIFY(report.rowFills.empty());
        QVERIFY(listedKeys(list).isEmpty());
    }

    // TAVREL_REPORT_PNG=docs/reports/contas-a-pagar.png writes the first page
    // of a sample print there, for the documentation.
    void writesTheDocumentationPicture()
    {
        // The test is skipped unless the variable names a target file. Page 0 of a sample print is
        // rendered and saved there.
        const QString target = qEnvironmentVariable("TAVREL_REPORT_PNG");
        if (target.isEmpty())
            QSKIP("TAVREL_REPORT_PNG not set");
        TFinForm *list = openList();
        chooseFilter(list, QStringLiteral("Todas"), true, QDate(2026, 3, 1), QDate(2026, 3, 31));
        const QString pdf = nextPdf();
        printFrom(list, pdf);
        const QImage page = renderPdfPage(pdf, 0, 110);
        QVERIFY(!page.isNull());
        QVERIFY(page.save(target));
    }
};

QTEST_MAIN(TestContasRelatorio)
#include "tst_contasrelatorio.moc"
