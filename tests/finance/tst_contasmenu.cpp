// The payables list opened as the shop opens it: from "Financeiro" › "Contas
// a Pagar" and from the finance pop-up's "Contas à Pagar", only for users
// with the accounts permission.

#include "contaslista.h"
#include "dbgrid.h"
#include "financewindows.h"
#include "shellfixture.h"
#include "shellmodules.h"

#include "iconbar.h"

#include <QMenu>

// Each test builds a fresh ShellFixture in init() and drops it in cleanup(), so the seeded rows
// and any permission change never carry over from one test to the next.
class TestContasMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        // Both registries are filled once, before any fixture starts, so the menu entry and the
        // pop-up entry have a window to open.
        ShellModules::registerWindows();
        Finance::registerWindows();
    }
    void init()
    {
        m_app = std::make_unique<ShellFixture>();
        // One open account (1500) and one settled account (80). The list opens filtered on open
        // accounts, so it shows 1 row and a total of "1.500,00", and the settled 80 proves the
        // filter is applied.
        m_app->seed(QStringLiteral("insert into contaspagar (idconta, nomeconta, valor, situacao) "
                                   "values (1, 'ALUGUEL', 1500, 'em Aberto')"));
        m_app->seed(QStringLiteral("insert into contaspagar (idconta, nomeconta, valor, situacao) "
                                   "values (2, 'ENERGIA', 80, 'Quitado')"));
    }
    void cleanup() { m_app.reset(); }

    // Both rows run the same checks, so the menu entry and the pop-up entry must open an identical
    // window.
    void opensFromTheMenuAndThePopup_data()
    {
        QTest::addColumn<bool>("fromPopup");
        QTest::newRow("Financeiro › Contas a Pagar") << false;
        QTest::newRow("pop-up Contas à Pagar") << true;
    }
    void opensFromTheMenuAndThePopup()
    {
        QFETCH(bool, fromPopup);
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        if (fromPopup) {
            m_app->pickFromFinancePopup(QStringLiteral("Contas à Pagar"));
        } else {
            m_app->principal->menuItem(QStringLiteral("Financeiro/Contas a Pagar"))->trigger();
        }
        // value(0) gives a null pointer when no TFinForm is shown, so the QVERIFY below fails the
        // test instead of crashing it.
        TFinForm *list = m_app->shownWindows<TFinForm>().value(0);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Financeiro - Contas a Pagar"));
        QVERIFY(list->isWindow() && !list->isModal());
        // Opened on the open accounts with their sum; the main window stays usable.
        QCOMPARE(list->grid()->model()->rowCount(), 1);
        QCOMPARE(list->totalText(), QStringLiteral("1.500,00"));
        QVERIFY(m_app->principal->isEnabled());
        // No message box may be raised on the way to the list.
        QVERIFY(m_app->script.texts().isEmpty());
        // Fixed size.
        QCOMPARE(list->minimumSize(), list->maximumSize());
    }

    void onlyForUsersWithTheAccountsPermission()
    {
        // The change is seeded before start() so that the sign-in reads it. With tcontas at 2,
        // both entries are expected to be disabled, not just hidden.
        m_app->seed(QStringLiteral("update usuarios set tcontas = 2 where login = 'ADMIN'"));
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(!m_app->principal->menuItem(QStringLiteral("Financeiro/Contas a Pagar"))->isEnabled());
        QVERIFY(!m_app->principal->popupItem(QStringLiteral("Contas à Pagar"))->isEnabled());
    }
};

QTEST_MAIN(TestContasMenu)
#include "tst_contasmenu.moc"
