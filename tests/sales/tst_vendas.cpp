// The counter driven as a user drives it: a sale begun, its items entered by
// code, its totals, discount and change, its client and payment, and the
// save that writes the sale, its items and their stock exits together,
// checked in the database and on the screen.

#include "counterfixture.h"
#include "dbgrid.h"
#include "salerules.h"

#include <QAbstractButton>
#include <QDialog>

// Each test drives a TVendasForm through the CounterTest helpers: it finds controls by their
// caption, types and clicks as a user would, and then reads the database with count() and
// stored(). A Messages::Script created in a test records every message the counter shows. It also
// answers confirmations, either with answerNextConfirmation or, for a dialog that opens modally,
// through the onModal callback.
class TestVendas : public CounterTest
{
    Q_OBJECT

    TVendasForm *counterWithProducts()
    {
        // Product 1 (code 0000042, 10 in stock, 2,50 each) and product 2 (code 0000007, 10 in
        // stock, 0,30 each, with a supplier name that is later copied into its stock exits). Most
        // tests compute totals from these two prices.
        addProduct(1, QStringLiteral("0000042"), QStringLiteral("PARAFUSO"), 10, 2.5);
        addProduct(2, QStringLiteral("0000007"), QStringLiteral("ARRUELA"), 10, 0.3, QStringLiteral("Ferragens Sul"));
        return openCounter();
    }

    // Reads the display text of one column in every row of the counter's item grid. Column 1 holds
    // the description. A row still being entered counts as a row too, which is why the
    // availability test subtracts one in ItemEntry.
    static QStringList gridColumn(TVendasForm *counter, int column)
    {
        auto *grid = counter->findChild<DBGrid *>();
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, column).data().toString();
        return texts;
    }

private Q_SLOTS:
    // Registers the windows once for the whole run, before any counter or picker is opened.
    void initTestCase() { Sales::registerWindows(); }
    // Each test starts with an open shop and closes it afterwards, so that no sale, counter or
    // stock change carries over to the next test.
    void init() { openShop(); }
    void cleanup() { closeShop(); }

    // A counter that has just opened has no sale: its total label shows R$ 0,00 and its sale
    // number is empty.
    void opensIdleWithItsCaption()
    {
        TVendasForm *counter = counterWithProducts();
        QVERIFY(counter);
        QCOMPARE(counter->windowTitle(), QStringLiteral("Controle de Vendas"));
        QCOMPARE(counter->state(), TVendasForm::State::Idle);
        QCOMPARE(findNamed<QLabel>(counter, QStringLiteral("TOTAL S/ DESCONTO:"))->text(), QStringLiteral("R$ 0,00"));
        QCOMPARE(text(counter, QStringLiteral("Nº da Venda")), QString());
        // Each opening makes another window.
        TVendasForm *second = openCounter();
        // A second opening must return a new window and not the one already shown.
        QVERIFY(second && second != counter);
    }

    // The check lambda below compares every group of controls with the expected flags for one
    // state. The states are walked in the order a sale goes through them, from idle back to idle
    // after the save.
    void controlsFollowTheState()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        // These controls stay enabled in every state, with or without a sale.
        const QStringList always = {QStringLiteral("Fechar Janela"), QStringLiteral("Adicionar Produto"),
                                    QStringLiteral("Adicionar Cliente")};
        // Enabled exactly while a sale is open, whether or not an item is being entered.
        const QStringList saleBoxes = {
            QStringLiteral("Data da Venda"), QStringLiteral("VENDEDOR"),       QStringLiteral("Nome do Cliente"),
            QStringLiteral("DESCONTO [R$]"), QStringLiteral("TOTAL C/ DESC."), QStringLiteral("VALOR PAGO"),
            QStringLiteral("TROCO"),         QStringLiteral("Buscar Cliente"), QStringLiteral("Cancelar Venda")};
        // Enabled exactly while an item is being entered.
        const QStringList itemBoxes = {QStringLiteral("Cod. Produto"),
                                       QStringLiteral("Valor [R$]"),
                                       QStringLiteral("Quantidade"),
                                       QStringLiteral("TOTAL"),
                                       QStringLiteral("Buscar Produto"),
                                       QStringLiteral("Incluir item na venda"),
                                       QStringLiteral("Cancelar inclusão do produto")};
        // The flags are: Nova Venda, the sale boxes, Incluir Produto, the item boxes, the item
        // grid, Excluir item and Salvar, in that order.
        auto check = [&](bool newSale, bool sale, bool includeProduct, bool items, bool grid, bool remove, bool save) {
            QCOMPARE(enabled(counter, QStringLiteral("Nova Venda")), newSale);
            for (const QString &c : always)
                QVERIFY2(enabled(counter, c), qPrintable(c));
            for (const QString &c : saleBoxes)
                QVERIFY2(enabled(counter, c) == sale, qPrintable(c));
            QCOMPARE(enabled(counter, QStringLiteral("Incluir Produto")), includeProduct);
            for (const QString &c : itemBoxes)
                QVERIFY2(enabled(counter, c) == items, qPrintable(c));
            // The description and the sale number are filled in by the counter, so they stay
            // disabled in every state.
            QVERIFY(!enabled(counter, QStringLiteral("Descrição")));
            QVERIFY(!enabled(counter, QStringLiteral("Nº da Venda")));
            QCOMPARE(enabled(counter, QStringLiteral("Itens da Venda")), grid);
            QCOMPARE(enabled(counter, QStringLiteral("Excluir item da venda")), remove);
            QCOMPARE(enabled(counter, QStringLiteral("Salvar e Finalizar Venda")), save);
        };
        check(true, false, false, false, true, false, false); // idle
        startSale(counter);
        check(false, true, true, false, true, false, false); // sale open, no item yet
        // Incluir Produto switches to item entry, and the grid is disabled while an item is being
        // typed.
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir Produto")));
        check(false, true, false, true, false, false, false); // item entry
        // The counter asks whether to include more after an item; answering no returns to the open
        // sale, where removing and saving become possible.
        script.answerNextConfirmation(false);
        addItem(counter, QStringLiteral("42"));
        check(false, true, true, false, true, true, true); // sale open with an item
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir Produto")));
        // Save stays enabled during item entry once the list holds items. Pressing it there is
        // refused, as savingWhileAnItemIsEnteredIsRefused shows.
        check(false, true, false, true, false, false, true); // item entry, the list holding items
        stopAdding(counter);
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        check(true, false, false, false, true, false, false); // idle after the save
        // The finished sale stays on screen.
        QCOMPARE(text(counter, QStringLiteral("VENDEDOR")), QStringLiteral("ANA"));
        // After the save the grid still lists the item that was sold.
        QCOMPARE(gridColumn(counter, 1), QStringList{QStringLiteral("PARAFUSO")});
    }

    // The proposed sale number is the highest existing number plus one, and 1 in an empty table.
    void saleNumbers_data()
    {
        QTest::addColumn<int>("lastSale");
        QTest::addColumn<int>("number");
        QTest::newRow("first sale of an empty table") << 0 << 1;
        QTest::newRow("after sale 7") << 7 << 8;
    }
    void saleNumbers()
    {
        QFETCH(int, lastSale);
        QFETCH(int, number);
        // A bare sale row with the given number stands for the last sale already saved.
        if (lastSale > 0)
            m_db->run(QStringLiteral("insert into vendas (idvenda, nomecli) values (?, 'ZECA')"), {lastSale});
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        QCOMPARE(text(counter, QStringLiteral("Nº da Venda")), QString::number(number));
        addItem(counter, QStringLiteral("42"));
        stopAdding(counter);
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        // Saving writes exactly one sale row, one item row and one stock exit, all under the
        // number that was shown when the sale started.
        QCOMPARE(count(QStringLiteral("select count(*) from vendas where idvenda = ?"), {number}), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = ?"), {number}), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = ?"), {number}), 1);
        // After the save the counter offers to print a receipt, as a confirmation with the title
        // below.
        const auto receipt = std::find_if(script.shown().begin(), script.shown().end(), [](const Messages::Shown &s) {
            return s.kind == Messages::Kind::Confirmation && s.title == QLatin1String("Imprimir Recibo");
        });
        QVERIFY(receipt != script.shown().end());
        QCOMPARE(receipt->text, QStringLiteral("Venda Concluida! Deseja imprimir um recibo da venda?"));
    }

    // Codes typed as digits find the stored 0000042 whatever their leading zeros or surrounding
    // blanks. Digits mixed with letters find nothing. A code stored with letters is found only
    // when typed exactly as stored, in the same case. A quote finds nothing. Code 9 reaches
    // product 4, but that product has no description, so it is treated as not found.
    void productCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description"); // "" when nothing is found
        QTest::newRow("42") << "42"
                            << "PARAFUSO";
        QTest::newRow("042") << "042"
                             << "PARAFUSO";
        QTest::newRow("0000042") << "0000042"
                                 << "PARAFUSO";
        QTest::newRow("with blanks") << " 42 "
                                     << "PARAFUSO";
        QTest::newRow("no such number") << "43"
                                        << "";
        QTest::newRow("digits and letters") << "4a2"
                                            << "";
        QTest::newRow("a number stored with letters, as stored") << "AB-7"
                                                                 << "BUCHA";
        QTest::newRow("a number stored with letters, other case") << "ab-7"
                                                                  << "";
        QTest::newRow("a quote") << "\"42"
                                 << "";
        QTest::newRow("a product without description") << "9"
                                                       << "";
    }
    void productCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, description);
        // Product 3 has a code with letters, and product 4 (code 0000009) has an empty
        // description; both serve the rows above.
        addProduct(3, QStringLiteral("AB-7"), QStringLiteral("BUCHA"), 5, 1);
        addProduct(4, QStringLiteral("0000009"), QString(), 5, 1);
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir Produto")));
        // Typing into the code box runs the lookup, just as leaving the box does.
        type(counter, QStringLiteral("Cod. Produto"), typed);
        if (description.isEmpty()) {
            // A code that is not found shows an error, empties the code and description boxes, and
            // puts the focus back in the code box so that a new code can be typed.
            QCOMPARE(script.last().text, QStringLiteral("Produto não encontrado"));
            QCOMPARE(script.last().kind, Messages::Kind::Error);
            QCOMPARE(text(counter, QStringLiteral("Cod. Produto")), QString());
            QCOMPARE(text(counter, QStringLiteral("Descrição")), QString());
            QCOMPARE(QApplication::focusWidget(), box(counter, QStringLiteral("Cod. Produto")));
            QCOMPARE(counter->state(), TVendasForm::State::ItemEntry);
            // Without a product, including does nothing.
            script.clear();
            QVERIFY(clickNamed(counter, QStringLiteral("Incluir item na venda")));
            // The script was emptied just before the click, so an empty script proves that the
            // click showed no message at all.
            QVERIFY(script.shown().isEmpty());
            QCOMPARE(counter->state(), TVendasForm::State::ItemEntry);
        } else {
            QVERIFY(script.shown().isEmpty());
            QCOMPARE(text(counter, QStringLiteral("Descrição")), description);
            // A product that is found comes with a quantity of 1 already filled in.
            QCOMPARE(text(counter, QStringLiteral("Quantidade")), QStringLiteral("1"));
        }
    }

    void productPicker()
    {
        TVendasForm *counter = counterWithProducts();
        // The product picker lists the rows of this shared dataset, so it is reopened over every
        // product first.
        m_db->dm.ProdForneQuery->reopen(QStringLiteral("select * from prodforne"));
        Messages::Script script;
        startSale(counter);
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir Produto")));
        QString title;
        // When the picker opens modally, the callback records its title, clicks the row whose code
        // column reads 0000007 and confirms with OK.
        script.onModal([&](QDialog *picker) {
            title = picker->windowTitle();
            auto *grid = picker->findChild<DBGrid *>();
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (grid->model()->index(r, 0).data().toString() == QLatin1String("0000007")) {
                    const QRect cell = grid->visualRect(grid->model()->index(r, 1));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                }
            QVERIFY(clickNamed(picker, QStringLiteral("OK")));
        });
        QVERIFY(clickNamed(counter, QStringLiteral("Buscar Produto")));
        QCOMPARE(title, QStringLiteral("Produtos"));
        QCOMPARE(text(counter, QStringLiteral("Cod. Produto")), QStringLiteral("0000007"));
        QCOMPARE(text(counter, QStringLiteral("Descrição")), QStringLiteral("ARRUELA"));
        QCOMPARE(text(counter, QStringLiteral("Quantidade")), QStringLiteral("1"));
        // Coming back through the code box keeps the product chosen.
        activate(counter);
        // Focusing the code box and tabbing out of it runs the lookup again on the code that was
        // picked, and the description must stay the same.
        box(counter, QStringLiteral("Cod. Produto"))->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box(counter, QStringLiteral("Cod. Produto")), Qt::Key_Tab);
        QCOMPARE(text(counter, QStringLiteral("Descrição")), QStringLiteral("ARRUELA"));
        // Answering no to "include more" ends item entry, so that the grid and the total can be
        // read.
        script.answerNextConfirmation(false);
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir item na venda")));
        QCOMPARE(gridColumn(counter, 1), QStringList{QStringLiteral("ARRUELA")});
        // One item of 0,30 makes the running total R$ 0,30.
        QCOMPARE(findNamed<QLabel>(counter, QStringLiteral("TOTAL S/ DESCONTO:"))->text(), QStringLiteral("R$ 0,30"));
    }

    // With no product registered and the dataset reopened empty, Buscar Produto shows a message
    // instead of an empty picker. The counter stays in item entry.
    void noProductNoPicker()
    {
        TVendasForm *counter = openCounter();
        m_db->dm.ProdForneQuery->reopen(QStringLiteral("select * from prodforne"));
        Messages::Script script;
        bool opened = false;
        script.onModal([&](QDialog *) { opened = true; });
        startSale(counter);
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir Produto")));
        QVERIFY(clickNamed(counter, QStringLiteral("Buscar Produto")));
        QVERIFY(!opened);
        QCOMPARE(script.last().text, QStringLiteral("Não existe produto cadastrado!"));
        QCOMPARE(counter->state(), TVendasForm::State::ItemEntry);
    }

    // Both add buttons must open their record window whether or not a sale is in progress.
    void addButtonsOpenTheRecordWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("saleOpen");
        QTest::newRow("product, no sale") << "Adicionar Produto"
                                          << "Cadastro de Produto" << false;
        QTest::newRow("product, during a sale") << "Adicionar Produto"
                                                << "Cadastro de Produto" << true;
        QTest::newRow("client, no sale") << "Adicionar Cliente"
                                         << "Cadastro de Cliente" << false;
        QTest::newRow("client, during a sale") << "Adicionar Cliente"
                                               << "Cadastro de Cliente" << true;
    }
    void addButtonsOpenTheRecordWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(bool, saleOpen);
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        if (saleOpen) {
            startSale(counter);
            // With no scripted answer, the "include more" question is answered yes, so this sale
            // is left in item entry; the check below relies on that state.
            addItem(counter, QStringLiteral("42"));
        }
        QString shown;
        // The title of whatever modal window the button opens is recorded for the comparison.
        script.onModal([&](QDialog *window) { shown = window->windowTitle(); });
        QVERIFY(clickNamed(counter, button));
        QCOMPARE(shown, title);
        // The sale in progress is untouched.
        if (saleOpen) {
            QCOMPARE(counter->state(), TVendasForm::State::ItemEntry);
            QCOMPARE(gridColumn(counter, 1).first(), QStringLiteral("PARAFUSO"));
        }
    }

    // Escape pressed on the form and on a box inside it must neither close the counter nor drop
    // the open sale.
    void escapeDoesNotClose()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        QTest::keyClick(counter, Qt::Key_Escape);
        QTest::keyClick(box(counter, QStringLiteral("VENDEDOR")), Qt::Key_Escape);
        QVERIFY(counter->isVisible());
        QCOMPARE(counter->state(), TVendasForm::State::SaleOpen);
    }

    // Each row sets the stock of product 1 and the quantities of successive items of it. Items
    // already included count against the stock, so 2 then 2 against 3 includes only the first
    // item. "2,5" is typed with a decimal comma and exactly uses up 2.5 units.
    void availability_data()
    {
        QTest::addColumn<double>("inStock");
        QTest::addColumn<QStringList>("quantities"); // one item each
        QTest::addColumn<int>("included");
        QTest::newRow("all of the stock") << 3.0 << QStringList{"3"} << 1;
        QTest::newRow("one more than the stock") << 3.0 << QStringList{"4"} << 0;
        QTest::newRow("a fraction of the stock") << 2.5 << QStringList{"2,5"} << 1;
        QTest::newRow("two items up to the stock") << 3.0 << QStringList{"2", "1"} << 2;
        QTest::newRow("two items past the stock together") << 3.0 << QStringList{"2", "2"} << 1;
    }
    void availability()
    {
        QFETCH(double, inStock);
        QFETCH(QStringList, quantities);
        QFETCH(int, included);
        addProduct(1, QStringLiteral("0000042"), QStringLiteral("PARAFUSO"), inStock, 2.5);
        TVendasForm *counter = openCounter();
        Messages::Script script;
        startSale(counter);
        for (const QString &q : quantities)
            addItem(counter, QStringLiteral("42"), q);
        // The grid also shows the refused row that is still being entered, so that row is
        // subtracted before comparing with the number of items included.
        QCOMPARE(gridColumn(counter, 3).size() - (counter->state() == TVendasForm::State::ItemEntry ? 1 : 0), included);
        // The stock message must appear exactly when some quantity was refused.
        const bool refused = included < quantities.size();
        QCOMPARE(script.texts().contains(QStringLiteral("Quantidade de item a vender é menor que a quantidade de item "
                                                        "disponível em estoque!")),
                 refused);
        if (refused) {
            QCOMPARE(script.last().title, QStringLiteral("ERRO"));
            QCOMPARE(script.last().kind, Messages::Kind::Error);
            // Still entering the refused item: its quantity can be changed.
            QCOMPARE(counter->state(), TVendasForm::State::ItemEntry);
            QVERIFY(enabled(counter, QStringLiteral("Quantidade")));
        }
    }

    // Each row prices product 2 by typing over its price. 1,5 × 0,3333 = 0,49995 is shown as R$
    // 0,50 and stored as 0.5. Three items of 0,333 store 0.999 for the sale while the label shows
    // R$ 1,00. 2 × 1234,5 = 2469 is shown with a thousands separator.
    void totals_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("runningTotal");
        QTest::addColumn<double>("stored"); // TOTALVENDA
        QTest::addColumn<double>("firstItem");
        QTest::newRow("1,5 at 0,3333") << "0,3333" << QStringList{"1,5"} << "R$ 0,50" << 0.5 << 0.5;
        QTest::newRow("three at 0,333") << "0,333" << QStringList{"1", "1", "1"} << "R$ 1,00" << 0.999 << 0.333;
        QTest::newRow("thousands") << "1234,5" << QStringList{"2"} << "R$ 2.469,00" << 2469.0 << 2469.0;
    }
    void totals()
    {
        QFETCH(QString, price);
        QFETCH(QStringList, quantities);
        QFETCH(QString, runningTotal);
        QFETCH(double, stored);
        QFETCH(double, firstItem);
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        for (const QString &q : quantities)
            addItem(counter, QStringLiteral("7"), q, price);
        stopAdding(counter);
        QCOMPARE(findNamed<QLabel>(counter, QStringLiteral("TOTAL S/ DESCONTO:"))->text(), runningTotal);
        // The net total box shows the label's amount without the leading "R$ " (three characters),
        // since no discount was typed.
        QCOMPARE(text(counter, QStringLiteral("TOTAL C/ DESC.")), runningTotal.mid(3));
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(this->stored(QStringLiteral("select totalvenda from vendas")).toDouble(), stored);
        QCOMPARE(this->stored(QStringLiteral("select first 1 totalprod from ivendas")).toDouble(), firstItem);
        QCOMPARE(this->stored(QStringLiteral("select first 1 valorprod from ivendas")).toDouble(),
                 Money::parse(price)->toDouble());
    }

    // 2 × 2,50 + 1 × 0,30 = 5,30. Clicking the first row selects product 1 for removal, which
    // leaves 0,30; removing the last item disables both removal and saving.
    void removingAnItemTakesItOffTheTotal()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"), QStringLiteral("2"));
        addItem(counter, QStringLiteral("7"), QStringLiteral("1"));
        stopAdding(counter);
        QCOMPARE(findNamed<QLabel>(counter, QStringLiteral("TOTAL S/ DESCONTO:"))->text(), QStringLiteral("R$ 5,30"));
        auto *grid = counter->findChild<DBGrid *>();
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(clickNamed(counter, QStringLiteral("Excluir item da venda")));
        QCOMPARE(gridColumn(counter, 1), QStringList{QStringLiteral("ARRUELA")});
        QCOMPARE(findNamed<QLabel>(counter, QStringLiteral("TOTAL S/ DESCONTO:"))->text(), QStringLiteral("R$ 0,30"));
        QVERIFY(clickNamed(counter, QStringLiteral("Excluir item da venda")));
        QVERIFY(!enabled(counter, QStringLiteral("Excluir item da venda")));
        QVERIFY(!enabled(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(findNamed<QLabel>(counter, QStringLiteral("TOTAL S/ DESCONTO:"))->text(), QStringLiteral("R$ 0,00"));
    }

    // The single item is 5 units of product 1 at 2,50, so 12,50. A discount of 2,5 gives 10,00
    // net, and 50 paid gives 40,00 change. Paying less or typing a lone comma leaves the change
    // empty and the typed text unformatted, with a message; the save still goes ahead. A discount
    // above the total stores a negative total. Letters are not accepted while typing, so "1a"
    // becomes 1 and "2b0" becomes 20.
    void discountAndChange_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("paidShown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("stored");
        // One item of 12,50.
        QTest::newRow("paid equal to the total") << "0"
                                                 << "12,50"
                                                 << "12,50"
                                                 << "0,00"
                                                 << "12,50"
                                                 << "" << 12.5;
        QTest::newRow("paid more, with a discount") << "2,5"
                                                    << "50"
                                                    << "10,00"
                                                    << "40,00"
                                                    << "50,00"
                                                    << "" << 10.0;
        QTest::newRow("paid less") << "0"
                                   << "10"
                                   << "12,50"
                                   << ""
                                   << "10" << SaleRules::kPaidTooLittle << 12.5;
        QTest::newRow("a comma alone paid") << "0"
                                            << ","
                                            << "12,50"
                                            << ""
                                            << "," << SaleRules::kNotANumber.arg(QStringLiteral("VALOR PAGO")) << 12.5;
        QTest::newRow("discount larger than the total") << "25,5"
                                                        << ""
                                                        << "-13,00"
                                                        << ""
                                                        << ""
                                                        << "" << -13.0;
        QTest::newRow("letters are not typed") << "1a"
                                               << "2b0"
                                               << "11,50"
                                               << "8,50"
                                               << "20,00"
                                               << "" << 11.5;
    }
    void discountAndChange()
    {
        QFETCH(QString, discount);
        QFETCH(QString, paid);
        QFETCH(QString, net);
        QFETCH(QString, change);
        QFETCH(QString, paidShown);
        QFETCH(QString, message);
        QFETCH(double, stored);
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"), QStringLiteral("5"));
        stopAdding(counter);
        type(counter, QStringLiteral("DESCONTO [R$]"), discount);
        QCOMPARE(text(counter, QStringLiteral("TOTAL C/ DESC.")), net);
        script.clear();
        // The script is emptied after the discount, so that only the messages caused by the paid
        // amount are compared.
        type(counter, QStringLiteral("VALOR PAGO"), paid);
        QCOMPARE(text(counter, QStringLiteral("TROCO")), change);
        QCOMPARE(text(counter, QStringLiteral("VALOR PAGO")), paidShown);
        QCOMPARE(script.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The save goes ahead in every row, including those where the paid amount drew a message,
        // and stores the net total.
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(this->stored(QStringLiteral("select totalvenda from vendas")).toDouble(), stored);
    }

    // A name that was only typed stores no client key. A picked client stores its key and name.
    // Typing another name after picking clears the key and stores the typed name.
    void clients_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QVariant>("clientKey");
        QTest::addColumn<QString>("name");
        QTest::newRow("typed and never picked") << false << "" << QVariant() << "JOANA";
        QTest::newRow("picked after an item") << true << "" << QVariant(2) << "BIA ROCHA";
        QTest::newRow("picked, then another name typed") << true << "ZE" << QVariant() << "ZE";
    }
    void clients()
    {
        QFETCH(bool, pick);
        QFETCH(QString, retyped);
        QFETCH(QVariant, clientKey);
        QFETCH(QString, name);
        addClient(1, QStringLiteral("ZECA"));
        addClient(2, QStringLiteral("BIA ROCHA"));
        // The client picker lists this shared dataset, so it is reopened over both clients.
        m_db->dm.ClientesQuery->reopen(QStringLiteral("select * from clientes"));
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"));
        addItem(counter, QStringLiteral("7"));
        stopAdding(counter);
        if (pick) {
            script.onModal([](QDialog *picker) {
                // The callback selects the row whose key column reads 2 in the client picker; any
                // other modal window is only closed with OK.
                if (picker->windowTitle() != QLatin1String("Clientes"))
                    return; // the receipt's preview after the save
                auto *grid = picker->findChild<DBGrid *>();
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                    if (grid->model()->index(r, 0).data().toString() == QLatin1String("2")) {
                        const QRect cell = grid->visualRect(grid->model()->index(r, 1));
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                    }
                QVERIFY(clickNamed(picker, QStringLiteral("OK")));
            });
            QVERIFY(clickNamed(counter, QStringLiteral("Buscar Cliente")));
            QCOMPARE(text(counter, QStringLiteral("Nome do Cliente")), QStringLiteral("BIA ROCHA"));
        }
        if (!retyped.isEmpty())
            type(counter, QStringLiteral("Nome do Cliente"), retyped);
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(stored(QStringLiteral("select nomecli from vendas")).toString(), name);
        // The key is compared as a QVariant, so an empty key must be stored as null and not as 0.
        QCOMPARE(stored(QStringLiteral("select idcliente from vendas")), clientKey);
        // Every item of the sale carries the sale's client.
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas")), 2);
        // The sale's client key, or its absence, is copied into every item row.
        if (clientKey.isNull())
            QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idcliente is not null")), 0);
        else
            QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idcliente = ?"), {clientKey}), 2);
    }

    void namesAreRequired_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("client");
        QTest::newRow("no salesperson") << ""
                                        << "JOANA";
        QTest::newRow("no client") << "ANA"
                                   << "";
    }
    // A missing seller or client name refuses the save with a message, leaves the sale open and
    // writes no sale row.
    void namesAreRequired()
    {
        QFETCH(QString, seller);
        QFETCH(QString, client);
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter, seller, client);
        addItem(counter, QStringLiteral("42"));
        stopAdding(counter);
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(script.last().text, QStringLiteral("Nome do VENDEDOR e do CLIENTE devem ser preenchidos!"));
        QCOMPARE(counter->state(), TVendasForm::State::SaleOpen);
        QCOMPARE(count(QStringLiteral("select count(*) from vendas")), 0);
    }

    void savingWhileAnItemIsEnteredIsRefused()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"));
        // "Yes, include more": the next item is being entered.
        type(counter, QStringLiteral("Cod. Produto"), QStringLiteral("7"));
        QCOMPARE(counter->state(), TVendasForm::State::ItemEntry);
        // Saving now is refused with a message that points to the cancel button; the item being
        // entered and its description are kept, and nothing is written.
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QVERIFY(script.last().text.contains(QStringLiteral("Cancelar inclusão do produto")));
        QCOMPARE(counter->state(), TVendasForm::State::ItemEntry);
        QCOMPARE(text(counter, QStringLiteral("Descrição")), QStringLiteral("ARRUELA"));
        QCOMPARE(count(QStringLiteral("select count(*) from vendas")), 0);
        // Once the item is in, the sale saves with both.
        script.answerNextConfirmation(false);
        // Including the pending item and answering no to "include more" returns the counter to the
        // open sale, from which the save writes both items.
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir item na venda")));
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 1")), 2);
    }

    // entry is the combo index reached with the arrow keys, or −1 to type straight into the
    // editable combo. Index 3 shows a free-text box for another form of payment. A null stored
    // value means the save must be refused: 30 characters fit, 31 do not.
    void payment_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");  // into the free-text box, or into the payment box for entry -1
        QTest::addColumn<QString>("button"); // the register button's caption, "" when hidden
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("cash") << 0 << ""
                              << "" << QVariant(QStringLiteral("Dinheiro à vista"));
        QTest::newRow("cheque") << 1 << ""
                                << "Cadastrar Cheque" << QVariant(QStringLiteral("Cheque"));
        QTest::newRow("carnê") << 2 << ""
                               << "Cadastrar Carnê" << QVariant(QStringLiteral("Carnê"));
        QTest::newRow("other, typed") << 3 << "Cartão Visa"
                                      << "" << QVariant(QStringLiteral("Cartão Visa"));
        QTest::newRow("other, empty") << 3 << ""
                                      << "" << QVariant(QString());
        QTest::newRow("typed into the box") << -1 << "Boleto"
                                            << "" << QVariant(QStringLiteral("Boleto"));
        QTest::newRow("thirty characters") << 3 << QString(30, u'P') << "" << QVariant(QString(30, u'P'));
        QTest::newRow("thirty-one characters refused") << 3 << QString(31, u'P') << "" << QVariant();
    }
    void payment()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QVariant, stored);
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"));
        stopAdding(counter);
        // A new sale defaults to cash payment.
        auto *payment = findNamed<QComboBox>(counter, QStringLiteral("Forma de Pagamento"));
        QCOMPARE(payment->currentText(), QStringLiteral("Dinheiro à vista"));
        if (entry >= 0) {
            payment->setFocus(Qt::MouseFocusReason);
            // Each Down key moves one entry, so the index afterwards equals the row's entry.
            for (int i = 0; i < entry; ++i)
                QTest::keyClick(payment, Qt::Key_Down);
            QCOMPARE(payment->currentIndex(), entry);
        } else {
            // Selecting all first makes the typed text replace the default entry instead of adding
            // to it.
            payment->lineEdit()->selectAll();
            typeText(payment->lineEdit(), typed);
        }
        auto *free = box(counter, QStringLiteral("Outra Forma de Pagamento"));
        // The free-text box is visible only for the fourth entry.
        QCOMPARE(free->isVisible(), entry == 3);
        if (entry == 3 && !typed.isEmpty())
            type(counter, QStringLiteral("Outra Forma de Pagamento"), typed);
        QAbstractButton *shown = button.isEmpty() ? nullptr : findNamed<QAbstractButton>(counter, button);
        if (!button.isEmpty())
            QVERIFY(shown && shown->isVisible());
        // The cheque button is either absent or visible exactly when the cheque entry is chosen.
        QVERIFY(!findNamed<QAbstractButton>(counter, QStringLiteral("Cadastrar Cheque"))
                || findNamed<QAbstractButton>(counter, QStringLiteral("Cadastrar Cheque"))->isVisible()
                       == (entry == 1));
        script.clear();
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        // A refused payment text is neither cut to fit nor lost, as the checks below show.
        if (stored.isNull()) {
            // Refused, never cut: nothing written, the sale still open with what was typed.
            QVERIFY(script.last().text.contains(QStringLiteral("no máximo 30 caracteres")));
            QCOMPARE(count(QStringLiteral("select count(*) from vendas")), 0);
            QCOMPARE(counter->state(), TVendasForm::State::SaleOpen);
            QCOMPARE(free->text(), typed);
        } else {
            // The stored form of payment is the entry's text, or the typed text, or an empty
            // string when the free box was left empty.
            QCOMPARE(this->stored(QStringLiteral("select formapagto from vendas")).toString(), stored.toString());
        }
    }

    void pastDateGoesIntoTheSaleAndItsMovements()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        auto *date = findNamed<QDateEdit>(counter, QStringLiteral("Data da Venda"));
        QCOMPARE(date->date(), QDate::currentDate());
        // Tabbing into the box selects the day; the date is typed over it.
        date->setFocus(Qt::TabFocusReason);
        // The typed digits fill day, month and year in turn, giving the date checked next.
        typeText(date, QStringLiteral("01022020"));
        QCOMPARE(date->date(), QDate(2020, 2, 1));
        addItem(counter, QStringLiteral("42"));
        addItem(counter, QStringLiteral("7"));
        stopAdding(counter);
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        // The sale row stores the date that was typed, not today's date, and each of the two stock
        // exits carries it as well.
        QCOMPARE(stored(QStringLiteral("select datavenda from vendas")).toString(), QStringLiteral("01/02/2020"));
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where datacad = '2020-02-01'")), 2);
    }

    void savingWritesTheSaleItsItemsAndItsExits()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        // The seller is typed in lower case; the sale stores it upper-cased.
        startSale(counter, QStringLiteral("ana"), QStringLiteral("JOANA"));
        addItem(counter, QStringLiteral("0000042"), QStringLiteral("2"));
        addItem(counter, QStringLiteral("7"), QStringLiteral("3"));
        stopAdding(counter);
        // 2 × 2,50 + 3 × 0,30 = 5,90; a discount of 0,90 leaves 5,00 as the stored sale total,
        // while the item of product 2 stores its own 0,90.
        type(counter, QStringLiteral("DESCONTO [R$]"), QStringLiteral("0,9"));
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));

        QCOMPARE(stored(QStringLiteral("select vendedor from vendas where idvenda = 1")).toString(),
                 QStringLiteral("ANA"));
        QCOMPARE(stored(QStringLiteral("select desconto from vendas")).toDouble(), 0.9);
        QCOMPARE(stored(QStringLiteral("select totalvenda from vendas")).toDouble(), 5.0);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 1")), 2);
        // The item typed as "7" stores the product's full code, 0000007.
        QCOMPARE(stored(QStringLiteral("select nprod from ivendas where idproduto = 2")).toString(),
                 QStringLiteral("0000007"));
        QCOMPARE(stored(QStringLiteral("select totalprod from ivendas where idproduto = 2")).toDouble(), 0.9);

        // One exit per item, in the order entered.
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 1 and tipo = 'saida'")), 2);
        // The exit numbers follow the entry order: exit 1 is product 1 and exit 2 is product 2,
        // with its quantity of 3.
        QCOMPARE(stored(QStringLiteral("select idprod from prodent where idprodent = 1")).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("select idprod from prodent where idprodent = 2")).toInt(), 2);
        QCOMPARE(stored(QStringLiteral("select qtdeent from prodent where idprodent = 2")).toDouble(), 3.0);
        // The supplier name given to product 2 is copied into its exit.
        QCOMPARE(stored(QStringLiteral("select nomeforne from prodent where idprodent = 2")).toString(),
                 QStringLiteral("Ferragens Sul"));
        QCOMPARE(stored(QStringLiteral("select descricao from prodent where idprodent = 1")).toString(),
                 QStringLiteral("PARAFUSO"));
        QCOMPARE(stored(QStringLiteral("select nprod from prodent where idprodent = 1")).toString(),
                 QStringLiteral("0000042"));
        // The note of each exit joins the client, the sale number and the upper-cased seller.
        QCOMPARE(stored(QStringLiteral("select obs from prodent where idprodent = 1")).toString(),
                 QStringLiteral("Vendido para o cliente: JOANA. Nº da Venda: 1. Vendedor: ANA"));

        // The finished sale stays on screen, greyed.
        QCOMPARE(counter->state(), TVendasForm::State::Idle);
        // After the save the number, the client and both items remain visible, and the client box
        // is disabled.
        QCOMPARE(text(counter, QStringLiteral("Nº da Venda")), QStringLiteral("1"));
        QCOMPARE(text(counter, QStringLiteral("Nome do Cliente")), QStringLiteral("JOANA"));
        QCOMPARE(gridColumn(counter, 1), (QStringList{QStringLiteral("PARAFUSO"), QStringLiteral("ARRUELA")}));
        QVERIFY(!enabled(counter, QStringLiteral("Nome do Cliente")));

        // The next sale starts empty, with the next number.
        QVERIFY(clickNamed(counter, QStringLiteral("Nova Venda")));
        // The next sale is numbered 2, and its item list, total and seller start empty.
        QCOMPARE(text(counter, QStringLiteral("Nº da Venda")), QStringLiteral("2"));
        QCOMPARE(gridColumn(counter, 1), QStringList());
        QCOMPARE(findNamed<QLabel>(counter, QStringLiteral("TOTAL S/ DESCONTO:"))->text(), QStringLiteral("R$ 0,00"));
        QCOMPARE(text(counter, QStringLiteral("VENDEDOR")), QString());
    }

    // Product 1 at 2 × 2,50 makes 5,00. One Down key selects the cheque, whose register button
    // opens a cheque window prefilled with the sale's client and amount. Recording the cheque
    // writes its row at once. Cancelling the sale afterwards removes the sale but keeps the
    // cheque, which the cancel confirmation warns about.
    void cancellingAfterAChequeKeepsTheCheque()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"), QStringLiteral("2"));
        stopAdding(counter);
        auto *payment = findNamed<QComboBox>(counter, QStringLiteral("Forma de Pagamento"));
        payment->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(payment, Qt::Key_Down);
        QString client, amount;
        // The cheque window is modal: the callback reads its prefilled client and amount, types a
        // number and records the cheque with Gravar.
        script.onModal([&](QDialog *cheque) {
            QCOMPARE(cheque->windowTitle(), QStringLiteral("Cadastro de Cheque"));
            client = text(cheque, QStringLiteral("Nome do Cliente"));
            amount = text(cheque, QStringLiteral("Valor [R$]"));
            type(cheque, QStringLiteral("Número do Cheque"), QStringLiteral("000123"));
            QVERIFY(clickNamed(cheque, QStringLiteral("Gravar")));
        });
        QVERIFY(clickNamed(counter, QStringLiteral("Cadastrar Cheque")));
        QCOMPARE(client, QStringLiteral("JOANA"));
        QVERIFY2(amount.contains(QStringLiteral("5,00")), qPrintable(amount));
        QCOMPARE(count(QStringLiteral("select count(*) from cheques")), 1);

        // The cancel confirmation is answered yes.
        script.answerNextConfirmation(true);
        QVERIFY(clickNamed(counter, QStringLiteral("Cancelar Venda")));
        QCOMPARE(script.last().title, QStringLiteral("Cancelar Venda"));
        QVERIFY(script.last().text.startsWith(QStringLiteral("Cancelar a Venda?\nATENCÃO - Se você cadastrou")));
        QCOMPARE(counter->state(), TVendasForm::State::Idle);
        QCOMPARE(count(QStringLiteral("select count(*) from vendas")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas")), 0);
        // The cheque row stays after the sale is cancelled.
        QCOMPARE(count(QStringLiteral("select count(*) from cheques")), 1);
        QCOMPARE(text(counter, QStringLiteral("Nº da Venda")), QString());
        QCOMPARE(text(counter, QStringLiteral("Nome do Cliente")), QString());
        // Cancelling resets the payment to cash and hides the cheque button again.
        QCOMPARE(payment->currentIndex(), 0);
        QVERIFY(!findNamed<QAbstractButton>(counter, QStringLiteral("Cadastrar Cheque"))->isVisible());
    }

    // Answering no to the cancel question keeps the sale open with its items.
    void cancelAnsweredNoKeepsTheSale()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"));
        stopAdding(counter);
        script.answerNextConfirmation(false);
        QVERIFY(clickNamed(counter, QStringLiteral("Cancelar Venda")));
        QCOMPARE(counter->state(), TVendasForm::State::SaleOpen);
        QCOMPARE(gridColumn(counter, 1), QStringList{QStringLiteral("PARAFUSO")});
    }

    // 4 × 2,50 = 10,00, less a discount of 1, gives 9,00. The cheque is registered after the save,
    // and its window must receive this net total rather than the total before the discount.
    void afterTheSaveTheChequeCarriesTheNetTotal()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"), QStringLiteral("4"));
        stopAdding(counter);
        type(counter, QStringLiteral("DESCONTO [R$]"), QStringLiteral("1"));
        auto *payment = findNamed<QComboBox>(counter, QStringLiteral("Forma de Pagamento"));
        payment->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(payment, Qt::Key_Down);
        // The save leaves the cheque chosen, so the cheque button can still be pressed afterwards.
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QString amount;
        script.onModal([&](QDialog *cheque) { amount = text(cheque, QStringLiteral("Valor [R$]")); });
        QVERIFY(clickNamed(counter, QStringLiteral("Cadastrar Cheque")));
        QVERIFY2(amount.contains(QStringLiteral("9,00")), qPrintable(amount));
    }

    // Closing the window drops the sale without asking anything, and it writes no sale or item
    // row.
    void closingDropsTheSale()
    {
        TVendasForm *counter = counterWithProducts();
        Messages::Script script;
        startSale(counter);
        addItem(counter, QStringLiteral("42"));
        // The QPointer becomes null when the form is deleted; QTRY_VERIFY waits for that, since
        // the deletion can happen later in the event loop.
        QPointer<TVendasForm> alive(counter);
        QVERIFY(clickNamed(counter, QStringLiteral("Fechar Janela")));
        QTRY_VERIFY(!alive);
        QCOMPARE(count(QStringLiteral("select count(*) from vendas")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas")), 0);
        // Nothing was asked.
        QVERIFY(!script.texts().contains(QStringLiteral("Cancelar Venda")));
    }

    // Both counters start with the proposed number 1 because nothing has been saved yet. The
    // second counter saves first and takes number 1. The first counter keeps its item list and its
    // open sale, and at its own save it takes number 2. Its items and its stock exit follow it to
    // number 2.
    void twoCountersKeepTheirOwnSales()
    {
        addProduct(1, QStringLiteral("0000042"), QStringLiteral("PARAFUSO"), 10, 2.5);
        addProduct(2, QStringLiteral("0000007"), QStringLiteral("ARRUELA"), 10, 0.3);
        Messages::Script script;
        TVendasForm *first = openCounter();
        startSale(first, QStringLiteral("ANA"), QStringLiteral("JOANA"));
        addItem(first, QStringLiteral("42"));
        stopAdding(first);
        // A second counter sells while the first one's sale waits.
        TVendasForm *second = openCounter();
        QVERIFY(second && second != first);
        startSale(second, QStringLiteral("BETO"), QStringLiteral("ZECA"));
        QCOMPARE(text(second, QStringLiteral("Nº da Venda")), QStringLiteral("1"));
        addItem(second, QStringLiteral("7"));
        addItem(second, QStringLiteral("7"));
        stopAdding(second);
        // The sales list reloading the shared sales datasets touches neither.
        m_db->dm.VendasQuery->reopen(QStringLiteral("select * from vendas"));
        m_db->dm.IVendasQuery->reopen(QStringLiteral("select * from ivendas"));
        QVERIFY(clickNamed(second, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(gridColumn(second, 1), (QStringList{QStringLiteral("ARRUELA"), QStringLiteral("ARRUELA")}));

        activate(first);
        QCOMPARE(gridColumn(first, 1), QStringList{QStringLiteral("PARAFUSO")});
        QCOMPARE(first->state(), TVendasForm::State::SaleOpen);
        // Its provisional number was taken meanwhile: it is saved under the next one.
        QCOMPARE(text(first, QStringLiteral("Nº da Venda")), QStringLiteral("1"));
        QVERIFY(clickNamed(first, QStringLiteral("Salvar e Finalizar Venda")));
        // The number shown changes to 2 at the save, so the screen matches the number the sale was
        // actually written under.
        QCOMPARE(text(first, QStringLiteral("Nº da Venda")), QStringLiteral("2"));
        QCOMPARE(stored(QStringLiteral("select nomecli from vendas where idvenda = 1")).toString(),
                 QStringLiteral("ZECA"));
        QCOMPARE(stored(QStringLiteral("select nomecli from vendas where idvenda = 2")).toString(),
                 QStringLiteral("JOANA"));
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 1 and idproduto = 2")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas where idvendas = 2 and idproduto = 1")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from ivendas")), 3);
        // The stock exit of the first counter's sale is written under the number that sale was
        // saved with, not under its provisional 1.
        QCOMPARE(count(QStringLiteral("select count(*) from prodent where idvenda = 2 and idprod = 1")), 1);
    }
};

// The counter and its pickers are widgets, so this test runs with a full application object,
// unlike the stock test.
QTEST_MAIN(TestVendas)
#include "tst_vendas.moc"
