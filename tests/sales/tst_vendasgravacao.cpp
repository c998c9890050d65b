// Finishing a sale at the counter when the shop has several workstations:
// the stock follows the sale, and the sale, its items, their stock exits and
// the lower quantities land in one save or not at all, the screen keeping
// the sale for another try. Also what the sale hands to the carnê window.

#include "counterfixture.h"
#include "dbgrid.h"

#include <QDialog>

class TestVendasGravacao : public CounterTest
{
    Q_OBJECT

    double inStock(int product)
    {
        // The quantity is read back as a double so that fractional stock, such as the 1.5 left
        // after selling 3.5, compares directly.
        return stored(QStringLiteral("select qtdedisp from prodforne where idprod = ?"), {product}).toDouble();
    }
    int written()
    {
        // Summing the row counts of the sale headers, their items and the stock movements lets one
        // zero check prove that a failed save left none of the three behind.
        return count(QStringLiteral("select count(*) from vendas"))
               + count(QStringLiteral("select count(*) from ivendas"))
               + count(QStringLiteral("select count(*) from prodent"));
    }
    // The first DBGrid under the counter is taken as the sale's item list, so its row count is the
    // number of item lines on screen.
    static int itemsShown(TVendasForm *counter) { return counter->findChild<DBGrid *>()->model()->rowCount(); }

    // A sale of 2 PARAFUSO and 1 ARRUELA, entered and ready to save.
    TVendasForm *saleReady(Messages::Script &script)
    {
        // The fourth and fifth arguments are the stock and the price. PARAFUSO starts at 5 in
        // stock and costs 2.5, and ARRUELA starts at 1 and costs 0.3, giving the sale total of 2 ×
        // 2.5 + 1 × 0.3 = 5.30 that the tests expect.
        addProduct(1, QStringLiteral("0000042"), QStringLiteral("PARAFUSO"), 5, 2.5);
        addProduct(2, QStringLiteral("0000007"), QStringLiteral("ARRUELA"), 1, 0.3);
        TVendasForm *counter = openCounter();
        // Callers QVERIFY the result, so a counter that fails to open stops the test instead of
        // being dereferenced.
        if (!counter)
            return nullptr;
        startSale(counter);
        addItem(counter, QStringLiteral("42"), QStringLiteral("2"));
        // With no quantity given, one ARRUELA is sold, which empties its stock of 1.
        addItem(counter, QStringLiteral("7"));
        stopAdding(counter);
        // Messages raised while the sale was entered are dropped, so script.last() and
        // script.shown().first() refer only to what the save and later clicks produce.
        script.clear();
        return counter;
    }

private Q_SLOTS:
    void initTestCase() { Sales::registerWindows(); }
    // The shop is opened and closed around each test, and the expected keys below (sale 1,
    // movement 1 or 2) rely on every test starting from the same empty shop.
    void init() { openShop(); }
    void cleanup() { closeShop(); }

    void stockFollowsTheSale()
    {
        Messages::Script script;
        TVendasForm *counter = saleReady(script);
        QVERIFY(counter);
        // A second item of the same product adds up with the first.
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir Produto")));
        type(counter, QStringLiteral("Cod. Produto"), QStringLiteral("42"));
        type(counter, QStringLiteral("Quantidade"), QStringLiteral("1,5"));
        // The confirmation raised while the repeated product is included is answered no, yet stock
        // still drops by 2 + 1.5 = 3.5, from 5 to 1.5.
        script.answerNextConfirmation(false);
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir item na venda")));
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(counter->state(), TVendasForm::State::Idle);
        QCOMPARE(inStock(1), 1.5);
        QCOMPARE(inStock(2), 0.0);
        // Three stock exits for the sale: one per item line entered, including the repeated
        // PARAFUSO line.
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 1")), 3);
    }

    void soldOutElsewhereMeanwhile()
    {
        Messages::Script script;
        TVendasForm *counter = saleReady(script);
        QVERIFY(counter);
        // Another workstation sells the last ARRUELA before this sale is saved.
        m_db->anotherWorkstation().run(QStringLiteral("update prodforne set qtdedisp = 0 where idprod = 2"));
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QCOMPARE(script.last().title, QStringLiteral("ERRO"));
        QCOMPARE(script.last().text, QStringLiteral("Quantidade de item a vender é menor que a quantidade de item "
                                                    "disponível em estoque!\n\nProduto: ARRUELA"));
        // The failure is on the second product, yet nothing was written and PARAFUSO is still at
        // 5, so the exit already taken for the first product is undone along with the rest.
        QCOMPARE(written(), 0);
        QCOMPARE(inStock(1), 5.0);
        QCOMPARE(inStock(2), 0.0);
        // The sale stays on screen as it was.
        QCOMPARE(counter->state(), TVendasForm::State::SaleOpen);
        QCOMPARE(itemsShown(counter), 2);
        // 5,30 is the items' sum, still shown after the failed save so the same sale can be saved
        // again.
        QCOMPARE(findNamed<QLabel>(counter, QStringLiteral("TOTAL S/ DESCONTO:"))->text(), QStringLiteral("R$ 5,30"));

        // The ARRUELA comes back into stock: the same sale now lands whole.
        m_db->anotherWorkstation().run(QStringLiteral("update prodforne set qtdedisp = 1 where idprod = 2"));
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(counter->state(), TVendasForm::State::Idle);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 1")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 1")), 2);
        // Once ARRUELA is back in stock, the retry saves the same 5.3 total; PARAFUSO goes from 5
        // to 3 and ARRUELA from 1 to 0.
        QCOMPARE(stored(QStringLiteral("select totalvenda from vendas where idvenda = 1")).toDouble(), 5.3);
        QCOMPARE(inStock(1), 3.0);
        QCOMPARE(inStock(2), 0.0);
    }

    void keysTakenElsewhere_data()
    {
        QTest::addColumn<QStringList>("held"); // written and not yet committed at another workstation
        // saleKey and firstMovement are the keys this counter's sale must end up with when the
        // held rows already occupy key 1 of the sales, of the movements, or of both.
        QTest::addColumn<int>("saleKey");
        QTest::addColumn<int>("firstMovement");
        QTest::newRow("the next sale number")
            << QStringList{"insert into vendas (idvenda, nomecli) values (1, 'OUTRO')"} << 2 << 1;
        QTest::newRow("the next movement number")
            << QStringList{"insert into prodent (idprodent, tipo) values (1, 'saida')"} << 1 << 2;
        QTest::newRow("both, as a sale being saved there")
            << QStringList{"insert into vendas (idvenda, nomecli) values (1, 'OUTRO')",
                           "insert into prodent (idprodent, tipo, idvenda) values (1, 'saida', 1)"}
            << 2 << 2;
    }
    void keysTakenElsewhere()
    {
        QFETCH(QStringList, held);
        QFETCH(int, saleKey);
        QFETCH(int, firstMovement);
        Messages::Script script;
        TVendasForm *counter = saleReady(script);
        QVERIFY(counter);
        AnotherWorkstation other = m_db->anotherWorkstation();
        for (const QString &sql : held)
            other.hold(sql);
        // The save must succeed while the other workstation's transaction is still open, instead
        // of failing or waiting on the taken keys.
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(counter->state(), TVendasForm::State::Idle);
        QCOMPARE(text(counter, QStringLiteral("Nº da Venda")), QString::number(saleKey));
        // Committing the held rows afterwards must not clash, which proves the counter's sale
        // really took different keys.
        other.commit();
        QCOMPARE(count(QStringLiteral("select count(*) from vendas where vendedor = 'ANA' and idvenda = ?"), {saleKey}),
                 1);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = ?"), {saleKey}), 2);
        // The sale's two movements take consecutive keys, starting at firstMovement.
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = ? and tipo = 'saida' and "
                                      "idprodent in (?, ?)"),
                       {saleKey, firstMovement, firstMovement + 1}),
                 2);
        // The save tried again; the stock went down once.
        QCOMPARE(inStock(1), 3.0);
        QCOMPARE(inStock(2), 0.0);
    }

    void aProductHeldElsewhereLeavesNothingWritten()
    {
        Messages::Script script;
        TVendasForm *counter = saleReady(script);
        QVERIFY(counter);
        // Another workstation is in the middle of changing the ARRUELA, the
        // second product: the PARAFUSO's stock was already lowered when it fails.
        AnotherWorkstation other = m_db->anotherWorkstation();
        // The held update leaves product 2's row changed and uncommitted at the other workstation,
        // so the counter's attempt to lower ARRUELA's stock fails.
        other.hold(QStringLiteral("update prodforne set custovenda = 0.35 where idprod = 2"));
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QCOMPARE(counter->state(), TVendasForm::State::SaleOpen);
        QCOMPARE(itemsShown(counter), 2);
        QCOMPARE(text(counter, QStringLiteral("VENDEDOR")), QStringLiteral("ANA"));
        // The counter's own connection is committed before anything is read from the other
        // workstation, which shows that the failed save left nothing pending there.
        m_db->dm.commitRetaining();
        QCOMPARE(other.count(QStringLiteral("select count(*) from vendas")), 0);
        QCOMPARE(other.count(QStringLiteral("select count(*) from ivendas")), 0);
        QCOMPARE(other.count(QStringLiteral("select count(*) from prodent")), 0);
        // Seen from outside, PARAFUSO is back at 5: the exit taken for it before the failure was
        // rolled back.
        QCOMPARE(other.scalar(QStringLiteral("select qtdedisp from prodforne where idprod = 1")).toDouble(), 5.0);

        // Once the other workstation is done, the same sale lands whole.
        other.commit();
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(counter->state(), TVendasForm::State::Idle);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 1")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 1")), 2);
        QCOMPARE(inStock(1), 3.0);
        QCOMPARE(inStock(2), 0.0);
    }

    void carneForTheSale_data()
    {
        QTest::addColumn<bool>("afterSave");
        QTest::addColumn<QString>("total");
        // The discount of 1 typed below is what separates the two totals: 5,30 − 1,00 = 4,30 once
        // the sale is saved.
        QTest::newRow("while the sale is open: the items' sum") << false << "R$ 5,30";
        QTest::newRow("after the save: the net total") << true << "R$ 4,30";
    }
    void carneForTheSale()
    {
        QFETCH(bool, afterSave);
        QFETCH(QString, total);
        Messages::Script script;
        TVendasForm *counter = saleReady(script);
        QVERIFY(counter);
        type(counter, QStringLiteral("DESCONTO [R$]"), QStringLiteral("1"));
        auto *payment = findNamed<QComboBox>(counter, QStringLiteral("Forma de Pagamento"));
        payment->setFocus(Qt::MouseFocusReason);
        // Two Down presses move the payment choice two entries below the default, and the carnê is
        // registered under that choice.
        QTest::keyClick(payment, Qt::Key_Down);
        QTest::keyClick(payment, Qt::Key_Down);
        if (afterSave)
            QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QString title, client, saleKey, saleTotal, saleDate;
        // The handler runs for every modal dialog. A QVERIFY failing inside it returns only from
        // the lambda, so the comparisons after the click are what report a problem.
        script.onModal([&](QDialog *window) {
            if (!window->windowTitle().startsWith(QStringLiteral("Débito")))
                return; // the receipt's preview
            title = window->windowTitle();
            client = text(window, QStringLiteral("Nome do Cliente"));
            saleKey = text(window, QStringLiteral("Cod. Venda"));
            saleTotal = text(window, QStringLiteral("Valor Total da Venda"));
            saleDate = text(window, QStringLiteral("Data da Venda"));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QVERIFY(clickNamed(counter, QStringLiteral("Cadastrar Carnê")));
        QCOMPARE(title, QStringLiteral("Débito do Cliente [Carnê] - Cadastro"));
        QCOMPARE(client, QStringLiteral("JOANA"));
        // Before the save the window already gets sale number 1, the number shown for the open
        // sale.
        QCOMPARE(saleKey, QStringLiteral("1"));
        QCOMPARE(saleTotal, total);
        QCOMPARE(saleDate, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(count(QStringLiteral("select count(*) from carnes where idvenda = 1")), 1);
        if (!afterSave) {
            // Cancelling the sale leaves the carnê registered for it.
            script.answerNextConfirmation(true);
            // The cancellation is confirmed, so the sale is discarded without a row while the
            // carnê's row stays.
            QVERIFY(clickNamed(counter, QStringLiteral("Cancelar Venda")));
            QCOMPARE(count(QStringLiteral("select count(*) from vendas")), 0);
            QCOMPARE(count(QStringLiteral("select count(*) from carnes")), 1);
        }
    }

    void carneFollowsTheSalesFinalNumber()
    {
        Messages::Script script;
        TVendasForm *counter = saleReady(script);
        QVERIFY(counter);
        auto *payment = findNamed<QComboBox>(counter, QStringLiteral("Forma de Pagamento"));
        payment->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(payment, Qt::Key_Down);
        QTest::keyClick(payment, Qt::Key_Down);
        script.onModal([](QDialog *window) {
            if (window->windowTitle().startsWith(QStringLiteral("Débito")))
                QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        QVERIFY(clickNamed(counter, QStringLiteral("Cadastrar Carnê")));
        // The carnê is registered against sale 1 while that number is still only on screen.
        QCOMPARE(count(QStringLiteral("select count(*) from carnes where idvenda = 1")), 1);
        // Another workstation finishes sale 1 (with a carnê of its own) first.
        m_db->anotherWorkstation().run(QStringLiteral("insert into vendas (idvenda, nomecli) values (1, 'OUTRO')"));
        m_db->anotherWorkstation().run(
            QStringLiteral("insert into carnes (idcarne, idvenda, nomecliente) values (50, 1, 'OUTRO')"));
        // The other workstation took sale 1, so the counter's sale is saved as 2.
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(text(counter, QStringLiteral("Nº da Venda")), QStringLiteral("2"));
        // JOANA's carnê is moved to the final number 2, while the other workstation's carnê 50
        // keeps sale 1.
        QCOMPARE(stored(QStringLiteral("select idvenda from carnes where nomecliente = 'JOANA'")).toInt(), 2);
        QCOMPARE(stored(QStringLiteral("select idvenda from carnes where idcarne = 50")).toInt(), 1);
    }

    void receiptOfTheSavedSale()
    {
        Messages::Script script;
        TVendasForm *counter = saleReady(script);
        QVERIFY(counter);
        QString shown;
        // Any modal dialog's title is recorded; a non-empty title shows that the preview opened
        // after the receipt question was answered yes.
        script.onModal([&](QDialog *preview) { shown = preview->windowTitle(); });
        script.answerNextConfirmation(true);
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QVERIFY2(!shown.isEmpty(), "no preview shown");
        // The receipt question is the first message after the script was cleared, so the save
        // itself raised nothing before it.
        QCOMPARE(script.shown().first().title, QStringLiteral("Imprimir Recibo"));
        QCOMPARE(script.shown().first().kind, Messages::Kind::Confirmation);
    }
};

// QTEST_MAIN runs each private slot as a test. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestVendasGravacao)
#include "tst_vendasgravacao.moc"
