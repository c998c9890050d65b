// The name the save dialogs propose from a report's title, and the
// extension added to what the user typed.

#include "filename.h"

#include <QtTest>

using namespace report;

// Each data row feeds its slot once, so a new case is one more newRow in the matching _data
// function.
class TestReportFileName : public QObject
{
    Q_OBJECT
private slots:
    void suggestedFromTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("name");
        // The expected names show the rules: a missing dot before the extension is supplied,
        // forbidden characters become '-', inner dots and accents stay.
        QTest::newRow("plain title") << "Relatório de Peças"
                                     << ".pdf"
                                     << "Relatório de Peças.pdf";
        QTest::newRow("extension without its dot") << "Ordem de Serviço"
                                                   << "rtf"
                                                   << "Ordem de Serviço.rtf";
        // Only the final dot is dropped; the slash between blanks becomes '-', so "Entrada /
        // Saida" turns into "Entrada - Saida".
        QTest::newRow("slash and final dot") << "Relatório de Estoque. Entrada / Saida de Produtos."
                                             << ".pdf"
                                             << "Relatório de Estoque. Entrada - Saida de Produtos.pdf";
        QTest::newRow("every forbidden character") << "a\\b:c*d?e\"f<g>h|i/j"
                                                   << ".pdf"
                                                   << "a-b-c-d-e-f-g-h-i-j.pdf";
        // Tab and newline each become one blank, while the control character is replaced by '-',
        // giving "Linha dois fim-".
        QTest::newRow("control characters") << QStringLiteral("Linha\tdois\nfim\u0001") << ".pdf"
                                            << "Linha dois fim-.pdf";
        // Runs of blanks collapse to one and the ends are trimmed.
        QTest::newRow("leading and trailing blanks") << "   Carnê  de   Pagamento  "
                                                     << ".pdf"
                                                     << "Carnê de Pagamento.pdf";
        QTest::newRow("leading dots would hide the file") << " ..Recibo"
                                                          << ".pdf"
                                                          << "Recibo.pdf";
        // Dots and blanks are stripped from the end together until neither is left.
        QTest::newRow("trailing dots and blanks") << "Vendas . . ."
                                                  << ".rtf"
                                                  << "Vendas.rtf";
        // An empty title falls back to "Relatório".
        QTest::newRow("empty title") << ""
                                     << ".pdf"
                                     << "Relatório.pdf";
        // Trimming removes the outer blanks and dots, and the lone slash survives as '-', so the
        // result is not the fallback.
        QTest::newRow("only what a name cannot hold") << " ./. "
                                                      << ".pdf"
                                                      << "-.pdf";
        // Blanks only trim to nothing, so this takes the fallback like the empty title.
        QTest::newRow("blanks only") << "   "
                                     << ".rtf"
                                     << "Relatório.rtf";
        QTest::newRow("accents and digits stay") << "Recibo Nº 12 — João"
                                                 << ".pdf"
                                                 << "Recibo Nº 12 — João.pdf";
    }
    void suggestedFromTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, extension);
        QFETCH(QString, name);
        QCOMPARE(suggestedFileName(title, extension), name);
        // One dot before the extension, nothing a file system refuses.
        const QString stem = name.left(name.lastIndexOf(u'.'));
        // These checks hold for every row, so a new case must also produce a stem without a
        // trailing dot or a leading blank or dot.
        QVERIFY(!stem.endsWith(u'.') && !stem.startsWith(u' ') && !stem.startsWith(u'.'));
        // The whole name is scanned, extension included.
        for (QChar c : QStringLiteral("/\\:*?\"<>|"))
            QVERIFY(!name.contains(c));
    }

    void extensionOfATypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");
        QTest::newRow("without extension") << "/tmp/pecas"
                                           << "/tmp/pecas.pdf";
        // An extension already present, in any letter case, is left as typed.
        QTest::newRow("with it") << "/tmp/pecas.pdf"
                                 << "/tmp/pecas.pdf";
        QTest::newRow("with it in capitals") << "/tmp/PECAS.PDF"
                                             << "/tmp/PECAS.PDF";
        QTest::newRow("ending in a dot") << "/tmp/pecas."
                                         << "/tmp/pecas.pdf";
        // A different extension does not count, so ".pdf" is appended after it.
        QTest::newRow("another extension") << "/tmp/pecas.txt"
                                           << "/tmp/pecas.txt.pdf";
        // An empty path stays empty rather than becoming ".pdf".
        QTest::newRow("given up") << ""
                                  << "";
    }
    void extensionOfATypedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QCOMPARE(withExtension(typed, QStringLiteral(".pdf")), path);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportFileName)
#include "tst_reportfilename.moc"
