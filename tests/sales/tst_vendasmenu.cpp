// The sales list opened as the shop opens it: from "Vendas" › "Relatório de
// Vendas" and from "Relatórios" › "Relatório de Vendas", each time a new
// window beside the main one, only for users with the sales report permission.

#include "dbgrid.h"
#include "listavendas.h"
#include "saleswindows.h"
#include "shellfixture.h"
#include "shellmodules.h"

#include <QLabel>

// Opens the sales list from the main window's two menus and checks the windows it opens and the
// permission that enables those menu entries.
class TestVendasMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        // Both sets of windows are registered once, before any fixture starts the shell.
        ShellModules::registerWindows();
        Sales::registerWindows();
    }
    void init()
    {
        m_app = std::make_unique<ShellFixture>();
        // The first sale is dated today, in the text form the table stores, and the second long
        // ago, so a list that opens on today's sales shows one row totalling 1.500,00.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        m_app->seed(QStringLiteral("insert into vendas (idvenda, datavenda, nomecli, vendedor, totalvenda) "
                                   "values (1, '%1', 'MARIA SILVA', 'JOAO', 1500)")
                        .arg(today));
        m_app->seed(QStringLiteral("insert into vendas (idvenda, datavenda, nomecli, vendedor, totalvenda) "
                                   "values (2, '01/01/2001', 'ANTONIO', 'JOAO', 80)"));
    }
    void cleanup() { m_app.reset(); }

    void opensFromBothMenus()
    {
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        m_app->principal->menuItem(QStringLiteral("Vendas/Relatório de Vendas"))->trigger();
        m_app->principal->menuItem(QStringLiteral("Relatórios/Relatório de Vendas"))->trigger();
        // Each trigger opened a window of its own instead of reusing the first.
        const QList<TListaVendasForm *> lists = m_app->shownWindows<TListaVendasForm>();
        QCOMPARE(lists.size(), 2);
        for (TListaVendasForm *list : lists) {
            QCOMPARE(list->windowTitle(), QStringLiteral("Relatório de Vendas"));
            QVERIFY(list->isWindow() && !list->isModal());
            QCOMPARE(list->grid()->model()->rowCount(), 1);
            QCOMPARE(list->totalText(), QStringLiteral("1.500,00"));
            QCOMPARE(list->minimumSize(), list->maximumSize());
        }
        // The main window stays usable, since the lists are not modal over it.
        QVERIFY(m_app->principal->isEnabled());
        QVERIFY(m_app->script.texts().isEmpty());
        // Closing one leaves the other.
        lists.front()->close();
        QCOMPARE(m_app->shownWindows<TListaVendasForm>().size(), 1);
    }

    void onlyForUsersWithTheSalesReportPermission()
    {
        // With trelvendas set to 2, both menu entries are disabled after sign-in.
        m_app->seed(QStringLiteral("update usuarios set trelvendas = 2 where login = 'ADMIN'"));
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(!m_app->principal->menuItem(QStringLiteral("Vendas/Relatório de Vendas"))->isEnabled());
        QVERIFY(!m_app->principal->menuItem(QStringLiteral("Relatórios/Relatório de Vendas"))->isEnabled());
    }
};

QTEST_MAIN(TestVendasMenu)
#include "tst_vendasmenu.moc"
