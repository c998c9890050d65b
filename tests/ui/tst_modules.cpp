// Windows opened by their class name: what a window needs of the data module
// is made ready before it opens, whoever opens it, and a database that
// refuses stops the opening with its own text.

#include "firebird.h"
#include "messages.h"
#include "modules.h"
#include "uidatabase.h"

#include <QtTest>

namespace {

// Clears the signed-in user's permission check however a test ends.
struct PermissionGuard {
    explicit PermissionGuard(Modules::Permission check) { Modules::setPermission(std::move(check)); }
    ~PermissionGuard() { Modules::setPermission(nullptr); }
};

// A window registered for one test: its preparation reopens the clients with
// `statement`; its opener notes what it was given and what the clients held.
struct TestWindow {
    QString name;
    QStringList steps;
    QWidget *openedFrom = nullptr;
    QString statementAtOpening;

    TestWindow(UiDatabase &db, const QString &className, const QString &statement, const QString &openerStatement = {})
        : name(className)
    {
        Dataset *clients = db.dm.ClientesQuery;
        Modules::registerOpener(
            name,
            [this, clients, statement] {
                steps << QStringLiteral("prepare");
                clients->reopen(statement);
            },
            [this, clients, openerStatement](QWidget *from) {
                steps << QStringLiteral("open");
                openedFrom = from;
                statementAtOpening = clients->sql();
                // Making the window may read the database too.
                if (!openerStatement.isEmpty())
                    clients->reopen(openerStatement);
                steps << QStringLiteral("shown");
            });
    }
};

bool openBy(const QString &way, const QString &windowClass, QWidget *from)
{
    return way == QLatin1String("menu") ? Modules::openFromMainWindow(windowClass, from)
                                        : Modules::open(windowClass, from);
}

} // namespace

class TestModules : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiDatabase> m_db;

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<UiDatabase>();
        m_db->addClient(1, QStringLiteral("ANA"));
        m_db->addClient(2, QStringLiteral("BETO"));
    }
    void cleanup() { m_db.reset(); }

    void preparedBeforeItOpensWhoeverOpensIt_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("from the main window") << QStringLiteral("menu");
        QTest::newRow("from a button inside another window") << QStringLiteral("button");
    }

    void preparedBeforeItOpensWhoeverOpensIt()
    {
        QFETCH(QString, way);
        const QString ordered = QStringLiteral("select * from clientes order by nome desc");
        TestWindow window(*m_db, QStringLiteral("TPreparedForm"), ordered);
        m_db->dm.ClientesQuery->reopen(QStringLiteral("select * from clientes"));
        Messages::Script script;
        QWidget from;
        QVERIFY(openBy(way, window.name, &from));
        QCOMPARE(window.steps,
                 (QStringList{QStringLiteral("prepare"), QStringLiteral("open"), QStringLiteral("shown")}));
        QCOMPARE(window.statementAtOpening, ordered);
        QCOMPARE(window.openedFrom, &from);
        QCOMPARE(m_db->dm.ClientesQuery->field(QStringLiteral("NOME")).asString(), QStringLiteral("BETO"));
        QVERIFY(script.shown().isEmpty());
    }

    // The database refusing the preparation, or a statement the window runs
    // as it is made: the error is shown over the opener with Firebird's own
    // text and the opening stops at that step.
    void aDatabaseErrorStopsTheOpening_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("preparation");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("steps");
        const QString good = QStringLiteral("select * from clientes");
        const QString bad = QStringLiteral("select * from tabela_inexistente");
        const QStringList prepared{QStringLiteral("prepare")};
        const QStringList madeHalf{QStringLiteral("prepare"), QStringLiteral("open")};
        QTest::newRow("preparing, from the main window") << QStringLiteral("menu") << bad << QString() << prepared;
        QTest::newRow("preparing, from another window") << QStringLiteral("button") << bad << QString() << prepared;
        QTest::newRow("making the window") << QStringLiteral("menu") << good << bad << madeHalf;
    }

    void aDatabaseErrorStopsTheOpening()
    {
        QFETCH(QString, way);
        QFETCH(QString, preparation);
        QFETCH(QString, opening);
        QFETCH(QStringList, steps);
        TestWindow window(*m_db, QStringLiteral("TRefusedForm"), preparation, opening);
        Messages::Script script;
        QWidget from;
        QVERIFY(openBy(way, window.name, &from));
        QCOMPARE(window.steps, steps);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QVERIFY2(script.last().text.startsWith(Messages::kDatabaseErrorSentence), qPrintable(script.last().text));
        QVERIFY2(script.last().text.contains(QStringLiteral("TABELA_INEXISTENTE")), qPrintable(script.last().text));
        // The program goes on: the next opening, with the database answering, opens the window.
        TestWindow again(*m_db, window.name, QStringLiteral("select * from clientes"));
        script.clear();
        QVERIFY(openBy(way, window.name, &from));
        QCOMPARE(again.steps,
                 (QStringList{QStringLiteral("prepare"), QStringLiteral("open"), QStringLiteral("shown")}));
        QVERIFY(script.shown().isEmpty());
    }

    // A button inside a window asks for the user's permission first: a
    // refused window is neither prepared nor opened. The main window's menu
    // answers for the permission itself (the login trimmed it).
    void aRefusedWindowIsNotEvenPrepared()
    {
        TestWindow window(*m_db, QStringLiteral("TGuardedForm"), QStringLiteral("select * from clientes"));
        QStringList asked;
        PermissionGuard guard([&](const QString &windowClass) {
            asked << windowClass;
            return false;
        });
        Messages::Script script;
        QWidget from;
        QVERIFY(Modules::open(window.name, &from));
        QCOMPARE(asked, QStringList{window.name});
        QVERIFY(window.steps.isEmpty());
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Permissão Negada!")});

        script.clear();
        QVERIFY(Modules::openFromMainWindow(window.name, &from));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(window.steps,
                 (QStringList{QStringLiteral("prepare"), QStringLiteral("open"), QStringLiteral("shown")}));
        QVERIFY(script.shown().isEmpty());
    }

    // The permission itself read from a database that refuses: said, and nothing opens.
    void aPermissionThatCannotBeReadOpensNothing()
    {
        TestWindow window(*m_db, QStringLiteral("TUnreadableForm"), QStringLiteral("select * from clientes"));
        PermissionGuard guard([this](const QString &) {
            m_db->dm.Database().scalar(QStringLiteral("select tnada from usuarios"));
            return true;
        });
        Messages::Script script;
        QWidget from;
        QVERIFY(Modules::open(window.name, &from));
        QVERIFY(window.steps.isEmpty());
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QVERIFY2(script.last().text.contains(QStringLiteral("TNADA")), qPrintable(script.last().text));
    }

    void aWindowNoSubsystemRegisteredIsNotOpened()
    {
        Messages::Script script;
        QWidget from;
        QVERIFY(!Modules::isRegistered(QStringLiteral("TNenhumForm")));
        QVERIFY(!Modules::open(QStringLiteral("TNenhumForm"), &from));
        QVERIFY(!Modules::openFromMainWindow(QStringLiteral("TNenhumForm"), &from));
        QVERIFY(script.shown().isEmpty());
    }
};

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
