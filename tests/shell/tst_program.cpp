// The program's windows opened the way the shop opens them: from the menu
// and the icons of the main window, each prepared as its item says.

#include "iconbar.h"
#include "listwindow.h"
#include "modules.h"
#include "programwindows.h"
#include "shellfixture.h"
#include "toolbarminimizer.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

namespace {

// Scans every ListWindow below the main window and returns the first one that is visible and whose
// title equals caption, or nullptr when none matches. A hidden list with the same title is
// skipped, so a window that was created but is not on the screen does not count as opened.
ListWindow *openedWindow(TPrincipalForm *principal, const QString &caption)
{
    for (ListWindow *w : principal->findChildren<ListWindow *>())
        if (w->windowTitle() == caption && w->isVisible())
            return w;
    return nullptr;
}

// Reads the texts of the minimizer tool bar's actions in the order they sit on the bar. Comparing
// the result therefore checks both which windows wait there and the order in which they arrived.
QStringList toolBarCaptions(TPrincipalForm *principal)
{
    QStringList captions;
    for (QAction *a : principal->minimizer()->toolBar()->actions())
        captions << a->text();
    return captions;
}

} // namespace

// Each test gets a fresh ShellFixture from init, started and signed in as ADMIN, and loses it in
// cleanup. Rows a test inserts and windows it opens never reach the next test. The tests inside
// the TAVREL_HAS_* blocks run only when those modules are built in.
class TestProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_app;

private Q_SLOTS:
    // Runs once for the whole run, before the first fixture is made, so every test can open the
    // program's windows.
    void initTestCase() { registerProgramWindows(); }

    void init()
    {
        // Starting comes before signing in, so every test begins at the main window with ADMIN's
        // session.
        m_app = std::make_unique<ShellFixture>();
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
    }
    // Destroying the fixture here closes whatever the test left open before the next init builds a
    // new one.
    void cleanup() { m_app.reset(); }

#ifdef TAVREL_HAS_REGISTERS
    // Each way of opening must leave the list's dataset on the statement with its own ordering:
    // clients by nome, suppliers by nomefantasia, products by descricao.
    void listsOpenPreparedFromMenuAndIcons()
    {
        m_app->principal->menuItem(QStringLiteral("Cadastros/Clientes"))->trigger();
        QCOMPARE(m_app->dm->ClientesQuery->sql(), QStringLiteral("select * from clientes order by nome"));
        QVERIFY(openedWindow(m_app->principal.get(), QStringLiteral("Lista de Clientes")));

        // Icon 3 is expected to open the supplier list, just as its menu item would.
        QTest::mouseClick(m_app->principal->icon(3), Qt::LeftButton);
        QCOMPARE(m_app->dm->ForneQuery->sql(), QStringLiteral("select * from fornecedores order by nomefantasia"));
        QVERIFY(openedWindow(m_app->principal.get(), QStringLiteral("Lista de Fornecedores")));

        // Icon 7 is checked only through its dataset's statement. Then no message may have been
        // shown during any of the three openings.
        QTest::mouseClick(m_app->principal->icon(7), Qt::LeftButton);
        QCOMPARE(m_app->dm->ProdForneQuery->sql(), QStringLiteral("select * from prodforne order by descricao"));
        QVERIFY(m_app->script.shown().isEmpty());
    }

    // Minimizing a list hides it and adds a button with its caption to the minimizer's bar, in
    // minimize order. Clicking one button brings back only that window and removes only its
    // button.
    void twoListsWaitOnTheToolBar()
    {
        m_app->principal->menuItem(QStringLiteral("Cadastros/Clientes"))->trigger();
        m_app->principal->menuItem(QStringLiteral("Cadastros/Fornecedores"))->trigger();
        ListWindow *clients = openedWindow(m_app->principal.get(), QStringLiteral("Lista de Clientes"));
        ListWindow *suppliers = openedWindow(m_app->principal.get(), QStringLiteral("Lista de Fornecedores"));
        QVERIFY(clients && suppliers);
        clients->showMinimized();
        suppliers->showMinimized();
        // The hiding need not happen within showMinimized itself, so these checks poll until the
        // window is gone or the timeout ends.
        QTRY_VERIFY(!clients->isVisible());
        QTRY_VERIFY(!suppliers->isVisible());
        QCOMPARE(toolBarCaptions(m_app->principal.get()),
                 (QStringList{QStringLiteral("Lista de Clientes"), QStringLiteral("Lista de Fornecedores")}));

        // buttonOf maps a window to its action on the bar. The click goes to the QToolButton from
        // widgetForAction, because mouse events reach widgets, not actions.
        QAction *button = m_app->principal->minimizer()->buttonOf(clients);
        QTest::mouseClick(m_app->principal->minimizer()->toolBar()->widgetForAction(button), Qt::LeftButton);
        QTRY_VERIFY(clients->isVisible());
        QCOMPARE(toolBarCaptions(m_app->principal.get()), QStringList{QStringLiteral("Lista de Fornecedores")});
        QVERIFY(!suppliers->isVisible());
    }

    // The movements dataset is closed first. Finding it open after the click proves that icon 8's
    // opening opened it, rather than finding it already open. The report window is then looked up
    // by the object name TRelForm.
    void stockReportsOpenWithMovementsOpen()
    {
        m_app->dm->ProdEntQuery->close();
        QTest::mouseClick(m_app->principal->icon(8), Qt::LeftButton);
        QVERIFY(m_app->dm->ProdEntQuery->isOpen());
        QVERIFY(m_app->principal->findChild<QWidget *>(QStringLiteral("TRelForm")));
    }

#ifdef TAVREL_HAS_ORDERS
    // Client 3 is inserted and the client query reopened so that this client is the current row.
    // The order editor must then open filtered on it, hence idcliente=3 in the expected statement.
    void ordersOfTheCurrentClient()
    {
        m_app->execute(QStringLiteral("insert into clientes (idcliente, nome) values (3, \"CARLA\")"));
        m_app->dm->ClientesQuery->reopen(QStringLiteral("select * from clientes"));
        m_app->principal->menuItem(QStringLiteral("OS/Controle de Ordem de Serviço"))->trigger();
        QCOMPARE(m_app->dm->OrdensQuery->sql(), QStringLiteral("select * from ordemserv where idcliente=3"));
        ListWindow *editor = openedWindow(m_app->principal.get(), QStringLiteral("Ordem de Serviço"));
        QVERIFY(editor);
        editor->close();
        // The list opens on every order, then filters them as its controls start: by who brought them in.
        m_app->principal->menuItem(QStringLiteral("OS/Ordens de Serviço [Lista]"))->trigger();
        // The statement read here is the one the list leaves once its controls have started,
        // ordered by solicitante. It is not the unfiltered one the list first opened with.
        QCOMPARE(m_app->dm->OrdensQuery->sql(), QStringLiteral("select * from ordemserv order by solicitante"));
        QVERIFY(openedWindow(m_app->principal.get(), QStringLiteral("Lista de Ordens de Serviço")));
    }

    // The menu item opens one agenda list and icon 5 the order editor. Icon 6 opens a second
    // agenda list beside the first, so two visible lists with the agenda title are expected.
    void orderWindowsFromMenuAndIcons()
    {
        m_app->principal->menuItem(QStringLiteral("OS/Agenda de Ordens de Serviço"))->trigger();
        QVERIFY(openedWindow(m_app->principal.get(), QStringLiteral("Lista de Ordens de Serviço agendadas")));
        QTest::mouseClick(m_app->principal->icon(5), Qt::LeftButton);
        QVERIFY(openedWindow(m_app->principal.get(), QStringLiteral("Ordem de Serviço")));
        QTest::mouseClick(m_app->principal->icon(6), Qt::LeftButton);
        int agendas = 0;
        // Each bool adds 0 or 1, so agendas counts only the visible lists that carry the agenda
        // title.
        for (ListWindow *w : m_app->principal->findChildren<ListWindow *>())
            agendas += w->isVisible() && w->windowTitle() == QStringLiteral("Lista de Ordens de Serviço agendadas");
        QCOMPARE(agendas, 2);
        // texts() must be empty: none of the three openings may answer with a message of any kind.
        QVERIFY(m_app->script.texts().isEmpty());
    }
#endif
#endif

#ifdef TAVREL_HAS_FINANCE
    // "Financeiro" › "Controle de Cheques" and the finance icon's pop-up item
    // each open a cheque list on the cheques not yet cleared.
    void chequesFromMenuAndFinancePopup()
    {
        // Cheque 000123, worth 1500, is not cleared (quitado "nao"). Cheque 000124, inserted next,
        // is cleared. Only the first should reach the list.
        m_app->execute(QStringLiteral("insert into cheques (idcheque, tipo, ncheque, valor, data, quitado) "
                                      "values (1, \"REC\", \"000123\", 1500, \"2026/03/31\", \"nao\")"));
        m_app->execute(QStringLiteral("insert into cheques (idcheque, tipo, ncheque, valor, data, quitado) "
                                      "values (2, \"EMI\", \"000124\", 80, \"2026/03/01\", \"sim\")"));
        m_app->principal->menuItem(QStringLiteral("Financeiro/Controle de Cheques"))->trigger();
        ListWindow *fromMenu = openedWindow(m_app->principal.get(), QStringLiteral("Financeiro - Controle de Cheques"));
        QVERIFY(fromMenu);
        QCOMPARE(m_app->dm->ChequesQuery->rowCount(), 1);
        QCOMPARE(m_app->dm->ChequesQuery->field(QStringLiteral("NCHEQUE")).asString(), QStringLiteral("000123"));
        QVERIFY(findNamed<QLabel>(fromMenu, QStringLiteral("Valor Total")));
        // The single uncleared value, 1500, is shown with a dot for thousands and a comma for
        // decimals.
        QCOMPARE(findNamed<QLabel>(fromMenu, QStringLiteral("Valor Total"))->text(), QStringLiteral("1.500,00"));

        QMenu *shown = nullptr;
        // popupShower is a replaceable static function. Swapping it lets the test capture the
        // finance icon's menu instead of having it shown. The previous one is put back right after
        // the click, so later tests see the usual behaviour.
        auto previous = TPrincipalForm::popupShower();
        TPrincipalForm::popupShower() = [&](QMenu *menu, const QPoint &) { shown = menu; };
        QTest::mouseClick(m_app->principal->icon(4), Qt::LeftButton);
        TPrincipalForm::popupShower() = previous;
        QVERIFY(shown);
        // Chooses the item by its text, as a user picking it from the pop-up would.
        for (QAction *item : shown->actions())
            if (item->text() == QLatin1String("Controle de Cheques"))
                item->trigger();
        int lists = 0;
        for (ListWindow *w : m_app->principal->findChildren<ListWindow *>())
            lists += w->windowTitle() == QLatin1String("Financeiro - Controle de Cheques") && w->isVisible();
        // Two lists are expected: the one opened from the menu, still visible, and the one opened
        // from the pop-up.
        QCOMPARE(lists, 2);
        QVERIFY(m_app->script.texts().isEmpty());
    }
#endif

    void modalWindowsFromTheMenu()
    {
        QStringList titles;
        // Every modal dialog is recorded by title and then rejected. This ends its modal loop, so
        // the menu item's call returns and the test goes on.
        m_app->script.onModal([&](QDialog *dialog) {
            titles << dialog->windowTitle();
            dialog->reject();
        });
        m_app->principal->menuItem(QStringLiteral("Cadastros/Usuários"))->trigger();
        QCOMPARE(m_app->dm->UsuariosQuery->sql(), QStringLiteral("select * from usuarios"));
        m_app->principal->menuItem(QStringLiteral("Arquivo/Configurações"))->trigger();
        QVERIFY(m_app->dm->ConfigQuery->isOpen());
        QStringList expected{QStringLiteral("Permissões de Usuários"), QStringLiteral("Configurações")};
#ifdef TAVREL_HAS_ORDERS
        m_app->principal->menuItem(QStringLiteral("OS/OS em Branco"))->trigger();
        // With orders built in, the blank order form shows a third modal window, its preview.
        QCOMPARE(titles.size(), 3); // the blank order form's preview
#endif
        // Only the first two titles are compared, since the preview's title is not fixed here.
        QCOMPARE(titles.mid(0, 2), expected);
        QVERIFY(m_app->script.texts().isEmpty());
    }

#if defined(TAVREL_HAS_REGISTERS) && defined(TAVREL_HAS_ORDERS)
    // A window opened by its name from a button inside another window gets
    // the same datasets as from its menu item: the dataset is first opened
    // with the item's statement, then with what the window reads itself, the
    // same either way. An empty statement: opened, if closed, with the one
    // it holds.
    void openedByNamePreparedAsFromTheMenu_data()
    {
        // windowClass is the name given to Modules::open, and menuPath is empty for an opening
        // with no menu item. closedBefore closes the dataset before each opening. An empty
        // statement means the first opening must use whatever the dataset held just before.
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("menuPath");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<bool>("closedBefore");
        QTest::addColumn<QString>("statement");
        QTest::newRow("clients") << QStringLiteral("TListaClientesForm") << QStringLiteral("Cadastros/Clientes")
                                 << QStringLiteral("ClientesQuery") << false
                                 << QStringLiteral("select * from clientes order by nome");
        QTest::newRow("suppliers") << QStringLiteral("TForneForm") << QStringLiteral("Cadastros/Fornecedores")
                                   << QStringLiteral("ForneQuery") << false
                                   << QStringLiteral("select * from fornecedores order by nomefantasia");
        QTest::newRow("products") << QStringLiteral("TProdForm") << QStringLiteral("Cadastros/Estoque")
                                  << QStringLiteral("ProdForneQuery") << false
                                  << QStringLiteral("select * from prodforne order by descricao");
        QTest::newRow("users") << QStringLiteral("TCadUsuarioForm") << QStringLiteral("Cadastros/Usuários")
                               << QStringLiteral("UsuariosQuery") << false << QStringLiteral("select * from usuarios");
        // idcliente=3 holds only because the test inserts client 3 and reopens the client query
        // before either opening.
        QTest::newRow("order editor, on the current client's orders")
            << QStringLiteral("TOrdemservForm") << QStringLiteral("OS/Controle de Ordem de Serviço")
            << QStringLiteral("OrdensQuery") << false << QStringLiteral("select * from ordemserv where idcliente=3");
        // The list's first opening is on every order. Its later statements, such as the filtered
        // one, are compared as what the window read itself.
        QTest::newRow("order list, on every order")
            << QStringLiteral("TListaOSForm") << QStringLiteral("OS/Ordens de Serviço [Lista]")
            << QStringLiteral("OrdensQuery") << false << QStringLiteral("select * from ordemserv");
        QTest::newRow("stock reports, movements closed")
            << QStringLiteral("TRelForm") << QStringLiteral("Relatórios/Relatório de Estoque")
            << QStringLiteral("ProdEntQuery") << true << QString();
        QTest::newRow("settings, row closed")
            << QStringLiteral("TConfigForm") << QStringLiteral("Arquivo/Configurações") << QStringLiteral("ConfigQuery")
            << true << QString();
        // There is no menu path here, so only the opening by name is checked. The part after the
        // colon names the page the settings window is asked to show.
        QTest::newRow("settings on the header page, row closed")
            << QStringLiteral("TConfigForm:Cabeçalho OS") << QString() << QStringLiteral("ConfigQuery") << true
            << QString();
    }

    // For each row, the window is opened from its menu item, when it has one, and then by name for
    // an unrelated owner. Both times exactly one window must come up, with no message, the dataset
    // open and the first statement as expected. Finally the statements after the first must match
    // between the two openings.
    void openedByNamePreparedAsFromTheMenu()
    {
        QFETCH(QString, windowClass);
        QFETCH(QString, menuPath);
        QFETCH(QString, dataset);
        QFETCH(bool, closedBefore);
        QFETCH(QString, statement);
        TDM &dm = *m_app->dm;
        // Data rows carry only names, so this maps each name to the data module's dataset.
        const QHash<QString, Dataset *> datasets = {
            {QStringLiteral("ClientesQuery"), dm.ClientesQuery},   {QStringLiteral("ForneQuery"), dm.ForneQuery},
            {QStringLiteral("ProdForneQuery"), dm.ProdForneQuery}, {QStringLiteral("UsuariosQuery"), dm.UsuariosQuery},
            {QStringLiteral("OrdensQuery"), dm.OrdensQuery},       {QStringLiteral("ProdEntQuery"), dm.ProdEntQuery},
            {QStringLiteral("ConfigQuery"), dm.ConfigQuery}};
        Dataset *prepared = datasets.value(dataset);
        // Stops a row whose dataset name is missing from the map before it is dereferenced.
        QVERIFY(prepared);
        // The client the client list left current, for the order editor.
        m_app->execute(QStringLiteral("insert into clientes (idcliente, nome) values (3, \"CARLA\")"));
        dm.ClientesQuery->reopen(QStringLiteral("select * from clientes"));

        int modals = 0;
        QStringList unnamed;
        m_app->script.onModal([&](QDialog *dialog) {
            ++modals;
            unnamed << unnamedControls(dialog);
            dialog->reject();
        });
        QStringList opened;
        // Every opening of the dataset appends the statement it had at that moment, in order. The
        // first entry is what the opener set, and later entries are what the window read itself.
        connect(prepared, &Dataset::opened, this, [&] { opened << prepared->sql(); });
        // What an opening did: the statements, and whether a window came up.
        const auto opening = [&](QWidget *owner, const std::function<void()> &open) {
            opened.clear();
            modals = 0;
            // Computed before the dataset is closed. With an empty statement, a closed dataset
            // must therefore be reopened with the same statement it held.
            const QString expected = statement.isEmpty() ? prepared->sql() : statement;
            if (closedBefore)
                prepared->close();
            open();
            int shown = modals;
            for (QWidget *w : owner->findChildren<QWidget *>())
                if (w->isWindow() && w->isVisible()) {
                    ++shown;
                    w->close();
                }
            // A failing QVERIFY here returns only from the lambda, which is why the caller checks
            // currentTestFailed after each opening.
            QVERIFY2(shown == 1, qPrintable(windowClass));
            QVERIFY2(m_app->script.texts().isEmpty(), qPrintable(m_app->script.texts().join(u'|')));
            QVERIFY(prepared->isOpen());
            QVERIFY2(!opened.isEmpty(), "the dataset was not opened");
            QCOMPARE(opened.first(), expected);
        };

        QStringList fromMenu;
        if (!menuPath.isEmpty()) {
            opening(m_app->principal.get(), [&] { m_app->principal->menuItem(menuPath)->trigger(); });
            if (QTest::currentTestFailed())
                return;
            // Copied because the next opening clears opened.
            fromMenu = opened;
        }
        // The permission a button asks for has tests of its own; here it would read the users first.
        Modules::setPermission(nullptr);
        // A plain widget owns the window opened by name, standing where a window with a button
        // would be. Windows the opening parents to it are found among its children.
        QWidget anotherWindow;
        opening(&anotherWindow, [&] { QVERIFY(Modules::open(windowClass, &anotherWindow)); });
        if (QTest::currentTestFailed())
            return;
        // What the window itself then read, the same too.
        if (!menuPath.isEmpty())
            QCOMPARE(opened.mid(1), fromMenu.mid(1));
    }
#endif

#if defined(TAVREL_HAS_REGISTERS) && defined(TAVREL_HAS_ORDERS) && defined(TAVREL_HAS_FINANCE)                         \
    && defined(TAVREL_HAS_SALES)
    // Every item of the menus and of the finance pop-up, and every icon but
    // the pop-up's own, opens a window: a modal one, or one left on the
    // screen. None answers with a message instead.
    void everyMenuItemAndIconOpensAWindow()
    {
        int modals = 0;
        QStringList unnamed;
        // Modal dialogs are counted and rejected so each trigger returns. Their unnamed controls
        // are collected along the way.
        m_app->script.onModal([&](QDialog *dialog) {
            ++modals;
            unnamed << unnamedControls(dialog);
            dialog->reject();
        });
        // Takes a snapshot of the visible top-level widgets. The difference of two snapshots is
        // what one action put on the screen.
        const auto shownWindows = [] {
            QSet<QWidget *> shown;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shown.insert(w);
            return shown;
        };
        const auto opensAWindow = [&](const QString &name, const std::function<void()> &open) {
            const QSet<QWidget *> before = shownWindows();
            const int modalsBefore = modals;
            open();
            const QSet<QWidget *> opened = shownWindows() - before;
            // Either a modal dialog came up or a new window was left visible; the action's name
            // labels a failure.
            QVERIFY2(modals > modalsBefore || !opened.isEmpty(), qPrintable(name));
            QVERIFY2(m_app->script.texts().isEmpty(),
                     qPrintable(name + QStringLiteral(": ") + m_app->script.texts().join(u'|')));
            // For each new window, a visible, enabled button named "Cadastrar …" is clicked, which
            // opens the record window as a modal dialog handled above. The window is then closed
            // before the next action.
            for (QWidget *w : opened) {
                unnamed << unnamedControls(w);
                // The record window a list adds with, as a modal window.
                for (QPushButton *add : w->findChildren<QPushButton *>())
                    if (add->isVisible() && add->isEnabled() && add->accessibleName().startsWith(u"Cadastrar "))
                        QTest::mouseClick(add, Qt::LeftButton);
                w->close();
            }
            // The order editor asks for a client first: that answer is no fault.
            m_app->script.clear();
        };

        int items = 0;
        for (QAction *menuAction : m_app->principal->menuBar()->actions()) {
            for (QAction *item : menuAction->menu()->actions()) {
                // The path joins menu and item texts, for example "Cadastros/Clientes", which is
                // the form the skip list and failure labels use.
                const QString path = menuAction->text() + u'/' + item->text();
                // Leaving the program, and the maker's site in a browser.
                if (item->isSeparator() || path == QLatin1String("Arquivo/Sair")
                    || path == QLatin1String("Sobre/Meridel"))
                    continue;
                opensAWindow(path, [item] { item->trigger(); });
                ++items;
            }
        }
        // The count guards against a menu item silently going missing, since the loop would
        // otherwise pass with fewer items.
        QCOMPARE(items, 19);
        // The finance pop-up's three items are opened by their texts, each checked like a menu
        // item.
        for (const char *caption : {"Contas à Pagar", "Controle de Cheques", "Carnês - Débitos de Clientes"})
            opensAWindow(QString::fromUtf8(caption),
                         [&] { m_app->principal->popupItem(QString::fromUtf8(caption))->trigger(); });
        // Icons 1 to 8 are tried in turn. The finance icon only shows the pop-up whose items were
        // just checked.
        for (int position = 1; position <= 8; ++position) {
            BarIcon *icon = m_app->principal->icon(position);
            if (icon->accessibleName() == QLatin1String("Financeiro"))
                continue;
            opensAWindow(icon->accessibleName(), [icon] { QTest::mouseClick(icon, Qt::LeftButton); });
        }
        unnamed << unnamedControls(m_app->principal.get());
        // The same dialog can be reached several ways, so duplicate names are dropped before the
        // final check lists them.
        unnamed.removeDuplicates();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }
#endif
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
