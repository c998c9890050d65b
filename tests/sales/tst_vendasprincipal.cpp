// The counter opened as the shop opens it: "Vendas" › "VENDAS" and the sales
// icon, each time another window beside the main one, the icon asking for the
// user's permission again at each click.

#include "iconbar.h"
#include "saleswindows.h"
#include "shellfixture.h"
#include "shellmodules.h"
#include "vendasform.h"

class TestVendasPrincipal : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        ShellModules::registerWindows();
        Sales::registerWindows();
    }
    void init() { m_app = std::make_unique<ShellFixture>(); }
    void cleanup() { m_app.reset(); }

    void opensFromTheMenuAndTheIcon()
    {
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        m_app->principal->menuItem(QStringLiteral("Vendas/VENDAS"))->trigger();
        QTest::mouseClick(m_app->principal->icon(1), Qt::LeftButton);
        const QList<TVendasForm *> counters = m_app->shownWindows<TVendasForm>();
        QCOMPARE(counters.size(), 2);
        for (TVendasForm *counter : counters) {
            QCOMPARE(counter->windowTitle(), QStringLiteral("Controle de Vendas"));
            QVERIFY(counter->isWindow() && !counter->isModal());
            QCOMPARE(counter->state(), TVendasForm::State::Idle);
            // A fixed size, and no maximize button.
            QCOMPARE(counter->minimumSize(), counter->maximumSize());
            QVERIFY(!(counter->windowFlags() & Qt::WindowMaximizeButtonHint));
        }
        QVERIFY(m_app->principal->isEnabled());
        QVERIFY(m_app->script.texts().isEmpty());
    }

    void theIconAsksForThePermission()
    {
        m_app->seed(QStringLiteral("update usuarios set tvendas = 2 where login = 'ADMIN'"));
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(!m_app->principal->menuItem(QStringLiteral("Vendas/VENDAS"))->isEnabled());
        m_app->script.clear();
        QTest::mouseClick(m_app->principal->icon(1), Qt::LeftButton);
        QCOMPARE(m_app->script.texts(), QStringList{QStringLiteral("Permissão Negada!")});
        QVERIFY(m_app->shownWindows<TVendasForm>().isEmpty());
        // Granted at another workstation meanwhile: the next click opens it.
        m_app->seed(QStringLiteral("update usuarios set tvendas = 1 where login = 'ADMIN'"));
        QTest::mouseClick(m_app->principal->icon(1), Qt::LeftButton);
        QCOMPARE(m_app->shownWindows<TVendasForm>().size(), 1);
    }
};

QTEST_MAIN(TestVendasPrincipal)
#include "tst_vendasprincipal.moc"
