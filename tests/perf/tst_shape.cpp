// What the program reads from the database on a shop large enough that a
// whole table cannot hide: 3,000 clients, suppliers, products, carnês,
// cheques, bills and agenda entries, 6,000 service orders, 30,000 stock
// movements. Start-up, opening every list from the main window and saving
// each kind of record through its window, driven as a user drives them, may
// read a screenful or so of rows for each statement they run (the rows a
// grid shows, the row saved), never a table.

#include "carneslista.h"
#include "clienteslista.h"
#include "contaslista.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dbgrid.h"
#include "dm.h"
#include "firebird.h"
#include "loginform.h"
#include "messages.h"
#include "ordemservform.h"
#include "principalform.h"
#include "produtoslista.h"
#include "programwindows.h"
#include "rawfirebird.h"
#include "shopfigures.h"
#include "testdatabase.h"
#include "vendasform.h"
#include "widgetfinder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

namespace {

// The n handed to generateShop and addTheRest: 3,000 clients and products, 6,000 service orders
// and 30,000 stock movements.
constexpr int kShop = 3000;
// The rows one statement may read: the first batch a dataset fetches when it
// opens and one more as a grid fills its screen. A whole table is 3,000 rows
// or more, so a statement that reads one cannot pass.
constexpr int kBound = 2 * Dataset::kFetchBatch;

// Runs `body` (a PSQL loop over :i from 1 to n) as one execute block.
void loop(RawFirebird::Attachment &db, int n, const QByteArray &body)
{
    // Unlike the loop in shopfigures.cpp, body is a QByteArray, so callers can splice numbers into
    // it.
    try {
        db.execute(QByteArray("execute block as declare i integer = 1; begin while (i <= " + QByteArray::number(n)
                              + ") do begin " + body + " i = i + 1; end end")
                       .constData());
    } catch (const fb::Error &e) {
        // A failing block is rethrown with its body appended, so the message shows which generated
        // insert failed.
        throw fb::Error(e.message() + QStringLiteral("\n") + QString::fromUtf8(body));
    }
}

// What the generated shop lacks for the finance and agenda lists, and a
// product whose code the counter can type.
void addTheRest(const QString &path, int n)
{
    // Suppliers, carnês, cheques, bills and agenda entries each get n rows keyed 1 to n, committed
    // together at the end.
    RawFirebird::Attachment db(path);
    loop(
        db, n,
        "insert into fornecedores (idfornece, nomefantasia, razaosocial, cidade, data) values (:i, "
        "'Fornecedor ' || :i, 'Fornecedor ' || :i || ' Ltda', 'Campinas', cast('2025-01-01' as date) + mod(:i, 700));");
    loop(db, n,
         "insert into carnes (idcarne, idvenda, situacao, nomecliente, valorentrada, valorvenda, datavenda) values "
         "(:i, :i, 'Carne em Aberto', 'Cliente ' || :i, 0, 300, '03/02/2026');");
    // There are 3n installments, and each points to carnê mod(:i, n) + 1, so every carnê gets
    // three: with n = 3000, installments 1, 3001 and 6001 all belong to carnê 2. Installments with
    // an even :i are 'PAGO' and carry a payment date; odd ones are 'ABERTO' with a null date.
    loop(
        db, 3 * n,
        "insert into parcelas (idparcela, idcarne, nparcela, vencto, valorparcela, situacao, datapagto) values "
        "(:i, mod(:i, "
            + QByteArray::number(n)
            + ") + 1, case mod(:i, 3) when 0 then '1a Parcela' when 1 then '2a Parcela' else '3a Parcela' end, "
              "cast('2026-01-01' as date) + mod(:i, 300), 100, case when mod(:i, 2) = 0 then 'PAGO' else 'ABERTO' end, "
              "case when mod(:i, 2) = 0 then cast('2026-01-01' as date) + mod(:i, 300) else null end);");
    loop(db, n,
         "insert into cheques (idcheque, tipo, ncheque, valor, data, quitado, banco, nomecliente) values (:i, "
         "case when mod(:i, 2) = 0 then 'PRE' else 'AVI' end, 'CH' || :i, 250, "
         "cast('2026-01-01' as date) + mod(:i, 300), 'NAO', 'Banco do Brasil', 'Cliente ' || :i);");
    loop(db, n,
         "insert into contaspagar (idconta, nomeconta, ndoc, datadoc, datavencto, datacad, valor, situacao) values "
         "(:i, 'Conta ' || :i, 'D' || :i, cast('2026-01-01' as date), cast('2026-01-01' as date) + mod(:i, 300), "
         "cast('2026-01-01' as date), 80, 'em Aberto');");
    loop(db, n,
         "insert into agendaos (idagendaos, tecnico, nordem, descricao, cliente, datacad, situacao, idcliente) values "
         "(:i, 'Tecnico ' || mod(:i, 5), lpad(:i, 6, '0'), 'Conserto ' || :i, 'Cliente ' || :i, '01/02/2026', "
         "'Em Andamento', :i);");
    // Product 42 gets the code '0000042'. saleAndCarneSaves types 42 into the counter's product
    // code box.
    db.execute("update prodforne set nprod = '0000042' where idprod = 42");
    db.commitRetaining();
}

} // namespace

// Fails the test at the caller's line when a statement read more than the bound.
#define QVERIFY_NO_WHOLE_TABLE(log, what)                                                                              \
    QVERIFY2((log).largest() <= kBound, qPrintable(QStringLiteral("%1 read more than %2 rows in one statement:\n%3")   \
                                                       .arg(QStringLiteral(what))                                      \
                                                       .arg(kBound)                                                    \
                                                       .arg((log).readsOver(kBound))))

// The database is generated once in initTestCase and shared by every test, so rows saved by one
// test stay there for the tests that follow. Each test gets a Program of its own, which cleanup
// destroys.
class TestShape : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_files;

    // The program as main() builds it, over the large shop.
    struct Program {
        // Declared first, the script is destroyed last, after the body of ~Program has reset every
        // window and the TDM.
        Messages::Script script;
        std::unique_ptr<TPrincipalForm> principal = std::make_unique<TPrincipalForm>();
        std::unique_ptr<TDM> dm = std::make_unique<TDM>();
        // The login form receives the main window, and the constructor then hands the main window
        // the login form.
        std::unique_ptr<TLoginForm> login = std::make_unique<TLoginForm>(principal.get());

        Program() { principal->setLoginForm(login.get()); }
        ~Program()
        {
            // Every other visible top-level window is closed before the main window, and only then
            // are the login form, the TDM and the main window destroyed, in that order.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != principal.get())
                    w->close();
            principal->close();
            login.reset();
            dm.reset();
            principal.reset();
        }
        void signIn()
        {
            auto *box = login->loginBox();
            // ADMIN is chosen as a keyboard user chooses it: Home, then Down index times. If ADMIN
            // is missing, index is -1 and QVERIFY fails the test and leaves signIn at once.
            const int index = box->findText(QStringLiteral("ADMIN"));
            QVERIFY(index >= 0);
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = 0; i < index; ++i)
                QTest::keyClick(box, Qt::Key_Down);
            login->passwordBox()->clear();
            QTest::keyClicks(login->passwordBox(), QStringLiteral("admin"));
            QVERIFY(clickNamed(login.get(), QStringLiteral("Acessar Sistema")));
            // A successful sign-in shows as the main window becoming enabled.
            QVERIFY(principal->isEnabled());
        }
        void start()
        {
            principal->show();
            QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
            // QTRY_VERIFY keeps processing events until the login window is visible, and fails if
            // it does not appear within the default timeout.
            QTRY_VERIFY(login->isVisible());
        }
        template <typename Window>
        Window *newest() const
        {
            // The list is walked from its end, so the last visible window of that type in
            // findChildren's order is returned, or null if none is visible.
            const QList<Window *> all = principal->findChildren<Window *>();
            for (auto it = all.rbegin(); it != all.rend(); ++it)
                if ((*it)->isVisible())
                    return *it;
            return nullptr;
        }
        // A menu item chosen as the user does, and the window it opened shown.
        void choose(const QString &path)
        {
            QAction *item = principal->menuItem(path);
            // A missing or disabled menu item fails the test with the path as its message.
            QVERIFY2(item && item->isEnabled(), qPrintable(path));
            item->trigger();
            // One pass of the event loop lets the window that the action opened be shown before
            // the caller counts windows.
            QApplication::processEvents();
        }
        // The windows the main window shows now.
        int shownWindows() const
        {
            int shown = 0;
            for (QWidget *w : principal->findChildren<QWidget *>())
                shown += w->isWindow() && w->isVisible();
            return shown;
        }
        // The count runs through the program's own connection.
        int count(const QString &sql) { return dm->Database().scalar(sql).toInt(); }
    };
    std::unique_ptr<Program> m_program;

    // The program started and signed in, without counting.
    Program &running()
    {
        // Assigning a new Program destroys any previous one first. Callers create their FetchLog
        // only after running() returns, so the start and the sign-in are not counted.
        m_program = std::make_unique<Program>();
        m_program->start();
        m_program->signIn();
        return *m_program;
    }

    static void press(QWidget *window, Qt::Key key)
    {
        // The key goes to the focused widget if it belongs to window, and to window itself
        // otherwise.
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != window)
            target = window;
        QTest::keyClick(target, key);
    }
    static void typeOver(QWidget *window, const QString &caption, const QString &text)
    {
        auto *box = findNamed<QLineEdit>(window, caption);
        QVERIFY2(box && box->isEnabled(), qPrintable(caption));
        box->setFocus(Qt::MouseFocusReason);
        // selectAll makes the typed text replace what the field held. The Tab that follows moves
        // focus away, so the field finishes editing as it does when a user leaves it.
        box->selectAll();
        typeText(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static void clickRow(DBGrid *grid, int row)
    {
        // The grid must have more than row rows. The click lands at the center of column 1 of that
        // row, as a mouse click does.
        QVERIFY(grid->model()->rowCount() > row);
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerProgramWindows();
        m_files = std::make_unique<TestDatabase>();
        QVERIFY(m_files->isValid());
        try {
            ShopFigures::generateShop(m_files->path(), kShop);
            addTheRest(m_files->path(), kShop);
        } catch (const fb::Error &e) {
            // A generation error fails the whole test case, with the server's message and the
            // failing block.
            QFAIL(qPrintable(e.message()));
        }
    }
    void cleanup() { m_program.reset(); }
    void cleanupTestCase() { m_files.reset(); }

    // The count itself: a dataset read to its end is seen whole, a list
    // opened reads its first batch.
    void countingSeesAWholeTable()
    {
        TDM dm;
        dm.connect(m_files->path());
        FetchLog log;
        dm.ClientesQuery->reopen(QStringLiteral("select * from clientes order by nome"));
        // Reopening reads exactly one batch. fetchAll then makes that same single read on CLIENTES
        // reach all 3,000 rows, and readsOver reports it, which shows that QVERIFY_NO_WHOLE_TABLE
        // would catch a whole table.
        QCOMPARE(log.largest(), Dataset::kFetchBatch);
        dm.ClientesQuery->fetchAll();
        QCOMPARE(log.largest(), kShop);
        QCOMPARE(log.reads().size(), 1);
        QCOMPARE(log.reads().first().dataset, QStringLiteral("CLIENTES"));
        QVERIFY(!log.readsOver(kBound).isEmpty());
        dm.closeAll();
    }

    void startUpAndLogin()
    {
        // The Program is built before the FetchLog, so only what start does is counted.
        m_program = std::make_unique<Program>();
        FetchLog log;
        m_program->start();
        QVERIFY2(!log.reads().isEmpty(), "the start read nothing through the datasets");
        QVERIFY_NO_WHOLE_TABLE(log, "the start to the login window");
        // The log is cleared so that the sign-in is judged on its own.
        log.clear();
        m_program->signIn();
        QVERIFY_NO_WHOLE_TABLE(log, "the login");
    }

    void listOpens_data()
    {
        QTest::addColumn<QString>("menuPath");
        // Thirteen menu paths, each one a data row named after its path.
        for (const char *path :
             {"Cadastros/Clientes", "Cadastros/Fornecedores", "Cadastros/Estoque", "Vendas/VENDAS",
              "Vendas/Relatório de Vendas", "Financeiro/Contas a Pagar", "Financeiro/Controle de Cheques",
              "Financeiro/Carnês - Débitos de Clientes", "OS/Controle de Ordem de Serviço",
              "OS/Ordens de Serviço [Lista]", "OS/Agenda de Ordens de Serviço", "Relatórios/Relatório de Estoque",
              "Relatórios/Carnês Quitados (Parcelas)"})
            QTest::newRow(path) << QString::fromUtf8(path);
    }
    void listOpens()
    {
        QFETCH(QString, menuPath);
        Program &program = running();
        // The count is taken before the log and the menu choice, so exactly one new window must
        // come from the choice.
        const int before = program.shownWindows();
        FetchLog log;
        program.choose(menuPath);
        // Any message the script shows while the window opens fails the test, and the texts of all
        // messages become the failure message.
        QVERIFY2(program.script.shown().isEmpty(), qPrintable(program.script.texts().join(u'\n')));
        QCOMPARE(program.shownWindows(), before + 1);
        QVERIFY_NO_WHOLE_TABLE(log, "opening the window");
    }

    // A new client and a changed one, through the client list's record window.
    void clientSaves()
    {
        Program &program = running();
        program.choose(QStringLiteral("Cadastros/Clientes"));
        auto *list = program.newest<TListaClientesForm>();
        QVERIFY(list);
        // The handler fills the name and presses Gravar in the record window that F1 opens. The
        // saved name is then counted through the program's connection.
        program.script.onModal([&](QDialog *window) {
            typeOver(window, QStringLiteral("Nome do Cliente"), QStringLiteral("ZÉLIA NOVA"));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        FetchLog log;
        press(list, Qt::Key_F1);
        QCOMPARE(program.count(QStringLiteral("select count(*) from clientes where nome = 'ZÉLIA NOVA'")), 1);
        QVERIFY_NO_WHOLE_TABLE(log, "saving a new client");

        // A client far into the table by its key: the tenth by name.
        clickRow(list->grid(), 10);
        const int key = list->grid()->datasetModel()->value(10, QStringLiteral("IDCLIENTE")).toInt();
        // Names like 'Cliente 1', 'Cliente 10' and 'Cliente 100' sort as text, so rows do not
        // follow keys. Requiring a key above 100 makes sure the changed client lies far into the
        // table by key.
        QVERIFY(key > 100);
        program.script.onModal([&](QDialog *window) {
            typeOver(window, QStringLiteral("Nome do Cliente"), QStringLiteral("CLIENTE ALTERADO"));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        log.clear();
        press(list, Qt::Key_F2);
        // The saved name is read back by key through the program's connection.
        QCOMPARE(program.dm->Database()
                     .scalar(QStringLiteral("select nome from clientes where idcliente = ?"), {key})
                     .toString(),
                 QStringLiteral("CLIENTE ALTERADO"));
        QVERIFY_NO_WHOLE_TABLE(log, "saving a changed client");
        // The list shows the saved row, selected.
        QCOMPARE(program.dm->ClientesQuery->field(QStringLiteral("NOME")).asString(),
                 QStringLiteral("CLIENTE ALTERADO"));
    }

    // A new product, a changed one, and an entry and an exit of stock.
    void productAndStockSaves()
    {
        Program &program = running();
        program.choose(QStringLiteral("Cadastros/Estoque"));
        auto *list = program.newest<TProdForm>();
        QVERIFY(list);
        program.script.onModal([&](QDialog *window) {
            typeOver(window, QStringLiteral("Descrição (Nome do Produto)"), QStringLiteral("ZZ PRODUTO NOVO"));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        FetchLog log;
        QVERIFY(clickNamed(list, QStringLiteral("Cadastrar Produto")));
        QCOMPARE(program.count(QStringLiteral("select count(*) from prodforne where descricao = 'ZZ PRODUTO NOVO'")),
                 1);
        QVERIFY_NO_WHOLE_TABLE(log, "saving a new product");

        // A product found by a search, near the end of the table in the
        // list's order: finding it again must not read the products before it.
        typeOver(list, QStringLiteral("Procurar Produto"), QStringLiteral("modelo 2999"));
        QVERIFY(clickNamed(list, QStringLiteral("Procurar")));
        QCOMPARE(list->grid()->model()->rowCount(), 1);
        clickRow(list->grid(), 0);
        const int key = list->grid()->datasetModel()->value(0, QStringLiteral("IDPROD")).toInt();
        QCOMPARE(key, 2999);
        program.script.onModal([&](QDialog *window) {
            typeOver(window, QStringLiteral("Marca / Fabricante"), QStringLiteral("MARCA NOVA"));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        log.clear();
        QVERIFY(clickNamed(list, QStringLiteral("Editar Produto")));
        QCOMPARE(program.dm->Database()
                     .scalar(QStringLiteral("select marca from prodforne where idprod = ?"), {key})
                     .toString(),
                 QStringLiteral("MARCA NOVA"));
        QVERIFY_NO_WHOLE_TABLE(log, "saving a changed product");

        const auto inStock = [&] {
            return program.dm->Database()
                .scalar(QStringLiteral("select qtdedisp from prodforne where idprod = ?"), {key})
                .toDouble();
        };
        // The entry and the exit each move 3 units, so the stock must end where it started.
        const double before = inStock();
        for (const char *button : {"Entrada de Produto", "Saida de Produto"}) {
            clickRow(list->grid(), 0);
            program.script.onModal([&](QDialog *window) {
                // The quantity field's caption is chosen by the window's title: a title starting
                // with 'E' gets the entry caption, and any other title the exit caption.
                auto *quantity = findNamed<QLineEdit>(window, window->windowTitle().startsWith(u'E')
                                                                  ? QStringLiteral("Quantidade de Entrada de Produto")
                                                                  : QStringLiteral("Quantidade de Saída de Produto"));
                QVERIFY(quantity);
                quantity->setFocus();
                QTest::keyClicks(quantity, QStringLiteral("3"));
                QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            });
            log.clear();
            const int movements = program.count(QStringLiteral("select count(*) from prodent"));
            QVERIFY(clickNamed(list, QString::fromUtf8(button)));
            // Each button must add exactly one movement row.
            QCOMPARE(program.count(QStringLiteral("select count(*) from prodent")), movements + 1);
            QVERIFY_NO_WHOLE_TABLE(log, "opening the stock movement window and saving a movement");
        }
        QCOMPARE(inStock(), before);
        // The list still shows what its search found, the product selected.
        QCOMPARE(list->grid()->model()->rowCount(), 1);
        QCOMPARE(program.dm->ProdForneQuery->field(QStringLiteral("IDPROD")).asInteger(), key);
        QCOMPARE(program.dm->ProdForneQuery->field(QStringLiteral("MARCA")).asString(), QStringLiteral("MARCA NOVA"));
    }

    // A new service order and a changed one, in the editor opened from the
    // main window on the current client.
    void serviceOrderSaves()
    {
        Program &program = running();
        program.choose(QStringLiteral("OS/Controle de Ordem de Serviço"));
        auto *editor = program.newest<TOrdemservForm>();
        QVERIFY(editor);
        const int orders = program.count(QStringLiteral("select count(*) from ordemserv"));
        FetchLog log;
        // F1 starts a new order and F5 saves it; the order count must rise by one.
        press(editor, Qt::Key_F1);
        typeOver(editor, QStringLiteral("Descrição do Produto"), QStringLiteral("Televisor novo"));
        press(editor, Qt::Key_F5);
        QCOMPARE(program.count(QStringLiteral("select count(*) from ordemserv")), orders + 1);
        QVERIFY_NO_WHOLE_TABLE(log, "saving a new service order");

        log.clear();
        // F2 edits the order the editor holds, which is then saved again with F5.
        press(editor, Qt::Key_F2);
        typeOver(editor, QStringLiteral("Descrição do Produto"), QStringLiteral("Televisor alterado"));
        press(editor, Qt::Key_F5);
        QCOMPARE(program.count(QStringLiteral("select count(*) from ordemserv where descricao = 'Televisor alterado'")),
                 1);
        QVERIFY_NO_WHOLE_TABLE(log, "saving a changed service order");
    }

    // A new bill and a changed one, through the payables list, which lists
    // its open bills in the order the database keeps them.
    void payableSaves()
    {
        Program &program = running();
        program.choose(QStringLiteral("Financeiro/Contas a Pagar"));
        auto *list = program.newest<TFinForm>();
        QVERIFY(list);
        const auto fill = [&](const QString &name) {
            // name is captured by value, because the handler runs after fill has returned and its
            // parameter is gone.
            program.script.onModal([&, name](QDialog *window) {
                typeOver(window, QStringLiteral("Nome da Conta"), name);
                typeOver(window, QStringLiteral("Valor - R$"), QStringLiteral("10"));
                auto *status = findNamed<QComboBox>(window, QStringLiteral("Situação"));
                QVERIFY(status);
                status->setFocus();
                // Home selects the first entry of Situação.
                QTest::keyClick(status, Qt::Key_Home);
                QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            });
        };
        fill(QStringLiteral("ZZ CONTA NOVA"));
        FetchLog log;
        QVERIFY(clickNamed(list, QStringLiteral("Cadastrar Conta")));
        QCOMPARE(program.count(QStringLiteral("select count(*) from contaspagar where nomeconta = 'ZZ CONTA NOVA'")),
                 1);
        QVERIFY_NO_WHOLE_TABLE(log, "saving a new bill");
        // The list shows the saved bill, selected.
        QCOMPARE(program.dm->ContasPagQuery->field(QStringLiteral("NOMECONTA")).asString(),
                 QStringLiteral("ZZ CONTA NOVA"));

        clickRow(list->grid(), 10);
        const int key = list->grid()->datasetModel()->value(10, QStringLiteral("IDCONTA")).toInt();
        fill(QStringLiteral("ZZ CONTA ALTERADA"));
        log.clear();
        QVERIFY(clickNamed(list, QStringLiteral("Alterar Conta")));
        QCOMPARE(program.dm->Database()
                     .scalar(QStringLiteral("select nomeconta from contaspagar where idconta = ?"), {key})
                     .toString(),
                 QStringLiteral("ZZ CONTA ALTERADA"));
        QVERIFY_NO_WHOLE_TABLE(log, "saving a changed bill");
        // After the change, the list's current row is the bill that was changed.
        QCOMPARE(program.dm->ContasPagQuery->field(QStringLiteral("IDCONTA")).asInteger(), key);
    }

    // A sale with a carnê registered for it, then that carnê changed from the
    // carnê list.
    void saleAndCarneSaves()
    {
        Program &program = running();
        program.choose(QStringLiteral("Vendas/VENDAS"));
        auto *counter = program.newest<TVendasForm>();
        QVERIFY(counter);
        counter->activateWindow();
        QApplication::setActiveWindow(counter);
        // The counter must be the active window before any typing, so that the keystrokes reach
        // it.
        QVERIFY(QTest::qWaitForWindowActive(counter));
        const int sales = program.count(QStringLiteral("select count(*) from vendas"));
        const int carnes = program.count(QStringLiteral("select count(*) from carnes"));
        FetchLog log;
        QVERIFY(clickNamed(counter, QStringLiteral("Nova Venda")));
        typeOver(counter, QStringLiteral("VENDEDOR"), QStringLiteral("ana"));
        typeOver(counter, QStringLiteral("Nome do Cliente"), QStringLiteral("JOANA"));
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir Produto")));
        typeOver(counter, QStringLiteral("Cod. Produto"), QStringLiteral("42"));
        // The next confirmation the script meets is answered no.
        program.script.answerNextConfirmation(false);
        QVERIFY(clickNamed(counter, QStringLiteral("Incluir item na venda")));
        auto *payment = findNamed<QComboBox>(counter, QStringLiteral("Forma de Pagamento"));
        QVERIFY(payment);
        payment->setFocus(Qt::MouseFocusReason);
        // Two Down presses move Forma de Pagamento two entries below the one it showed.
        QTest::keyClick(payment, Qt::Key_Down);
        QTest::keyClick(payment, Qt::Key_Down);
        QVERIFY(clickNamed(counter, QStringLiteral("Salvar e Finalizar Venda")));
        QCOMPARE(program.count(QStringLiteral("select count(*) from vendas")), sales + 1);
        QVERIFY_NO_WHOLE_TABLE(log, "saving a sale");

        program.script.onModal([&](QDialog *window) {
            // Only a modal whose title starts with "Débito" gets Gravar pressed. Any other modal
            // is left to the script.
            if (window->windowTitle().startsWith(QStringLiteral("Débito")))
                QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
        });
        log.clear();
        QVERIFY(clickNamed(counter, QStringLiteral("Cadastrar Carnê")));
        QCOMPARE(program.count(QStringLiteral("select count(*) from carnes")), carnes + 1);
        QVERIFY_NO_WHOLE_TABLE(log, "saving a new carnê");

        program.choose(QStringLiteral("Financeiro/Carnês - Débitos de Clientes"));
        auto *list = program.newest<TListaCarneForm>();
        QVERIFY(list);
        // The carnê list is filled with Listar before row 10 is clicked and its key read.
        QVERIFY(clickNamed(list, QStringLiteral("Listar")));
        clickRow(list->grid(), 10);
        const int key = list->grid()->datasetModel()->value(10, QStringLiteral("IDCARNE")).toInt();
        program.script.onModal([&](QDialog *window) {
            auto *notes = findNamed<QPlainTextEdit>(window, QStringLiteral("Anotações"));
            QVERIFY(notes);
            notes->setFocus();
            QTest::keyClicks(notes, QStringLiteral("pago em dia"));
            QVERIFY(clickNamed(window, QStringLiteral("Gravar")));
            // The notes are saved with Gravar, and the window is then closed with its cancel
            // button.
            QVERIFY(clickNamed(window, QStringLiteral("Cancelar e Fechar Janela")));
        });
        log.clear();
        QVERIFY(clickNamed(list, QStringLiteral("Visualizar Carnê [Parcelas]")));
        QCOMPARE(program.dm->Database()
                     .scalar(QStringLiteral("select anota from carnes where idcarne = ?"), {key})
                     .toString(),
                 QStringLiteral("pago em dia"));
        QVERIFY_NO_WHOLE_TABLE(log, "showing a carnê from its list and saving it changed");
    }
};

QTEST_MAIN(TestShape)
#include "tst_shape.moc"
