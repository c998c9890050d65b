/*
 * Checks how the report places and cuts text in a PDF by printing a single tall detail band and
 * reading back each word's text and rectangle in millimetres. OneBand builds the report and writes
 * the PDF into a temporary directory; onPage turns band coordinates into page coordinates by
 * adding the page margin, and inside compares them with 0.3 mm of slack. The tests cover wrapped
 * boxes cut at their lower edge, centring, forced line breaks and over-long words, single-line
 * columns, anchored texts, and field lines that shrink their font before cutting. The last test
 * also inspects the prepared Document's elements and the font actually chosen.
 */
#include "pdfprobe.h"
#include "renderer.h"
#include "report.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {

// Longer than any wrapped box below can hold, so each box must drop its tail; it uses single
// spaces only, so split(' ') gives the same words the PDF shows.
const QString kComplaint =
    QStringLiteral("Aparelho não liga depois de uma queda; tela trincada no canto superior, bateria estufada e "
                   "conector de carga com mau contato. Cliente pede orçamento antes de qualquer reparo e quer "
                   "guardar os dados da memória interna sem falta. Já foi aberto em outra assistência, faltam dois "
                   "parafusos da tampa traseira e o botão lateral está afundado; o cliente informa que o aparelho "
                   "esquenta muito quando carrega e que desliga sozinho com metade da carga, mesmo sem uso pesado, "
                   "desde a troca de bateria feita no ano passado.");

// Page margin in mm: a band item at (x, y) lands at (10 + x, 10 + y) on the page.
constexpr double kMargin = 10;

// One band on an A4 Plus page holding the items a test adds.
struct OneBand {
    // Declared before band, so the report exists when the constructor takes the band reference
    // from it.
    Report report{QStringLiteral("Ordem de Serviço")};
    Band &band;
    QTemporaryDir dir;

    // One detail band 165.1 mm high, tall enough for every box the tests place in it.
    OneBand() : band(report.addBand(BandKind::Detail, 165.1)) { report.setFormat(Formats::a4Plus()); }

    PdfProbe print()
    {
        // Each OneBand has its own directory, so repeated prints from one object overwrite the
        // same file.
        const QString path = dir.filePath(QStringLiteral("box.pdf"));
        if (!Renderer::writePdf(report.prepare(), path))
            qFatal("the PDF could not be written");
        return PdfProbe(path);
    }
};

QStringList wordsOf(const PdfProbe &pdf)
{
    QStringList words;
    for (const PdfWord &w : pdf.words())
        words << w.text;
    return words;
}

QRectF onPage(double left, double top, double width, double height)
{
    return QRectF(kMargin + left, kMargin + top, width, height);
}

bool inside(const QRectF &word, const QRectF &box)
{
    // Widens the box by 0.3 mm on every side so font-metric rounding doesn't fail a word that sits
    // on the edge.
    return box.adjusted(-0.3, -0.3, 0.3, 0.3).contains(word);
}

} // namespace

class TestReportText : public QObject
{
    Q_OBJECT
private slots:
    // A wrapped box shows the start of its text, whole words, line under line
    // inside the box, and cuts the lines that fall below its lower edge.
    void wrappedBoxCutsAtItsLowerEdge_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("lines");

        // Arial 10 pt lines are about 4.1 mm apart
        QTest::newRow("complaint box") << 185.2 << 17.5 << 4;
        // Expected lines = whole 4.1 mm steps that fit in the height: 17.5 gives 4, 10 gives 2,
        // 18.8 gives 4 and 5 gives 1.
        QTest::newRow("narrow and short") << 60.0 << 10.0 << 2;
        QTest::newRow("warranty box") << 74.9 << 18.8 << 4;
        QTest::newRow("one line") << 100.0 << 5.0 << 1;
    }
    void wrappedBoxCutsAtItsLowerEdge()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, lines);

        OneBand page;
        page.band.addTextBox(1.6, 71.4, width, height, kComplaint).setWordWrap(true);
        const PdfProbe pdf = page.print();

        QCOMPARE(pdf.pageCount(), 1);
        const QStringList all = kComplaint.split(u' ');
        const QStringList printed = wordsOf(pdf);
        QVERIFY(!printed.isEmpty());
        QVERIFY(printed.size() < all.size());
        // The printed words must be exactly the first N words of the text, so no word was split or
        // skipped.
        QCOMPARE(printed, all.mid(0, printed.size())); // whole words, from the start, in order
        QSet<int> tops;
        const QRectF box = onPage(1.6, 71.4, width, height);
        for (const PdfWord &w : pdf.words()) {
            QVERIFY2(inside(w.mm, box), qPrintable(w.text));
            // Word tops rounded to 0.1 mm; words on the same line share one value, so the number
            // of distinct values is the number of lines.
            tops.insert(qRound(w.mm.top() * 10));
        }
        QCOMPARE(tops.size(), lines);
    }

    void centredWrappedBox()
    {
        OneBand page;
        page.band.addTextBox(111.9, 139.4, 74.9, 18.8, QStringLiteral("Garantia de 90 dias"))
            .setWordWrap(true)
            .setAlignment(Qt::AlignHCenter);
        const PdfProbe pdf = page.print();
        const QRectF first = pdf.find(QStringLiteral("Garantia")).front().mm;
        const QRectF last = pdf.find(QStringLiteral("dias")).front().mm;
        // Box centre on the page: 10 + 111.9 + 37.45 = 159.35 mm; the midpoint between the first
        // and last word must be within 0.5 mm of it.
        const double centre = kMargin + 111.9 + 74.9 / 2;
        QVERIFY(qAbs((first.left() + last.right()) / 2 - centre) < 0.5);
    }

    // Line breaks in the text start new lines; a word wider than the box is
    // broken inside it rather than sticking out.
    void lineBreaksAndLongWords()
    {
        OneBand page;
        page.band.addTextBox(0, 0, 40, 30, QStringLiteral("Primeira\nSegunda ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ"))
            .setWordWrap(true);
        const PdfProbe pdf = page.print();
        const QRectF box = onPage(0, 0, 40, 30);
        // The '\n' must put "Segunda" at least 3 mm below "Primeira".
        QVERIFY(pdf.find(QStringLiteral("Primeira")).front().mm.top()
                < pdf.find(QStringLiteral("Segunda")).front().mm.top() - 3);
        QString joined;
        for (const PdfWord &w : pdf.words()) {
            QVERIFY2(inside(w.mm, box), qPrintable(w.text));
            // Joins the pieces of the over-long word, which must add up to the whole word with
            // nothing lost.
            if (w.text != QLatin1String("Primeira") && w.text != QLatin1String("Segunda"))
                joined += w.text;
        }
        QCOMPARE(joined, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ"));
    }

    // A single-line box (the payables columns) keeps what fits and cuts the rest.
    void singleLineBoxCutsItsTail()
    {
        TableRowSource account({QStringLiteral("NOMECONTA"), QStringLiteral("NDOC")});
        account.addRow({QStringLiteral("Conta de energia elétrica da loja e do depósito dos fundos"),
                        QStringLiteral("12345678901234567890")});
        OneBand page;
        page.band.addFieldBox(2.1, 0, 61.6, 5, &account, QStringLiteral("NOMECONTA"));
        page.band.addFieldBox(65.4, 0, 25.9, 5, &account, QStringLiteral("NDOC"));
        const PdfProbe pdf = page.print();

        // Both fields have top 0 in a band at the top of the page, so their words sit on the line
        // at y = kMargin.
        const QStringList line = pdf.line(0, kMargin, 1);
        QVERIFY(line.size() >= 3);
        const QString doc = line.last();
        // The 25.9 mm column holds more than 5 of the 20 digits but not all of them.
        QVERIFY(doc.size() < 20 && doc.size() > 5);
        QVERIFY(QStringLiteral("12345678901234567890").startsWith(doc));
        // Every word before the number belongs to the name and must be a leading part of it.
        QVERIFY(QStringLiteral("Conta de energia elétrica da loja e do depósito dos fundos")
                    .startsWith(line.mid(0, line.size() - 1).join(u' ')));
        QVERIFY(pdf.find(QStringLiteral("fundos")).empty());
        for (const PdfWord &w : pdf.words())
            QVERIFY2(w.mm.right() < kMargin + 2.1 + 61.6 + 0.3 || w.mm.left() >= kMargin + 65.4 - 0.3,
                     qPrintable(w.text));
        QVERIFY(pdf.find(doc).front().mm.right() < kMargin + 65.4 + 25.9 + 0.3);
    }

    // Texts without a box take their own width, anchored by their alignment:
    // the order number's right edge, a title centred over the band.
    void anchoredTexts()
    {
        OneBand page;
        page.band.addText(176.7, 9.5, QStringLiteral("000123")).rightAligned().setFont(arial(16));
        // Centred over 108.5 mm from the band's left: the centre lands at 10 + 54.25 = 64.25 mm.
        page.band.addText(0, 40, QStringLiteral("Orçamento")).centredOver(108.5).setFont(arial(10, true));
        page.band.addText(141.0, 9.5, QStringLiteral("OS:")).setFont(arial(16));
        const PdfProbe pdf = page.print();

        const QRectF number = pdf.find(QStringLiteral("000123")).front().mm;
        QVERIFY(qAbs(number.right() - (kMargin + 176.7)) < 0.5);
        QVERIFY(qAbs(number.top() - (kMargin + 9.5)) < 0.8);
        const QRectF caption = pdf.find(QStringLiteral("OS:")).front().mm;
        QVERIFY(qAbs(caption.left() - (kMargin + 141.0)) < 0.5);
        QVERIFY(caption.right() < number.left());
        const QRectF title = pdf.find(QStringLiteral("Orçamento")).front().mm;
        QVERIFY(qAbs(title.center().x() - (kMargin + 108.5 / 2)) < 0.5);
        // 16 pt is taller than 10 pt
        QVERIFY(number.height() > title.height() * 1.4);
    }

    // A field on one line: a value that fits prints as it is; a longer one
    // is printed smaller until it fits, and below 6 pt it is cut instead.
    // Either way the ink ends inside the line's width, on paper too.
    void fieldLineShrinksThenCuts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<bool>("cut");
        const QString header = QStringLiteral("Meridel Assistência Técnica em Informática e Eletrônicos Ltda - "
                                              "Consertos, Peças e Acessórios - Santos/SP");
        QTest::newRow("short line") << QStringLiteral("Meridel Assistência") << 16.0 << true << 190.0 << false << false;
        QTest::newRow("100-character header in 16 pt bold") << header << 16.0 << true << 190.0 << true << false;
        QTest::newRow("100-character line beside the order number")
            << header << 10.0 << false << 138.4 << true << false;
        // One hundred W's cannot fit 50 mm even at the smallest size, so the text is shrunk and
        // then cut.
        QTest::newRow("too wide even at 6 pt") << QString(100, u'W') << 10.0 << false << 50.0 << true << true;
    }
    void fieldLineShrinksThenCuts()
    {
        QFETCH(QString, value);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(double, width);
        QFETCH(bool, shrunk);
        QFETCH(bool, cut);
        OneBand sheet;
        TableRowSource settings({QStringLiteral("CAB1")});
        settings.addRow({value});
        sheet.band.addFieldLine(1.6, 0, width, &settings, QStringLiteral("CAB1")).setFont(arial(points, bold));
        // Placed 1 mm after the line's right end; the final loop requires all of the line's ink to
        // stay left of it.
        sheet.band.addText(1.6 + width + 1, 0, QStringLiteral("OS:"));
        const Document document = sheet.report.prepare();
        const auto &elements = document.pages.front().elements;
        // Exactly two elements, the field line first and then "OS:", so front() is the fitted
        // line.
        QCOMPARE(int(elements.size()), 2);
        const auto &line = std::get<TextElement>(elements.front());
        // Measures the text with the font the layout chose, so the check does not rely on the PDF.
        const double ink = TextFit::width(line.text, line.font);
        QVERIFY2(ink <= width + 0.01, qPrintable(QString::number(ink)));
        QCOMPARE(line.font.pointSizeF() < points, shrunk);
        // Shrinking never goes below TextItem::kMinFittedPoints; past that the text is cut.
        QVERIFY(line.font.pointSizeF() >= TextItem::kMinFittedPoints);
        QCOMPARE(line.font.bold(), bold);
        QCOMPARE(line.text == value, !cut);
        QVERIFY(value.startsWith(line.text) && !line.text.isEmpty());
        // The size chosen is the largest in quarter-point steps: 0.25 pt more makes the full value
        // wider than the line.
        if (shrunk && !cut) // as large as it can be: a quarter point more would not fit
            QVERIFY(TextFit::width(value, arial(line.font.pointSizeF() + 0.25, bold)) > width);

        const PdfProbe pdf = sheet.print();
        const auto os = pdf.find(QStringLiteral("OS:"));
        QCOMPARE(int(os.size()), 1);
        for (const PdfWord &w : pdf.words())
            if (w.text != QLatin1String("OS:"))
                QVERIFY2(w.mm.right() < os.front().mm.left(), qPrintable(w.text));
    }
};

QTEST_MAIN(TestReportText)
#include "tst_reporttext.moc"
