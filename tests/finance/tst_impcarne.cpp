// The carnê print: the booklet on its 120 × 330 mm strip, a header with the
// shop, the sale and the client, one stub per instalment (paid ones too),
// the date of printing; printed from the carnê window once it is saved.

#include "carnecalculo.h"
#include "carnestest.h"
#include "impcarne.h"
#include "preview.h"
#include "renderer.h"

#include <QTemporaryDir>

namespace {

// This is the report clock, so the footer date of every carnê is the fixed text "11/12/2026
// 09:30:00".
const QDateTime kPrintedAt(QDate(2026, 12, 11), QTime(9, 30, 0));

// Texts of all text elements in page order. A non-negative page restricts them to that page, and
// the default of -1 takes every page.
QStringList texts(const report::Document &document, int page = -1)
{
    QStringList out;
    for (int p = 0; p < int(document.pages.size()); ++p) {
        if (page >= 0 && p != page)
            continue;
        for (const report::Element &element : document.pages[size_t(p)].elements)
            if (const auto *text = std::get_if<report::TextElement>(&element))
                out << text->text;
    }
    return out;
}

// The text element reading `text`, for where and how it is printed.
const report::TextElement *textElement(const report::Document &document, const QString &text)
{
    // The first match in page order wins, and nullptr is returned when no element reads exactly
    // text.
    for (const report::Page &page : document.pages)
        for (const report::Element &element : page.elements)
            if (const auto *t = std::get_if<report::TextElement>(&element); t && t->text == text)
                return t;
    return nullptr;
}

} // namespace

class TestImpCarne : public QObject
{
    Q_OBJECT

    std::unique_ptr<CarneShop> m_shop;

    void shopHeader()
    {
        // Bound values fill cab1 to cab4, the header lines the carnê prints at the top.
        m_shop->run(QStringLiteral("update config set cab1 = ?, cab2 = ?, cab3 = ?, cab4 = ? where idconfig = 1"),
                    {QStringLiteral("MERIDEL ASSISTÊNCIA TÉCNICA"), QStringLiteral("Rua das Flores, 100 - Centro"),
                     QStringLiteral("Fone (47) 3333-4444"), QStringLiteral("CNPJ 00.000.000/0001-00")});
    }

private Q_SLOTS:
    void initTestCase()
    {
        report::Report::setClock([] { return kPrintedAt; });
    }
    void init()
    {
        m_shop = std::make_unique<CarneShop>();
        shopHeader();
    }
    void cleanup() { m_shop.reset(); }

    // Three instalments, one paid, printed from the carnê window.
    void threeStubsUnderOneHeader()
    {
        // Carnê 5 carries the values the header must show: "41" as the sale number and an entry of
        // "R$ 100,00".
        m_shop->addCarne(5, QStringLiteral("JOÃO DA SILVA"), 1000, QStringLiteral("02/03/2009"), 41, 100);
        // The first instalment is paid but must still get a stub.
        m_shop->addInstalment(1, 5, QStringLiteral("1ª Parcela"), QDate(2009, 3, 10), 315, QStringLiteral("PAGO"),
                              QDate(2009, 3, 9));
        m_shop->addInstalment(2, 5, QStringLiteral("2ª Parcela"), QDate(2009, 4, 9), 315);
        m_shop->addInstalment(3, 5, QStringLiteral("3ª Parcela"), QDate(2009, 5, 9), 1315.5);
        report::Document printed;
        QString title;
        bool wholePage = false;
        Messages::Script script;
        // The preview dialog is captured. Any other modal dialog is the carnê window, where
        // "Imprimir Carnê" is clicked, which then opens the preview nested inside this handler.
        script.onModal([&](QDialog *dialog) {
            if (auto *preview = qobject_cast<report::PreviewDialog *>(dialog)) {
                title = preview->windowTitle();
                printed = preview->document();
                // The zoom is read from the report the form prepared, since the preview itself
                // does not expose it.
                wholePage = TImpCarneForm::of(m_shop->dm).report().previewZoom() == report::Report::Zoom::WholePage;
                return;
            }
            QVERIFY(clickNamed(dialog, QStringLiteral("Imprimir Carnê")));
        });
        QWidget list;
        // showExisting blocks while the carnê window is modal, so the handler above runs during
        // this call.
        QVERIFY(TCadCarneForm::showExisting(&list, 5, QStringLiteral("gone")));
        QVERIFY(script.texts().isEmpty());

        QCOMPARE(title, QStringLiteral("Carnê para Pagamento"));
        QVERIFY(wholePage);
        QCOMPARE(printed.format.sizeMm, QSizeF(120, 330));
        QCOMPARE(printed.format.marginLeft, 10.0);
        QCOMPARE(printed.format.marginBottom, 10.0);
        QCOMPARE(printed.pages.size(), size_t(1));
        const QStringList all = texts(printed);
        // Three stubs, but the heading is printed only once.
        QCOMPARE(all.count(QStringLiteral("CARNÊ PARA PAGAMENTO")), 1);
        for (const char *expected :
             {"MERIDEL ASSISTÊNCIA TÉCNICA", "CNPJ 00.000.000/0001-00", "Nº da Venda:", "41",
              "Data da Venda:", "02/03/2009", "Nome do Cliente:", "JOÃO DA SILVA", "Total da Venda:", "R$ 1.000,00",
              "Valor de Endrada:", "R$ 100,00", "11/12/2026 09:30:00"})
            QVERIFY2(all.contains(QString::fromUtf8(expected)), expected);
        // Each of the three instalments gets its own stub, so the label and the stamp appear three
        // times.
        QCOMPARE(all.count(QStringLiteral("Nº da Parcela:")), 3);
        QCOMPARE(all.count(QStringLiteral("[ASSINATURA E CARIMBO DE PAGAMENTO]")), 3);
        for (const char *expected :
             {"1ª Parcela", "2ª Parcela", "3ª Parcela", "10/03/2009", "09/04/2009", "09/05/2009", "R$ 1.315,50"})
            QVERIFY2(all.contains(QString::fromUtf8(expected)), expected);
        // Instalments 1 and 2 both read "R$ 315,00".
        QCOMPARE(all.count(QStringLiteral("R$ 315,00")), 2);
        const report::TextElement *stamp = textElement(printed, QStringLiteral("[ASSINATURA E CARIMBO DE PAGAMENTO]"));
        QVERIFY(stamp);
        // The stamp area is silver, and the heading is bold and larger than it.
        QCOMPARE(stamp->color, QColor(192, 192, 192));
        const report::TextElement *heading = textElement(printed, QStringLiteral("CARNÊ PARA PAGAMENTO"));
        QVERIFY(heading && heading->font.bold());
        QVERIFY(heading->font.pointSizeF() > stamp->font.pointSizeF());

        // A picture of the page, for the eye.
        const QImage page = report::Renderer::pageImage(printed, 0, 100);
        QVERIFY(!page.isNull());
        const QString pictureTo = qEnvironmentVariable("TAVREL_CARNE_PICTURE");
        // The picture is saved only when the variable names a file. The render is checked either
        // way.
        if (!pictureTo.isEmpty())
            QVERIFY(page.save(pictureTo));
    }

    void pages_data()
    {
        QTest::addColumn<int>("instalments");
        QTest::addColumn<int>("pages");
        // No instalments still gives one page with header and footer, nine stubs fit on one strip,
        // and twelve spill onto a second page.
        QTest::newRow("none: header and footer") << 0 << 1;
        QTest::newRow("nine fit on the strip") << 9 << 1;
        QTest::newRow("twelve go on") << 12 << 2;
    }

    // Stubs that do not fit go on the next page; the header prints once, the
    // footer after the last stub.
    void pages()
    {
        QFETCH(int, instalments);
        QFETCH(int, pages);
        m_shop->addCarne(3, QStringLiteral("ANA"), 1200, QStringLiteral("01/01/2009"));
        for (int i = 1; i <= instalments; ++i)
            m_shop->addInstalment(i, 3, Carnes::instalmentLabel(i), QDate(2009, 1, 31).addDays(30 * (i - 1)), 100);
        // prepare builds the document directly for carnê 3, with no preview dialog.
        const report::Document printed = TImpCarneForm::of(m_shop->dm).prepare(3);
        QCOMPARE(int(printed.pages.size()), pages);
        const QStringList all = texts(printed);
        QCOMPARE(all.count(QStringLiteral("CARNÊ PARA PAGAMENTO")), 1);
        QCOMPARE(all.count(QStringLiteral("Nº da Parcela:")), instalments);
        QCOMPARE(all.count(QStringLiteral("11/12/2026 09:30:00")), 1);
        // The print date sits on the last page, and the client's name in the header on the first.
        QVERIFY(texts(printed, pages - 1).contains(QStringLiteral("11/12/2026 09:30:00")));
        QVERIFY(texts(printed, 0).contains(QStringLiteral("ANA")));
    }

    // A carnê not yet saved, or with changes not saved, is not printed: the
    // booklet would not show what the window does.
    void unsavedCarneIsNotPrinted()
    {
        // The handler first clicks print on the unsaved carnê, which must refuse with a message.
        // It then sets interest to 0, calculates, saves and prints again, which must reach the
        // preview.
        bool previewed = false;
        QStringList messages;
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            if (qobject_cast<report::PreviewDialog *>(dialog)) {
                previewed = true;
                return;
            }
            QVERIFY(clickNamed(dialog, QStringLiteral("Imprimir Carnê")));
            QVERIFY(typeInto(dialog, QStringLiteral("Juros %"), QStringLiteral("0")));
            QVERIFY(clickNamed(dialog, QStringLiteral("Calcular")));
            QVERIFY(clickNamed(dialog, QStringLiteral("Gravar")));
            QVERIFY(clickNamed(dialog, QStringLiteral("Imprimir Carnê")));
            // The texts are taken after the whole sequence, so the refusal comes first and the
            // save confirmation follows it.
            messages = script.texts();
        });
        QWidget pointOfSale;
        // registerForSale opens the carnê window modally for sale 8, and the handler drives it to
        // completion before this call returns.
        CarneHandOff::registerForSale(&pointOfSale,
                                      {8, QStringLiteral("BETO"), Money::fromUnits(1000000), QDate(2009, 1, 1)});
        QCOMPARE(messages.value(0), QStringLiteral("Grave o carnê antes de imprimir."));
        QVERIFY(messages.contains(QStringLiteral("Carnê salvo com sucesso!")));
        QVERIFY(previewed);
    }
};

QTEST_MAIN(TestImpCarne)
#include "tst_impcarne.moc"
