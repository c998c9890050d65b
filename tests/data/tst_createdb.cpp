// tavrel-createdb and the creation of a new DADOS.GDB: the database appears
// under its name only when complete, however the creation ends.

#include "databasecreator.h"
#include "firebird.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Signs in to a database the way the program does and tells whether it is
// the whole thing: every table, the settings row and the ADMIN user.
QString completeness(const QString &file)
{
    try {
        fb::Connection db;
        db.open(file);
        const int admins = db.scalar(QStringLiteral("select count(*) from usuarios where login = 'ADMIN'")).toInt();
        const int settings = db.scalar(QStringLiteral("select count(*) from config where idconfig = 1")).toInt();
        db.close();
        if (admins != 1 || settings != 1)
            return QStringLiteral("ADMIN users: %1, settings rows: %2").arg(admins).arg(settings);
        return QString();
    } catch (const fb::Error &e) {
        return e.message();
    }
}

int runCreator(const QString &path, QString *output = nullptr)
{
    QProcess creator;
    creator.setProcessChannelMode(QProcess::MergedChannels);
    creator.start(QStringLiteral(CREATEDB_PROGRAM), {path});
    if (!creator.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(creator.readAll());
    return creator.exitStatus() == QProcess::NormalExit ? creator.exitCode() : -1;
}

} // namespace

class TestCreateDb : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The creation tool killed as soon as it has written anything: no
    // DADOS.GDB is left that nobody can sign in to, and the next run
    // replaces what was left and makes a whole database.
    void interruptedCreationLeavesNoHalfDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DADOS.GDB"));
        QProcess creator;
        creator.start(QStringLiteral(CREATEDB_PROGRAM), {path});
        QVERIFY(creator.waitForStarted());
        bool killed = false;
        while (creator.state() == QProcess::Running) {
            if (!QDir(dir.path()).entryList(QDir::Files).isEmpty()) {
                creator.kill();
                killed = true;
                break;
            }
            QThread::usleep(200);
        }
        creator.waitForFinished();
        QVERIFY2(killed, "the creation ended before anything could interrupt it");
        const QStringList left = QDir(dir.path()).entryList(QDir::Files);
        QVERIFY2(!left.isEmpty(), "the creation had written nothing");
        QVERIFY2(!QFile::exists(path),
                 qPrintable(QStringLiteral("a half-made database is left: ") + completeness(path)));

        QString output;
        QCOMPARE(runCreator(path, &output), 0);
        QCOMPARE(completeness(path), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DADOS.GDB")});
    }

    // Whatever a broken creation left under the temporary name is replaced.
    void leftoverTemporaryFileIsReplaced_data()
    {
        QTest::addColumn<QByteArray>("leftover");
        QTest::newRow("a few bytes") << QByteArray("meio arquivo");
        QTest::newRow("pages of nothing") << QByteArray(64 * 1024, '\0');
    }

    void leftoverTemporaryFileIsReplaced()
    {
        QFETCH(QByteArray, leftover);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DADOS.GDB"));
        QFile stale(DatabaseCreator::temporaryFileFor(path));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(leftover);
        stale.close();

        DatabaseCreator::create(path);
        QCOMPARE(completeness(path), QString());
        QVERIFY(!QFile::exists(DatabaseCreator::temporaryFileFor(path)));
    }

    // A database already there is never touched, by the tool or the library.
    void existingDatabaseIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DADOS.GDB"));
        DatabaseCreator::create(path);
        {
            fb::Connection db;
            db.open(path);
            db.execute(QStringLiteral("insert into clientes (idcliente, nome) values (1, 'ANA')"));
            db.close();
        }
        QString output;
        QCOMPARE(runCreator(path, &output), 1);
        QVERIFY2(output.contains(QStringLiteral("already exists")), qPrintable(output));
        QVERIFY_THROWS_EXCEPTION(fb::Error, DatabaseCreator::create(path));
        fb::Connection db;
        db.open(path);
        QCOMPARE(db.scalar(QStringLiteral("select nome from clientes where idcliente = 1")).toString(),
                 QStringLiteral("ANA"));
        db.close();
        QVERIFY(!QFile::exists(DatabaseCreator::temporaryFileFor(path)));
    }
};

QTEST_GUILESS_MAIN(TestCreateDb)
#include "tst_createdb.moc"
