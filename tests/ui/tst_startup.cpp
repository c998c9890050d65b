// What both programs set up first: Qt's own texts in Portuguese, and the skin
// whose menu bar shows the menu that Alt selected.

#include "program.h"
#include "skin.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

// Checks what Program::prepare sets up once, in initTestCase, before the other tests run: titles
// with nothing appended to them, Portuguese captions on Qt's standard buttons and on its own file
// dialog, and a menu bar that highlights the menu Alt selects. Each test builds its own widgets
// and reads back texts, window-handle titles or grabbed pixels.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // qApp is cast to QApplication because prepare takes one, so the test binary must create a
    // widget application.
    void initTestCase() { Program::prepare(*qobject_cast<QApplication *>(qApp), QStringLiteral("OS - Meridel")); }

    void titlesGetNothingAppended()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("OS - Meridel"));
        // A display name is what the window system appends to every title.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Lista de Clientes"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The handle carries the title the window system receives; with a display name set, the
        // text would differ from the caption.
        QCOMPARE(window.windowHandle()->title(), QStringLiteral("Lista de Clientes"));
    }

    void standardButtonsSpeakPortuguese_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        // Each button is stored as an int so that one column type fits every row; the Yes and No
        // captions keep their & mnemonic markers.
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancelar");
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << QStringLiteral("Salvar");
        QTest::newRow("Open") << int(QDialogButtonBox::Open) << QStringLiteral("Abrir");
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("&Sim");
        QTest::newRow("No") << int(QDialogButtonBox::No) << QStringLiteral("&Não");
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << QStringLiteral("Fechar");
    }

    void standardButtonsSpeakPortuguese()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        // The box holds only the button under test, so button() finds it by the same enum value.
        QDialogButtonBox box{QDialogButtonBox::StandardButtons(button)};
        QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text(), caption);
    }

    void fileDialogsSpeakPortuguese()
    {
        QFileDialog dialog(nullptr, QStringLiteral("Salvar Relatório"));
        // The non-native dialog is built from Qt widgets, so findChildren can read its labels and
        // buttons.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList labels;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        QStringList buttons;
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            buttons << b->text();
        // On failure the message lists every label found, joined by '|'.
        QVERIFY2(labels.contains(QStringLiteral("Procurar em:")), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("&Nome do arquivo:")), qPrintable(labels.join(u'|')));
        QVERIFY2(buttons.contains(QStringLiteral("Cancelar")), qPrintable(buttons.join(u'|')));
    }

    void altShowsTheSelectedMenu()
    {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Arquivo"))->addAction(QStringLiteral("Sair"));
        window.menuBar()->addMenu(QStringLiteral("Cadastros"))->addAction(QStringLiteral("Clientes"));
        window.setCentralWidget(new QWidget);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMenuBar *bar = window.menuBar();
        // Both menu rectangles are taken before any key press, so the same regions are compared
        // across the grabs.
        const QRect first = bar->actionGeometry(bar->actions().first());
        const QRect second = bar->actionGeometry(bar->actions().at(1));
        const QImage before = bar->grab().toImage();

        // Alt alone makes the first menu active without opening it.
        QTest::keyClick(window.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(bar->activeAction(), bar->actions().first());
        const QImage altPressed = bar->grab().toImage();
        // Only the selected menu's region may change; the second must match the earlier grab.
        QVERIFY2(altPressed.copy(first) != before.copy(first), "the selected menu looks as it did");
        QCOMPARE(altPressed.copy(second), before.copy(second));
        const QColor highlight = bar->palette().color(QPalette::Highlight);
        // The pixel three rows below the top edge, at the horizontal centre, must be the palette's
        // Highlight colour.
        QCOMPARE(altPressed.pixelColor(first.center().x(), first.top() + 3), highlight);

        // The arrows move the selection, which the bar keeps showing.
        QTest::keyClick(window.windowHandle(), Qt::Key_Right);
        QCOMPARE(bar->activeAction(), bar->actions().at(1));
        const QImage moved = bar->grab().toImage();
        QCOMPARE(moved.pixelColor(second.center().x(), second.top() + 3), highlight);
        // After the move, the first menu must look exactly as it did before Alt.
        QCOMPARE(moved.copy(first), before.copy(first));
    }
};

// QTEST_MAIN creates the application and runs the slots in order of declaration, starting with
// initTestCase.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
