// The service order editor driven as a user drives it: from the main
// window's opener, with clicks, typing and function keys, checking what the
// database holds and what the screen shows.

#include "dbgrid.h"
#include "emailform.h"
#include "installpaths.h"
#include "messages.h"
#include "modules.h"
#include "ordemservform.h"
#include "ordersshop.h"
#include "preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <memory>

namespace {

const QString kMaria = QStringLiteral("Maria Souza");

} // namespace

// Widgets are found by their captions and stored values are read back through the shop; every test
// slot starts from the new shop that init builds.
class TestOrdemserv : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrdersShop> shop;

    // Opens the editor through the module registry as the main window's opener does, then takes
    // the newest editor child, so a second call returns a second window. Returns null when the
    // opening fails or no editor is found. The window is activated and the exposure wait's result
    // ignored, so later key presses reach its focus widget whenever the platform allows.
    TOrdemservForm *openEditor()
    {
        if (!Modules::open(QStringLiteral("TOrdemservForm"), &shop->mainWindow))
            return nullptr;
        auto *editor = OrdersShop::newest<TOrdemservForm>(&shop->mainWindow);
        if (editor) {
            editor->activateWindow();
            (void)QTest::qWaitForWindowExposed(editor);
        }
        return editor;
    }
    // A missing box yields a text naming the caption instead of a null dereference, so a QCOMPARE
    // failure shows which caption was not found.
    static QString text(QWidget *window, const QString &caption)
    {
        auto *box = findNamed<QLineEdit>(window, caption);
        return box ? box->text() : QStringLiteral("<no box %1>").arg(caption);
    }
    // Takes the first DBGrid under the window; the helpers below dereference it unchecked, so the
    // editor must have one.
    static DBGrid *grid(QWidget *window) { return window->findChild<DBGrid *>(); }
    // The grid row showing an order number; -1 when none does.
    static int rowOf(QWidget *window, const QString &number)
    {
        // Column 1 holds the order number, as the checks on "000001" show; with a single saved
        // order 000001 this returns 0.
        QAbstractItemModel *m = grid(window)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toString() == number)
                return r;
        return -1;
    }
    // Clicks the centre of the row's number cell on the viewport, so the row is selected as a
    // user's mouse would select it.
    static void clickRow(QWidget *window, int row)
    {
        DBGrid *g = grid(window);
        const QRect cell = g->visualRect(g->model()->index(row, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The key goes to the focused widget, or to the window when nothing has focus, so function
    // keys act from wherever the cursor is.
    static void press(QWidget *window, Qt::Key key)
    {
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, key);
    }
    // False when the caption finds no button as well as when the button is unchecked.
    static bool checked(QWidget *window, const QString &caption)
    {
        auto *b = findNamed<QAbstractButton>(window, caption);
        return b && b->isChecked();
    }
    // Reads one expression from the row with the given idordem: the column text is placed into the
    // SQL so callers can pass "count(*)", while the key is bound. count(*) thus gives 1 or 0,
    // telling whether that order exists.
    QVariant stored(const QString &column, int order)
    {
        return shop->scalar(QStringLiteral("select %1 from ordemserv where idordem = ?").arg(column), {order});
    }
    // The editor counts as in entry exactly while "Gravar [F5]" is enabled; the button is
    // dereferenced unchecked, so it must exist.
    static bool inEntry(QWidget *window)
    {
        return findNamed<QAbstractButton>(window, QStringLiteral("Gravar [F5]"))->isEnabled();
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets its own shop with clients 1 (Maria Souza) and 2 (José Lima) and no
        // orders.
        shop = std::make_unique<OrdersShop>();
        shop->addClient(1, kMaria);
        shop->addClient(2, QStringLiteral("José Lima"));
    }
    // Dropping the shop after each test keeps one test's orders and clients out of the next.
    void cleanup() { shop.reset(); }

    // The first order of an empty table is 000001; the total comes from the
    // amounts in fixed point, whatever was typed in "Valor Total".
    void newOrder_data()
    {
        // The amounts follow the order of the captions list in newOrder; an empty entry skips
        // typing into that box.
        QTest::addColumn<QStringList>("amounts"); // Peças, Mão de Obra, Deslocamento, Desconto ("" leaves it)
        QTest::addColumn<QString>("typedTotal");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("shownOnEntering");
        // 100 + 50,5 + 10 − 20,25 = 140,25, typed and shown with a decimal comma.
        QTest::newRow("worked example") << QStringList{"100", "50,5", "10", "20,25"} << "" << 140.25 << "140,25";
        // With nothing typed the sum is 0, shown as "0" on entering the total.
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << "" << 0.0 << "0";
        // Same amounts as the worked example; the 999 typed into the total after entering it is
        // replaced, and 140.25 is stored.
        QTest::newRow("hand-typed total replaced")
            << QStringList{"100", "50,5", "10", "20,25"} << "999" << 140.25 << "140,25";
        // 10 + 5 + 0 − 20,5 = −5,5: a discount above the sum gives a negative total rather than
        // being refused.
        QTest::newRow("discount larger than the sum") << QStringList{"10", "5", "", "20,5"} << "" << -5.5 << "-5,5";
    }
    void newOrder()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, typedTotal);
        QFETCH(double, total);
        QFETCH(QString, shownOnEntering);
        // Client 1 is made current before opening, so the editor opens on Maria Souza's orders.
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Ordem de Serviço"));
        QCOMPARE(text(editor, QStringLiteral("Nome do Cliente")), kMaria);
        // In browse mode the save button and the product description are disabled.
        QVERIFY(!inEntry(editor));
        QVERIFY(!findNamed<QLineEdit>(editor, QStringLiteral("Descrição do Produto"))->isEnabled());

        // F1 starts a new order: insert mode, requester filled from the client, registration
        // date-time beginning with today's date and " - ", out of warranty chosen, no voltage
        // checked and the warranty terms disabled.
        press(editor, Qt::Key_F1);
        QVERIFY(inEntry(editor));
        QCOMPARE(editor->mode(), TOrdemservForm::Mode::Insert);
        QCOMPARE(text(editor, QStringLiteral("Solicitante")), kMaria);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY2(text(editor, QStringLiteral("Data - Hora de Cadastro")).startsWith(today + QStringLiteral(" - ")),
                 qPrintable(text(editor, QStringLiteral("Data - Hora de Cadastro"))));
        QVERIFY(checked(editor, QStringLiteral("Fora de Garantia")));
        QVERIFY(!checked(editor, QStringLiteral("110 Volts")) && !checked(editor, QStringLiteral("220 Volts")));
        QVERIFY(!findNamed<QPlainTextEdit>(editor, QStringLiteral("Termos da Garantia"))->isEnabled());

        typeInto(editor, QStringLiteral("Descrição do Produto"), QStringLiteral("Geladeira Brastemp"));
        const QStringList captions{QStringLiteral("Peças"), QStringLiteral("Mão de Obra"),
                                   QStringLiteral("Deslocamento"), QStringLiteral("Desconto")};
        for (int i = 0; i < captions.size(); ++i)
            if (!amounts[i].isEmpty())
                typeInto(editor, captions[i], amounts[i]);
        // Entering "Valor Total" shows the amounts' total.
        auto *totalBox = findNamed<QLineEdit>(editor, QStringLiteral("Valor Total"));
        // Focus entering "Valor Total" is what fills it with the computed sum, so it is compared
        // right after.
        totalBox->setFocus();
        QCOMPARE(totalBox->text(), shownOnEntering);
        if (!typedTotal.isEmpty())
            typeInto(editor, QStringLiteral("Valor Total"), typedTotal);

        // F5 saves and leaves entry. The stored row uses key 1 and the six-digit zero-padded
        // number 000001; volts110 2 and garantiaitem 2 stand for the unchecked 110 box and "Fora
        // de Garantia", and situacao stays null because no status was chosen.
        press(editor, Qt::Key_F5);
        QVERIFY(!inEntry(editor));
        QCOMPARE(stored(QStringLiteral("count(*)"), 1).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("nordem"), 1).toString(), QStringLiteral("000001"));
        QCOMPARE(stored(QStringLiteral("idcliente"), 1).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("valortot"), 1).toDouble(), total);
        QCOMPARE(stored(QStringLiteral("descricao"), 1).toString(), QStringLiteral("Geladeira Brastemp"));
        QCOMPARE(stored(QStringLiteral("volts110"), 1).toInt(), 2);
        QCOMPARE(stored(QStringLiteral("garantiaitem"), 1).toInt(), 2);
        QVERIFY(stored(QStringLiteral("situacao"), 1).isNull());
        // The grid lists the saved order, selected.
        QCOMPARE(grid(editor)->model()->rowCount(), 1);
        QCOMPARE(grid(editor)->model()->index(0, 1).data().toString(), QStringLiteral("000001"));
        QCOMPARE(text(editor, QStringLiteral("Número da OS")), QStringLiteral("000001"));
    }

    // The voltage boxes and warranty buttons follow the selected row; a save
    // writes them back, and out of warranty the terms stay as they were.
    void mirrorsAcrossRows()
    {
        // Order 1: 110 checked (1), 220 unchecked (2), under warranty (1). Order 2 is the reverse
        // and out of warranty. Order 3 holds a null, a 0 and a null warranty.
        shop->addOrder(OrdersShop::Order(1, 1).volts(1, 2).warranty(1));
        shop->addOrder(OrdersShop::Order(2, 1).volts(2, 1).warranty(2));
        shop->addOrder(OrdersShop::Order(3, 1).volts(QVariant(), 0).warranty(QVariant()));
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        clickRow(editor, 0);
        QVERIFY(checked(editor, QStringLiteral("110 Volts")) && !checked(editor, QStringLiteral("220 Volts")));
        QVERIFY(checked(editor, QStringLiteral("Garantia")));
        clickRow(editor, 1);
        // Row 1 shows the opposite boxes of row 0 and "Fora de Garantia", so the boxes follow each
        // row's stored values.
        QVERIFY(!checked(editor, QStringLiteral("110 Volts")) && checked(editor, QStringLiteral("220 Volts")));
        QVERIFY(checked(editor, QStringLiteral("Fora de Garantia")));
        clickRow(editor, 2); // other values leave the boxes as they were
        QVERIFY(!checked(editor, QStringLiteral("110 Volts")) && checked(editor, QStringLiteral("220 Volts")));
        QVERIFY(checked(editor, QStringLiteral("Fora de Garantia")));

        // Back on order 1 to edit it: its 110 box and "Garantia" come into the entry, and the
        // terms box is enabled while under warranty.
        clickRow(editor, 0);
        click(editor, QStringLiteral("Editar OS"));
        QCOMPARE(editor->mode(), TOrdemservForm::Mode::Edit);
        QVERIFY(checked(editor, QStringLiteral("110 Volts")) && checked(editor, QStringLiteral("Garantia")));
        QVERIFY(findNamed<QPlainTextEdit>(editor, QStringLiteral("Termos da Garantia"))->isEnabled());
        // The two voltage boxes are independent, so checking 220 leaves 110 checked, and both are
        // stored as 1 below.
        click(editor, QStringLiteral("220 Volts"));
        click(editor, QStringLiteral("Fora de Garantia"));
        // Choosing "Fora de Garantia" disables the terms box.
        QVERIFY(!findNamed<QPlainTextEdit>(editor, QStringLiteral("Termos da Garantia"))->isEnabled());
        click(editor, QStringLiteral("Gravar [F5]"));
        QCOMPARE(stored(QStringLiteral("volts110"), 1).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("volts220"), 1).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("garantiaitem"), 1).toInt(), 2);
        // The terms text order 1 already held is still stored after the switch to out of warranty.
        QCOMPARE(stored(QStringLiteral("garantia"), 1).toString(), QStringLiteral("Noventa dias"));
        // The other rows are untouched.
        QCOMPARE(stored(QStringLiteral("volts220"), 2).toInt(), 1);
        QVERIFY(stored(QStringLiteral("garantiaitem"), 3).isNull());
    }

    // Cancelling an edit keeps the stored order; saving an edit keeps its key and number.
    void editAndCancel()
    {
        // A single order with key 7 for client 1, described as "Rádio" with a total of 30.
        shop->addOrder(OrdersShop::Order(7, 1).describedAs(QStringLiteral("Rádio")).totalling(30));
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        // F2 edits the selected order, the only one here.
        press(editor, Qt::Key_F2);
        QVERIFY(inEntry(editor));
        // Choosing or adding a client waits until the order in entry ends.
        QVERIFY(!findNamed<QAbstractButton>(editor, QStringLiteral("..."))->isEnabled());
        QVERIFY(!findNamed<QAbstractButton>(editor, QStringLiteral("Adicionar Cliente"))->isEnabled());
        // The grid is disabled too, so no other row can be selected while the order is in entry.
        QVERIFY(!grid(editor)->isEnabled());
        typeInto(editor, QStringLiteral("Descrição do Produto"), QStringLiteral("Rádio Philco"));
        typeInto(editor, QStringLiteral("Mão de Obra"), QStringLiteral("45"));
        // F6 cancels: the stored description, the box and the grid's column 2 all keep "Rádio".
        press(editor, Qt::Key_F6);
        QVERIFY(!inEntry(editor));
        QCOMPARE(stored(QStringLiteral("descricao"), 7).toString(), QStringLiteral("Rádio"));
        QCOMPARE(text(editor, QStringLiteral("Descrição do Produto")), QStringLiteral("Rádio"));
        QCOMPARE(grid(editor)->model()->index(0, 2).data().toString(), QStringLiteral("Rádio"));

        press(editor, Qt::Key_F2);
        typeInto(editor, QStringLiteral("Descrição do Produto"), QStringLiteral("Rádio Philco"));
        auto *status = findNamed<QComboBox>(editor, QStringLiteral("Situação"));
        QVERIFY(status && status->isEnabled());
        // The status list is enabled during the edit and holds three entries; Down moves to the
        // first, which is stored as "Não Atendido".
        QCOMPARE(status->count(), 3);
        status->setFocus();
        QTest::keyClick(status, Qt::Key_Down); // the first status
        press(editor, Qt::Key_F5);
        QVERIFY(!inEntry(editor));
        // The save updates row 7 in place: still one row in the table, the same key and number
        // 000007.
        QCOMPARE(stored(QStringLiteral("count(*)"), 7).toInt(), 1);
        QCOMPARE(shop->scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("nordem"), 7).toString(), QStringLiteral("000007"));
        QCOMPARE(stored(QStringLiteral("descricao"), 7).toString(), QStringLiteral("Rádio Philco"));
        QCOMPARE(stored(QStringLiteral("situacao"), 7).toString(), QStringLiteral("Não Atendido"));
        QCOMPARE(stored(QStringLiteral("valortot"), 7).toDouble(), 0.0); // recomputed from the empty amounts
    }

    // An order deleted at another workstation meanwhile is reported, neither
    // edited nor deleted; the delete asks first and a No keeps the order.
    void deletedElsewhere()
    {
        // Two orders of client 1, so the grid shows both and each can be selected by its number.
        shop->addOrder(OrdersShop::Order(1, 1));
        shop->addOrder(OrdersShop::Order(2, 1).describedAs(QStringLiteral("Micro-ondas")));
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        clickRow(editor, rowOf(editor, QStringLiteral("000001")));
        // The row is deleted behind the editor's back while its grid still lists it.
        shop->elsewhere(QStringLiteral("delete from ordemserv where idordem = 1"));
        Messages::Script script;
        click(editor, QStringLiteral("Editar OS"));
        // The edit is refused with this message and entry mode never starts.
        QCOMPARE(script.texts(), QStringList{QStringLiteral(
                                     "Não é possivel editar a OS. A mesma já não se encontra mais no sistema!")});
        QVERIFY(!inEntry(editor));

        // The row is put back and client 1 made current again before it is selected for the delete
        // check.
        shop->elsewhere(QStringLiteral(
            "insert into ordemserv (idordem, nordem, idcliente, descricao) values (1, '000001', 1, 'x')"));
        shop->makeCurrent(1);
        clickRow(editor, rowOf(editor, QStringLiteral("000001")));
        shop->elsewhere(QStringLiteral("delete from ordemserv where idordem = 1"));
        script.clear();
        // The delete finds the row gone and reports it instead of asking.
        click(editor, QStringLiteral("Excluir OS"));
        QCOMPARE(script.texts(), QStringList{QStringLiteral("A OS já foi excluida por outro terminal!")});

        clickRow(editor, rowOf(editor, QStringLiteral("000002")));
        script.clear();
        // F3 deletes after a confirmation whose title is "Excluir OS" and whose text carries the
        // number in brackets; a No keeps order 2, the following Yes removes it and leaves the grid
        // empty.
        script.answerNextConfirmation(false);
        press(editor, Qt::Key_F3);
        QCOMPARE(script.last().title, QStringLiteral("Excluir OS"));
        QCOMPARE(script.last().text, QStringLiteral("Deseja excluir a OS [ 000002 ] ?"));
        QCOMPARE(stored(QStringLiteral("count(*)"), 2).toInt(), 1);
        script.answerNextConfirmation(true);
        press(editor, Qt::Key_F3);
        QCOMPARE(stored(QStringLiteral("count(*)"), 2).toInt(), 0);
        QCOMPARE(grid(editor)->model()->rowCount(), 0);
    }

    // An order another workstation is in the middle of saving cannot be
    // deleted: the database's refusal is shown under its Portuguese sentence
    // and the order stays, to be deleted once the other has finished.
    void deleteOfAnOrderHeldElsewhere()
    {
        shop->addOrder(OrdersShop::Order(1, 1));
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        clickRow(editor, rowOf(editor, QStringLiteral("000001")));
        // The other workstation holds an uncommitted update on order 1 until it gives way.
        AnotherWorkstation other = shop->anotherWorkstation();
        other.hold(QStringLiteral("update ordemserv set descricao = 'Rádio' where idordem = 1"));
        Messages::Script script;
        // The delete fails while that update is pending: an error message starting with the
        // database error sentence, the row still counted and still listed at row 0.
        click(editor, QStringLiteral("Excluir OS"));
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QVERIFY2(script.last().text.startsWith(Messages::kDatabaseErrorSentence), qPrintable(script.last().text));
        QCOMPARE(shop->scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 1);
        QCOMPARE(rowOf(editor, QStringLiteral("000001")), 0);

        // Once the other workstation gives way the same delete goes through with the confirmation
        // as its only message, and the row is gone when read from the other workstation too.
        other.giveWay();
        script.clear();
        click(editor, QStringLiteral("Excluir OS"));
        QCOMPARE(script.shown().size(), 1); // only the question
        QCOMPARE(shop->scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 0);
        QCOMPARE(other.count(QStringLiteral("select count(*) from ordemserv")), 0);
    }

    // The checks every action opens with, and a save without a description.
    void checksAndMessages()
    {
        // Client 2 has no orders, since init adds none and this test adds none.
        shop->makeCurrent(2); // a client without orders
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        Messages::Script script;
        // Every action that needs an existing order answers with the same message; "Cadastrar OS"
        // is left out because it needs none.
        for (const char *action : {"Editar OS", "Excluir OS", "Imprimir OS", "Agendar OS", "Enviar por E-mail"}) {
            script.clear();
            click(editor, QString::fromUtf8(action));
            QCOMPARE(script.texts(), QStringList{QStringLiteral("O Cliente não possui nenhuma OS cadastrada!")});
        }
        // A new order with a blank description: F5 refuses with a message, stays in entry and
        // stores nothing.
        click(editor, QStringLiteral("Cadastrar OS"));
        script.clear();
        press(editor, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Descrição do Produto não pode estar em branco!")});
        QVERIFY(inEntry(editor));
        QCOMPARE(shop->scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 0);
        // Closing the window drops the pending order, nothing reaches the database.
        editor->close();
        // Closing the window takes the orders query out of its editing state, so the pending
        // insert is dropped.
        QVERIFY(!shop->dm.OrdensQuery->isEditing());
        QCOMPARE(shop->scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 0);

        // No client current: every action asks for one.
        shop->dm.ClientesQuery->reopen(QStringLiteral("select * from clientes where idcliente = 0"));
        // Reopening the clients query on idcliente 0 matches neither client 1 nor 2, leaving no
        // client current, so even "Cadastrar OS" asks for one.
        editor = openEditor();
        QVERIFY(editor);
        for (const char *action :
             {"Cadastrar OS", "Editar OS", "Excluir OS", "Imprimir OS", "Agendar OS", "Enviar por E-mail"}) {
            script.clear();
            click(editor, QString::fromUtf8(action));
            QCOMPARE(script.texts(), QStringList{QStringLiteral("Selecione um Cliente!")});
        }
    }

    // The entry mode is each window's own: a second editor neither saves
    // with the first one's mode nor drops its pending order.
    void modeBelongsToEachWindow()
    {
        shop->addOrder(OrdersShop::Order(1, 1));
        shop->makeCurrent(1);
        TOrdemservForm *first = openEditor();
        // Two editors on the same client at once; openEditor returns the newest, so the two must
        // differ.
        TOrdemservForm *second = openEditor();
        QVERIFY(first && second && first != second);
        click(first, QStringLiteral("Cadastrar OS"));
        QCOMPARE(first->mode(), TOrdemservForm::Mode::Insert);
        QCOMPARE(second->mode(), TOrdemservForm::Mode::Browse);
        Messages::Script script;
        // The second window refuses to edit while the first has an order in entry, with one
        // message naming the other window, and stays in browse mode.
        click(second, QStringLiteral("Editar OS"));
        QCOMPARE(script.texts().size(), 1);
        QVERIFY(script.last().text.contains(QStringLiteral("outra janela")));
        QCOMPARE(second->mode(), TOrdemservForm::Mode::Browse);
        // Closing the second window leaves the first window's pending insert on the shared query.
        second->close();
        QVERIFY(shop->dm.OrdensQuery->isEditing()); // the first window's order is still there
        typeInto(first, QStringLiteral("Descrição do Produto"), QStringLiteral("Ventilador"));
        click(first, QStringLiteral("Gravar [F5]"));
        // The new order is stored under key 2 because order 1 exists, and order 1 keeps its
        // "Televisor" description.
        QCOMPARE(stored(QStringLiteral("descricao"), 2).toString(), QStringLiteral("Ventilador"));
        QCOMPARE(stored(QStringLiteral("descricao"), 1).toString(), QStringLiteral("Televisor"));
    }

    // Two workstations saving a new order at the same moment: the other one's
    // order holds key 1 uncommitted while this one saves; this one is stored
    // under the next key and number, and both orders remain.
    void twoWorkstationsSaveAtOnce()
    {
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        click(editor, QStringLiteral("Cadastrar OS"));
        typeInto(editor, QStringLiteral("Descrição do Produto"), QStringLiteral("Notebook"));

        // The other workstation holds key 1 uncommitted while this editor saves; the save must
        // pass without any message.
        AnotherWorkstation other = shop->anotherWorkstation();
        other.hold(QStringLiteral(
            "insert into ordemserv (idordem, nordem, idcliente, descricao) values (1, '000001', 2, 'Impressora')"));
        Messages::Script script;
        click(editor, QStringLiteral("Gravar [F5]"));
        // The shown texts are joined with '|' so a failure prints every message that appeared.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join(u'|')));
        other.commit();
        // After the other workstation commits, both orders remain: key 1 is its "Impressora", key
        // 2 this "Notebook" with number 000002, which the screen shows too.
        QCOMPARE(stored(QStringLiteral("descricao"), 1).toString(), QStringLiteral("Impressora"));
        QCOMPARE(stored(QStringLiteral("descricao"), 2).toString(), QStringLiteral("Notebook"));
        QCOMPARE(stored(QStringLiteral("nordem"), 2).toString(), QStringLiteral("000002"));
        QCOMPARE(text(editor, QStringLiteral("Número da OS")), QStringLiteral("000002"));
    }

    // When every try meets a key taken meanwhile, the user is told so and
    // the typing stays; saving again once the others are done stores it.
    void keysTakenAtEveryTry()
    {
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        click(editor, QStringLiteral("Cadastrar OS"));
        typeInto(editor, QStringLiteral("Descrição do Produto"), QStringLiteral("Notebook"));
        typeInto(editor, QStringLiteral("Peças"), QStringLiteral("12,5"));

        // Keys 1 to 5 are held with numbers "000001" to "000005", padded to six digits, so every
        // try the save makes meets a taken key.
        AnotherWorkstation other = shop->anotherWorkstation();
        for (int key = 1; key <= 5; ++key)
            other.hold(QStringLiteral("insert into ordemserv (idordem, nordem, idcliente) values (?, ?, 2)"),
                       {key, QStringLiteral("%1").arg(key, 6, 10, QLatin1Char('0'))});
        Messages::Script script;
        // The save gives up with one message saying the typing was kept, stays in entry and keeps
        // the description.
        click(editor, QStringLiteral("Gravar [F5]"));
        QCOMPARE(script.texts().size(), 1);
        QVERIFY2(script.last().text.contains(QStringLiteral("Os dados digitados foram mantidos")),
                 qPrintable(script.last().text));
        QVERIFY(inEntry(editor));
        QCOMPARE(text(editor, QStringLiteral("Descrição do Produto")), QStringLiteral("Notebook"));
        // With the others committed, a second save lands on key 6 with the total 12.5 from the
        // parts alone, and the table holds six orders.
        other.commit();

        script.clear();
        click(editor, QStringLiteral("Gravar [F5]"));
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join(u'|')));
        QCOMPARE(stored(QStringLiteral("descricao"), 6).toString(), QStringLiteral("Notebook"));
        QCOMPARE(stored(QStringLiteral("valortot"), 6).toDouble(), 12.5);
        QCOMPARE(shop->scalar(QStringLiteral("select count(*) from ordemserv")).toInt(), 6);
    }

    // "Imprimir OS" shows the printed order in its preview; "Enviar por
    // E-mail" writes the pages into the install folder's AnexoEmail, made
    // when it is missing, and opens the e-mail window with the first page.
    void printAndPageImages()
    {
        shop->addOrder(OrdersShop::Order(1, 1));
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        Messages::Script script;
        QString previewTitle;
        QStringList attached;
        // The callback records the preview's title and the e-mail window's attachment list,
        // whichever of the two dialogs opens.
        script.onModal([&](QDialog *d) {
            if (qobject_cast<report::PreviewDialog *>(d))
                previewTitle = d->windowTitle();
            if (auto *mail = qobject_cast<TEmailForm *>(d))
                attached = mail->attachments();
        });
        // F4 prints the order, and its preview is titled like the editor.
        press(editor, Qt::Key_F4);
        QCOMPARE(previewTitle, QStringLiteral("Ordem de Serviço"));

        const QString folder = InstallPaths::emailAttachmentFolder();
        // The attachment folder is removed first, so the send must create it before writing the
        // pages.
        QDir(folder).removeRecursively();
        click(editor, QStringLiteral("Enviar por E-mail"));
        const QString firstPage = QDir(folder).filePath(QStringLiteral("00001.JPG"));
        QVERIFY(QFileInfo::exists(firstPage));
        // The e-mail window receives exactly one attachment, the full path of the first page.
        QCOMPARE(attached, QStringList{firstPage});
    }

    // "Agendar OS" opens the agenda entry window on a new entry prefilled
    // from the order and its client.
    void scheduleOrder()
    {
        // Client 1 has an order 000001 in status "Em Andamento" to be scheduled.
        shop->addOrder(
            OrdersShop::Order(1, 1).describedAs(QStringLiteral("Notebook")).inStatus(QStringLiteral("Em Andamento")));
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        Messages::Script script;
        QString title, technician, number, client;
        // The agenda window's title and its prefilled boxes are read before "Gravar" is clicked;
        // the technician is never typed, so its value comes from the prefill.
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            technician = findNamed<QLineEdit>(window, QStringLiteral("Técnico Responsável"))->text();
            number = findNamed<QLineEdit>(window, QStringLiteral("Número da OS"))->text();
            client = findNamed<QLineEdit>(window, QStringLiteral("Nome do Cliente"))->text();
            click(window, QStringLiteral("Gravar"));
        });
        click(editor, QStringLiteral("Agendar OS"));
        QCOMPARE(title, QStringLiteral("Agendamento de OS - Cadastro"));
        QCOMPARE(technician, QStringLiteral("Carlos Silva"));
        QCOMPARE(number, QStringLiteral("000001"));
        QCOMPARE(client, kMaria);
    }

    // "Cadastrar Cheque" while an order is in entry: a received cheque of the
    // order's client for the total the order holds at that moment.
    void receivedCheque()
    {
        shop->addOrder(OrdersShop::Order(1, 1));
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        // The cheque button is disabled in browse mode, so the order is put in edit first.
        QVERIFY(!findNamed<QAbstractButton>(editor, QStringLiteral("Cadastrar Cheque"))->isEnabled());
        click(editor, QStringLiteral("Editar OS"));
        typeInto(editor, QStringLiteral("Peças"), QStringLiteral("100"));
        typeInto(editor, QStringLiteral("Mão de Obra"), QStringLiteral("40,25"));
        // Focusing the total computes it, 100 + 40,25 = 140,25, before the cheque window reads the
        // order.
        findNamed<QLineEdit>(editor, QStringLiteral("Valor Total"))->setFocus();
        Messages::Script script;
        QString title, kind;
        QVariant name, amount;
        // While the cheque window is modal the cheques query already holds the client's name and
        // the order's total, and "Cheque Recebido" is preselected.
        script.onModal([&](QDialog *window) {
            title = window->windowTitle();
            name = shop->dm.ChequesQuery->field(QStringLiteral("NOMECLIENTE")).value();
            amount = shop->dm.ChequesQuery->field(QStringLiteral("VALOR")).value();
            if (auto *received = findNamed<QRadioButton>(window, QStringLiteral("Cheque Recebido"));
                received && received->isChecked())
                kind = received->text();
        });
        click(editor, QStringLiteral("Cadastrar Cheque"));
        QCOMPARE(title, QStringLiteral("Cadastro de Cheque"));
        QCOMPARE(name.toString(), kMaria);
        QCOMPARE(amount.toDouble(), 140.25);
        QCOMPARE(kind, QStringLiteral("Cheque Recebido"));
        QVERIFY(inEntry(editor)); // the order is still being edited
    }

    // A picture of the editor on a filled order, for the documentation; taken
    // when TAVREL_ORDERS_SCREENSHOT_DIR names a folder.
    void screenshotOfAFilledOrder()
    {
        // Without a target folder the test is skipped rather than failed.
        const QString dir = qEnvironmentVariable("TAVREL_ORDERS_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("TAVREL_ORDERS_SCREENSHOT_DIR is not set");
        shop->addOrder(OrdersShop::Order(1, 1)
                           .describedAs(QStringLiteral("Televisor LG 32\""))
                           .inStatus(QStringLiteral("Concluído")));
        shop->addOrder(OrdersShop::Order(2, 1)
                           .describedAs(QStringLiteral("Micro-ondas Consul"))
                           .inStatus(QStringLiteral("Não Atendido")));
        // Order 3 is stored with every column filled; its amounts add up as the editor computes
        // them: 50.5 + 100 + 10 − 20.25 = 140.25.
        shop->run(
            QStringLiteral(
                "insert into ordemserv (idordem, nordem, idcliente, descricao, solicitante, datacad, dataentrega, nfiscal, "
                "dataemi, anota, situacao, reparo, tecnico, valorserv, valorpecas, valordesloc, desconto, valortot, "
                "formapagto, volts110, volts220, garantiaitem, garantia) values (3, '000003', 1, ?, 'Maria Souza', "
                "'12/12/2026 - 09:40', '15/12/2026 - 18:00', 'NF 4512', '10/11/2025', ?, 'Em Andamento', ?, "
                "'Carlos Silva', 50.5, 100, 10, 20.25, 140.25, 'Cartão', 1, 2, 1, ?)"),
            {QStringLiteral("Notebook Lenovo IdeaPad"),
             QStringLiteral("Não liga; carregador aquece. Cliente deixou a bolsa."),
             QStringLiteral("Troca do conector de energia e limpeza interna."),
             QStringLiteral("Noventa dias para o conector trocado.")});
        shop->makeCurrent(1);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        clickRow(editor, rowOf(editor, QStringLiteral("000003")));
        click(editor, QStringLiteral("Editar OS")); // the boxes white, as the user types in them
        QVERIFY(inEntry(editor));
        // Events are processed for 200 ms so the window is painted before it is grabbed.
        QTest::qWait(200);
        const QString path = QDir(dir).filePath(QStringLiteral("ordem-de-servico-editor.png"));
        // The grab must save as PNG into the given folder for the test to pass.
        QVERIFY(editor->grab().save(path));
    }

    // After "..." is closed without a choice, the grid lists the orders of
    // the client the screen shows, never another client's.
    void pickerClosedWithoutChoice()
    {
        // The only order belongs to client 2, who is current, so the grid starts with one row.
        shop->addOrder(OrdersShop::Order(1, 2));
        shop->makeCurrent(2);
        TOrdemservForm *editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(grid(editor)->model()->rowCount(), 1);
        Messages::Script script;
        bool picked = false;
        // The callback only records that the picker opened; no client is chosen in it.
        script.onModal([&](QDialog *) { picked = true; }); // closed without a choice
        click(editor, QStringLiteral("..."));
        QVERIFY(picked);
        // Whichever client the screen shows after the picker, the grid must list that client's
        // orders: one row for client 2, none for any other.
        const int shownClient = text(editor, QStringLiteral("Código")).toInt();
        const int listed = grid(editor)->model()->rowCount();
        QCOMPARE(listed, shownClient == 2 ? 1 : 0);
    }
};

QTEST_MAIN(TestOrdemserv)
#include "tst_ordemserv.moc"
