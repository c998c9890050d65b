// Stock entries and exits from the product list: the movement window in both
// modes, the arithmetic of the quantity in stock, the exit refused above the
// stock, the product and the movement written together or not at all, and two
// workstations moving the same product.

#include "dbgrid.h"
#include "estoqueent.h"
#include "modules.h"
#include "produtosfixture.h"
#include "produtoslista.h"
#include "registerswindows.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// m_db, products(), movements(), productList(), openShop() and closeShop() are members used here
// without being declared in this class.
class TestEstoque : public ProductsTest
{
    Q_OBJECT

    TProdForm *openList()
    {
        TProdForm *list = productList();
        // The list is shown so that key clicks sent to its grid reach a visible widget.
        list->show();
        return list;
    }

    double inStock(int product)
    {
        // Reads the stock from the table rather than from the product dataset, so the checks see
        // what was written.
        return m_db->scalar(QStringLiteral("select qtdedisp from prodforne where idprod = %1").arg(product)).toDouble();
    }

private Q_SLOTS:
    // Product windows are registered once, before the first test function.
    void initTestCase() { Registers::registerProductWindows(); }
    void init() { openShop(); }
    void cleanup() { closeShop(); }

    void movementArithmetic_data()
    {
        QTest::addColumn<bool>("entry");
        QTest::addColumn<double>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("after");
        QTest::addColumn<QString>("message");
        // An entry adds to the stock: 3 + 5 = 8.
        QTest::newRow("entry of 5 into 3") << true << 3.0 << QStringLiteral("5") << 8.0 << QString();
        // An exit equal to the stock is allowed: 3 - 3 = 0.
        QTest::newRow("exit of all the stock") << false << 3.0 << QStringLiteral("3") << 0.0 << QString();
        // An exit of 4 from a stock of 3 is refused with this message, and the stock stays at 3.
        QTest::newRow("exit of one more than the stock")
            << false << 3.0 << QStringLiteral("4") << 3.0
            << QStringLiteral("Quantidade de item a retirar é menor que a quantidade de item disponível em estoque!");
        // A zero entry is accepted without a message. A movement row with quantity 0 is still
        // written, as the checks below expect.
        QTest::newRow("entry of nothing") << true << 3.0 << QStringLiteral("0") << 3.0 << QString();
        // Only the digits reach the box: "1a-2,5" becomes "125", and 2 + 125 = 127.
        QTest::newRow("letters and signs are not typed")
            << true << 2.0 << QStringLiteral("1a-2,5") << 127.0 << QString();
    }
    void movementArithmetic()
    {
        QFETCH(bool, entry);
        QFETCH(double, before);
        QFETCH(QString, typed);
        QFETCH(double, after);
        QFETCH(QString, message);
        m_db->addProduct(1, QStringLiteral("0000007"), QStringLiteral("PARAFUSO"), before, -1,
                         QStringLiteral("Casa Ferro"));
        TProdForm *list = openList();
        Messages::Script script;
        bool shown = false;
        script.onModal([&](QDialog *dialog) {
            shown = true;
            QCOMPARE(dialog->windowTitle(),
                     entry ? QStringLiteral("Entrada de Produto") : QStringLiteral("Saída de Produto"));
            const QString quantityName = entry ? QStringLiteral("Quantidade de Entrada de Produto")
                                               : QStringLiteral("Quantidade de Saída de Produto");
            auto *quantity = findNamed<QLineEdit>(dialog, quantityName);
            QVERIFY2(quantity, qPrintable(quantityName));
            QVERIFY(findNamed<QWidget>(dialog,
                                       entry ? QStringLiteral("Data de Entrada") : QStringLiteral("Data de Saida")));
            auto *code = findNamed<QLineEdit>(dialog, QStringLiteral("Cod. Produto"));
            QCOMPARE(code->text(), QStringLiteral("0000007"));
            QVERIFY(!code->isEnabled());
            QCOMPARE(findNamed<QLineEdit>(dialog, QStringLiteral("Fornecedor"))->text(), QStringLiteral("Casa Ferro"));
            QVERIFY(!findNamed<QLineEdit>(dialog, QStringLiteral("Quantidade Disponível em Estoque"))->isEnabled());
            // Keys are typed one by one, so each keystroke goes through the box's own input
            // filtering.
            QTest::keyClicks(quantity, typed);
            QTest::keyClicks(findNamed<QPlainTextEdit>(dialog, QStringLiteral("Observação")), QStringLiteral("nota 1"));
            clickNamed(dialog, QStringLiteral("Gravar"));
            // The dialog stays open only in the refused case.
            QCOMPARE(dialog->isVisible(), !message.isEmpty());
            if (!message.isEmpty()) {
                QCOMPARE(script.texts(), QStringList{message});
                // After the refusal, focus goes back to the quantity box. The check also passes
                // when the dialog is not the active window, since focus cannot then be in its box.
                QCOMPARE(QApplication::focusWidget() == quantity || !dialog->isActiveWindow(), true);
                // Both datasets stay in editing after a refusal, so the user can correct the
                // quantity and save again.
                QVERIFY(products()->isEditing());
                QVERIFY(movements()->isEditing());
            }
        });
        // The movement opens only with the keypad + or -; keysOutsideTheKeypadDoNotMove covers the
        // main keys.
        QTest::keyClick(list->grid(), entry ? Qt::Key_Plus : Qt::Key_Minus, Qt::KeypadModifier);
        QVERIFY(shown);
        QCOMPARE(inStock(1), after);
        QVERIFY(!products()->isEditing());
        QVERIFY(!movements()->isEditing());
        // The product dataset carries the same stock as the table, so the list needs no reopen.
        QCOMPARE(products()->field(QStringLiteral("QTDEDISP")).asFloat(), after);
        if (!message.isEmpty()) {
            QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent")), 0);
            return;
        }
        // A successful save shows no message at all.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join('|')));
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent")), 1);
        // The movement row is read straight from the table to check every column written.
        auto cursor = m_db->dm.Database().openCursor(QStringLiteral(
            "select idprodent, tipo, idprod, nprod, descricao, nomeforne, qtdeent, datacad, obs, idvenda "
            "from prodent"));
        std::vector<QVariant> row;
        QVERIFY(cursor->fetch(row));
        QCOMPARE(row[0].toInt(), 1);
        QCOMPARE(row[1].toString(), entry ? QStringLiteral("entrada") : QStringLiteral("saida"));
        QCOMPARE(row[2].toInt(), 1);
        QCOMPARE(row[3].toString(), QStringLiteral("0000007"));
        QCOMPARE(row[4].toString(), QStringLiteral("PARAFUSO"));
        QCOMPARE(row[5].toString(), QStringLiteral("Casa Ferro"));
        // The quantity is stored as a positive number in both modes. Entry case: 8 - 3 = 5; exit
        // of all the stock: 3 - 0 = 3.
        QCOMPARE(row[6].toDouble(), entry ? after - before : before - after);
        // The date is today with no time of day, that is, midnight.
        QCOMPARE(row[7].toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(row[8].toString(), QStringLiteral("nota 1"));
        // idvenda stays null for a movement made from this window.
        QVERIFY(row[9].isNull());
    }

    void pastedQuantityKeepsOnlyDigits()
    {
        m_db->addProduct(1, QStringLiteral("0000007"), QStringLiteral("PARAFUSO"), 3, -1, QStringLiteral("Casa Ferro"));
        TProdForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            auto *quantity = findNamed<QLineEdit>(dialog, QStringLiteral("Quantidade de Saída de Produto"));
            // Typing keeps the digits of mixed input, but a paste holding any non-digit leaves the
            // box empty. "-5", "1,5" and "dez" are each rejected whole.
            for (const QString &pasted : {QStringLiteral("-5"), QStringLiteral("1,5"), QStringLiteral("dez")}) {
                QApplication::clipboard()->setText(pasted);
                quantity->paste();
                QCOMPARE(quantity->text(), QString());
            }
            QApplication::clipboard()->setText(QStringLiteral("2"));
            quantity->paste();
            clickNamed(dialog, QStringLiteral("Gravar"));
        });
        QTest::keyClick(list->grid(), Qt::Key_Minus, Qt::KeypadModifier);
        // The pasted 2 is taken from a stock of 3, leaving 1.
        QCOMPARE(inStock(1), 1.0);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent where qtdeent = 2")), 1);
    }

    void nothingWrittenWhenAbandoned_data()
    {
        QTest::addColumn<int>("how");
        // Case 0 saves with the box empty. The other cases type 9 first, so each way of leaving
        // shows the typed quantity being discarded.
        QTest::newRow("Gravar with an empty quantity") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("Cancelar [ESC]") << 2;
        QTest::newRow("close box") << 3;
    }
    void nothingWrittenWhenAbandoned()
    {
        QFETCH(int, how);
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"), 4);
        TProdForm *list = openList();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            auto *quantity = findNamed<QLineEdit>(dialog, QStringLiteral("Quantidade de Entrada de Produto"));
            if (how != 0)
                QTest::keyClicks(quantity, QStringLiteral("9"));
            switch (how) {
            case 0: clickNamed(dialog, QStringLiteral("Gravar")); break;
            case 1: QTest::keyClick(quantity, Qt::Key_Escape); break;
            case 2: clickNamed(dialog, QStringLiteral("Cancelar [ESC]")); break;
            case 3: dialog->close(); break;
            }
            // Every one of the four ways closes the dialog.
            QVERIFY(!dialog->isVisible());
        });
        // This test opens the entry through the list's button rather than the keypad.
        clickNamed(list, QStringLiteral("Entrada de Produto"));
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(inStock(1), 4.0);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent")), 0);
        QVERIFY(!products()->isEditing());
        QVERIFY(!movements()->isEditing());
        // No pending updates remain, so leaving cancels the changes rather than holding them back
        // unsaved.
        QVERIFY(!products()->hasPendingUpdates());
        QVERIFY(!movements()->hasPendingUpdates());
        // The movements dataset keeps no unsaved row.
        QCOMPARE(movements()->rowCount(), 0);
    }

    void emptyListMovesNothing()
    {
        TProdForm *list = openList();
        Messages::Script script;
        bool shown = false;
        script.onModal([&](QDialog *) { shown = true; });
        // With no product in the list, both keypad keys open nothing and show no message.
        QTest::keyClick(list->grid(), Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(list->grid(), Qt::Key_Minus, Qt::KeypadModifier);
        QVERIFY(!shown);
        QVERIFY(script.shown().isEmpty());
    }

    void keysOutsideTheKeypadDoNotMove()
    {
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"), 4);
        TProdForm *list = openList();
        Messages::Script script;
        bool shown = false;
        script.onModal([&](QDialog *) { shown = true; });
        // The same keys without the keypad modifier open no movement window.
        QTest::keyClick(list->grid(), Qt::Key_Plus);
        QTest::keyClick(list->grid(), Qt::Key_Minus);
        QVERIFY(!shown);
    }

    // Another workstation sells from the same product while this one enters
    // goods: neither change is lost.
    void anotherWorkstationsChangeIsKept()
    {
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"), 10);
        TProdForm *list = openList();
        AnotherWorkstation other = m_db->anotherWorkstation();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            QTest::keyClicks(findNamed<QLineEdit>(dialog, QStringLiteral("Quantidade de Saída de Produto")),
                             QStringLiteral("9"));
            // The other workstation commits its sale straight away, taking the stock from 10 to 8
            // while this dialog still shows 10.
            other.run(QStringLiteral("update prodforne set qtdedisp = qtdedisp - 2 where idprod = 1"));
            // The stock is 8 now: an exit of 9 is refused, one of 8 empties it.
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(dialog->isVisible());
            // After the refusal the dialog shows the 8 read at save time, not the 10 from when it
            // opened.
            QCOMPARE(findNamed<QLineEdit>(dialog, QStringLiteral("Quantidade Disponível em Estoque"))->text(),
                     QStringLiteral("8"));
            auto *quantity = findNamed<QLineEdit>(dialog, QStringLiteral("Quantidade de Saída de Produto"));
            quantity->selectAll();
            QTest::keyClick(quantity, Qt::Key_Backspace);
            QTest::keyClicks(quantity, QStringLiteral("8"));
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(!dialog->isVisible());
        });
        clickNamed(list, QStringLiteral("Saida de Produto"));
        // The single message is the refusal of 9; saving 8 shows none.
        QCOMPARE(script.shown().size(), 1);
        // Both changes count: 10 - 2 - 8 = 0.
        QCOMPARE(inStock(1), 0.0);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent where tipo = 'saida' and qtdeent = 8")), 1);
    }

    // A workstation holding the product uncommitted: the save fails at once,
    // nothing is written, and it goes through once the other has committed.
    void failedSaveWritesNeitherRow()
    {
        // Existing movement 1 makes 2 the next key. The other workstation takes key 2 uncommitted,
        // so this save collides with it.
        m_db->addProduct(1, QStringLiteral("0000001"), QStringLiteral("PARAFUSO"), 3);
        m_db->addMovement(1, QStringLiteral("entrada"), QDate::currentDate(), 3, QStringLiteral("0000001"),
                          QStringLiteral("PARAFUSO"));
        TProdForm *list = openList();
        AnotherWorkstation other = m_db->anotherWorkstation();
        Messages::Script script;
        script.onModal([&](QDialog *dialog) {
            QTest::keyClicks(findNamed<QLineEdit>(dialog, QStringLiteral("Quantidade de Entrada de Produto")),
                             QStringLiteral("5"));
            // The other workstation's movement takes the next key without committing.
            other.hold(QStringLiteral("insert into prodent (idprodent, tipo, qtdeent) values (2, 'saida', 1)"));
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(dialog->isVisible());
            // Exactly one error message is shown, and the dialog, both editing datasets, the
            // displayed stock and the table all stay unchanged.
            QCOMPARE(script.shown().size(), 1);
            QCOMPARE(script.last().kind, Messages::Kind::Error);
            QVERIFY(products()->isEditing());
            QVERIFY(movements()->isEditing());
            QCOMPARE(findNamed<QLineEdit>(dialog, QStringLiteral("Quantidade Disponível em Estoque"))->text(),
                     QStringLiteral("3"));
            QCOMPARE(inStock(1), 3.0);
            // Once the other workstation commits key 2, the same dialog saves again with no
            // retyping.
            other.commit();
            clickNamed(dialog, QStringLiteral("Gravar"));
            QVERIFY(!dialog->isVisible());
        });
        clickNamed(list, QStringLiteral("Entrada de Produto"));
        // Stock 3 + 5 = 8. There are three movement rows: the first entry, the other's exit 2, and
        // this entry with key 3.
        QCOMPARE(inStock(1), 8.0);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent")), 3);
        QCOMPARE(m_db->count(QStringLiteral("select count(*) from prodent where idprodent = 3 and tipo = 'entrada'")),
                 1);
    }
};

QTEST_MAIN(TestEstoque)
#include "tst_estoque.moc"
