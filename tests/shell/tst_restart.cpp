// A network shop's server restarted while the program is open: the next
// action attaches again and goes on; a change the restart caught is reported
// as not saved; while the server is off each action says so.

#include "firebirdserver.h"
#include "installpaths.h"
#include "listwindow.h"
#include "programwindows.h"
#include "shellfixture.h"

#include <QFile>

class TestRestart : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_server;
    int m_databases = 0;

    // The program on a database of the loopback server, signed in as ADMIN.
    std::unique_ptr<ShellFixture> startOnServer(QString &database)
    {
        auto app = std::make_unique<ShellFixture>();
        database = m_server->createDatabase(QStringLiteral("DADOS%1.GDB").arg(++m_databases));
        QFile localBase(InstallPaths::localBaseFile());
        if (!localBase.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return nullptr;
        localBase.write(database.toUtf8());
        localBase.close();
        app->start();
        app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        return app;
    }

    static void saveElsewhere(const QString &database, const QString &sql)
    {
        fb::Connection other;
        other.open(database);
        other.execute(sql);
        other.close();
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerProgramWindows();
        m_server = std::make_unique<FirebirdServer>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void nextActionAfterARestartWorks()
    {
        QString database;
        auto app = startOnServer(database);
        QVERIFY(app && app->principal->isEnabled());
        QVERIFY(app->script.shown().isEmpty());

        app->principal->menuItem(QStringLiteral("Cadastros/Usuários"))->trigger(); // a first action
        QVERIFY(app->script.texts().isEmpty());
        saveElsewhere(database, QStringLiteral("insert into clientes (idcliente, nome) values (1, 'ANA')"));

        QVERIFY2(m_server->restart(), qPrintable(m_server->error()));

        // The next action: the icon reads the permission, the menu reopens
        // the users; each on the new attachment, without a word.
        app->principal->menuItem(QStringLiteral("Cadastros/Usuários"))->trigger();
        QVERIFY2(app->script.texts().isEmpty(), qPrintable(app->script.texts().join(u'|')));
        QCOMPARE(app->dm->UsuariosQuery->sql(), QStringLiteral("select * from usuarios"));
        QVERIFY(app->dm->UsuariosQuery->rowCount() >= 1);
        app->dm->ClientesQuery->reopen(QStringLiteral("select * from clientes order by nome"));
        QCOMPARE(app->dm->ClientesQuery->field(QStringLiteral("NOME")).asString(), QStringLiteral("ANA"));
        // And saves land.
        app->execute(QStringLiteral("insert into clientes (idcliente, nome) values (2, 'BETO')"));
        fb::Connection other;
        other.open(database);
        QCOMPARE(other.scalar(QStringLiteral("select nome from clientes where idcliente = 2")).toString(),
                 QStringLiteral("BETO"));
        other.close();
    }

    // A change not yet committed when the server went down died with the
    // server's restart: the save says so instead of claiming success, and
    // the action after it works.
    void changeCaughtByTheRestartIsReportedNotSaved()
    {
        QString database;
        auto app = startOnServer(database);
        QVERIFY(app);
        fb::Connection &db = app->dm->Database();
        db.execute(QStringLiteral("insert into clientes (idcliente, nome) values (1, 'PERDIDO')"));
        QVERIFY2(m_server->restart(), qPrintable(m_server->error()));
        try {
            app->dm->commitRetaining();
            QFAIL("a commit after the restart cannot have saved the change");
        } catch (const fb::Error &e) {
            QVERIFY(e.isConnectionLost());
            QVERIFY2(
                e.message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida (o servidor pode ter "
                                                      "sido reiniciado) e a última alteração não foi gravada.")),
                qPrintable(e.message()));
            // Firebird's own text beneath.
            QVERIFY2(e.message().section(QStringLiteral("\n\n"), 1).trimmed().size() > 0, qPrintable(e.message()));
        }
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from clientes")).toInt(), 0);
        db.execute(QStringLiteral("insert into clientes (idcliente, nome) values (1, 'DE NOVO')"));
        app->dm->commitRetaining();
        fb::Connection other;
        other.open(database);
        QCOMPARE(other.scalar(QStringLiteral("select nome from clientes")).toString(), QStringLiteral("DE NOVO"));
        other.close();
    }

    // While the server is off, an action says the server does not answer;
    // once it is back, the next action works.
    void serverOffThenBack()
    {
        QString database;
        auto app = startOnServer(database);
        QVERIFY(app);
        m_server->stop();
        app->script.clear();
        app->principal->menuItem(QStringLiteral("Cadastros/Usuários"))->trigger();
        QCOMPARE(app->script.shown().size(), 1);
        QCOMPARE(app->script.last().kind, Messages::Kind::Error);
        QVERIFY2(app->script.last().text.contains(QStringLiteral("Verifique se o servidor está ligado")),
                 qPrintable(app->script.last().text));
        app->script.clear();
        app->principal->menuItem(QStringLiteral("Cadastros/Usuários"))->trigger();
        QCOMPARE(app->script.shown().size(), 1);
        QVERIFY2(app->script.last().text.contains(QStringLiteral("não pôde ser refeita")),
                 qPrintable(app->script.last().text));

        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        app->script.clear();
        app->principal->menuItem(QStringLiteral("Cadastros/Usuários"))->trigger();
        QVERIFY2(app->script.texts().isEmpty(), qPrintable(app->script.texts().join(u'|')));
        QCOMPARE(app->dm->Database().scalar(QStringLiteral("select count(*) from usuarios")).toInt(), 1);
    }
};

QTEST_MAIN(TestRestart)
#include "tst_restart.moc"
