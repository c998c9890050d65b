// The carnê lists opened as the shop opens them: "Financeiro" › "Carnês -
// Débitos de Clientes", the same item of the finance pop-up, and "Relatórios"
// › "Carnês Quitados (Parcelas)"; only for users with the permission.

#include "carneslista.h"
#include "carnesquitadas.h"
#include "dbgrid.h"
#include "financewindows.h"
#include "shellfixture.h"
#include "shellmodules.h"

#include "iconbar.h"

#include <QMenu>

// Qt Test runs each private slot in declaration order. initTestCase runs once, and init and
// cleanup wrap every test function, so each test gets its own fixture.
class TestCarnesMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_app;

private Q_SLOTS:
    // Runs once, before the first test function. Both window registries are filled here and never
    // cleared, so they serve every test of the run.
    void initTestCase()
    {
        ShellModules::registerWindows();
        Finance::registerWindows();
    }
    // Each test gets a new fixture seeded with one open carnê and one paid parcela of 80. 'TODAY'
    // is the database's current-date literal, so the parcela counts as paid today whenever the
    // test runs.
    void init()
    {
        m_app = std::make_unique<ShellFixture>();
        m_app->seed(QStringLiteral("insert into carnes (idcarne, nomecliente, datavenda, situacao) "
                                   "values (1, 'ANA', '01/01/2009', 'Carne em Aberto')"));
        m_app->seed(QStringLiteral("insert into parcelas (idparcela, idcarne, nparcela, valorparcela, situacao, "
                                   "datapagto) values (1, 1, '1ª Parcela', 80, 'PAGO', 'TODAY')"));
    }
    // Destroying the fixture here means no window, session or seeded row outlives the test that
    // made it.
    void cleanup() { m_app.reset(); }

    // Each row runs carneListFromTheMenuAndThePopup once: false triggers the main menu item, true
    // picks the finance pop-up item.
    void carneListFromTheMenuAndThePopup_data()
    {
        QTest::addColumn<bool>("fromPopup");
        QTest::newRow("Financeiro › Carnês - Débitos de Clientes") << false;
        QTest::newRow("pop-up Carnês - Débitos de Clientes") << true;
    }
    void carneListFromTheMenuAndThePopup()
    {
        QFETCH(bool, fromPopup);
        // The shell is started first and a user signed in before any item is used; the items are
        // reached only after sign-in.
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        if (fromPopup) {
            m_app->pickFromFinancePopup(QStringLiteral("Carnês - Débitos de Clientes"));
        } else {
            m_app->principal->menuItem(QStringLiteral("Financeiro/Carnês - Débitos de Clientes"))->trigger();
        }
        // value(0) gives null when no list window is shown, so the QVERIFY below fails cleanly
        // instead of crashing on a null pointer.
        auto *list = m_app->shownWindows<TListaCarneForm>().value(0);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Lista de Carnês - Débitos de Clientes"));
        // The list is a top-level, non-modal window, so the main window must stay enabled and no
        // message must have been shown.
        QVERIFY(list->isWindow() && !list->isModal());
        QVERIFY(m_app->principal->isEnabled());
        QVERIFY(m_app->script.texts().isEmpty());
    }

    void paidListFromTheReportsMenu()
    {
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        m_app->principal->menuItem(QStringLiteral("Relatórios/Carnês Quitados (Parcelas)"))->trigger();
        auto *list = m_app->shownWindows<TListaCarneQuiForm>().value(0);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Relatório de Débito de Clientes"));
        // Opened on today's payments, with their sum.
        QCOMPARE(list->grid()->model()->rowCount(), 1);
        // The 80 comes from the parcela seeded in init. It is paid 'TODAY', so it falls in today's
        // range; the total is shown with a comma as the decimal mark.
        QCOMPARE(list->totalShown(), QStringLiteral("80,00"));
    }

    void onlyForUsersWithThePermissions()
    {
        // The permission values are seeded before start and signIn, so the signed-in user carries
        // them. With them, all three entry points must be disabled.
        m_app->seed(QStringLiteral("update usuarios set tcarnes = 2, trelcarnes = 2 where login = 'ADMIN'"));
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(!m_app->principal->menuItem(QStringLiteral("Financeiro/Carnês - Débitos de Clientes"))->isEnabled());
        QVERIFY(!m_app->principal->popupItem(QStringLiteral("Carnês - Débitos de Clientes"))->isEnabled());
        QVERIFY(!m_app->principal->menuItem(QStringLiteral("Relatórios/Carnês Quitados (Parcelas)"))->isEnabled());
    }
};

QTEST_MAIN(TestCarnesMenu)
#include "tst_carnesmenu.moc"
