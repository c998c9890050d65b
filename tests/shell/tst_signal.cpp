// The real `tavrel` ended from outside (a shutdown, a service manager: the
// TERM signal) ends as "Sair" does: it exits normally and commits its
// transaction before it detaches. Watched through the loopback server's
// trace, which names every transaction's end and the process behind it.

#include "firebird.h"
#include "firebirdserver.h"
#include "installpaths.h"
#include "testdatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <csignal>

namespace {

// What the server's trace reports, event by event.
class ServerTrace
{
public:
    ServerTrace(const FirebirdServer &server, const QString &folder)
    {
        QFile config(folder + QStringLiteral("/trace.conf"));
        if (config.open(QIODevice::WriteOnly))
            config.write("database = %[\\\\/]DADOS.GDB\n{\n  enabled = true\n  log_connections = true\n"
                         "  log_transactions = true\n}\n");
        config.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("fbtracemgr"),
                        {QStringLiteral("-se"), QStringLiteral("127.0.0.1/%1:service_mgr").arg(server.port()),
                         QStringLiteral("-user"), QLatin1String(fb::Connection::kUser), QStringLiteral("-password"),
                         QLatin1String(fb::Connection::kPassword), QStringLiteral("-start"), QStringLiteral("-config"),
                         config.fileName()});
    }
    ~ServerTrace()
    {
        // The trace session runs until it is stopped, so it is killed, and up to 5 s are allowed
        // for it to end.
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool waitForStart()
    {
        // The session is running once its ID line appears in the output.
        return waitFor([this] { return m_output.contains("Trace session ID"); });
    }

    // The events of one process, in order: ATTACH_DATABASE, START_TRANSACTION...
    QStringList eventsOf(qint64 pid)
    {
        // The whole output is parsed again on each call. Blocks are separated by blank lines, and
        // a block's first line must read "<time> (<id>) EVENT". For pid 4242, a line containing
        // tavrel and ending in ":4242" makes the block's event count. Each such line adds the
        // event once more.
        read();
        QStringList events;
        static const QRegularExpression head(QStringLiteral("^\\S+ \\(\\S+\\) (\\w+)$"));
        const QString owner = QStringLiteral(":%1").arg(pid);
        for (const QString &block : QString::fromLocal8Bit(m_output).split(QStringLiteral("\n\n"))) {
            const QStringList lines = block.trimmed().split(u'\n');
            const QRegularExpressionMatch m = head.match(lines.first().trimmed());
            if (!m.hasMatch())
                continue;
            for (const QString &line : lines)
                if (line.trimmed().endsWith(owner) && line.contains(QStringLiteral("tavrel")))
                    events << m.captured(1);
        }
        return events;
    }

    bool waitForEvent(qint64 pid, const QString &event)
    {
        // Re-reads and re-parses everything on each poll until the event shows up for that
        // process.
        return waitFor([&] { return eventsOf(pid).contains(event); });
    }

    QString output()
    {
        read();
        return QString::fromLocal8Bit(m_output);
    }

private:
    void read()
    {
        // Gives fbtracemgr up to 50 ms to produce more output, so each read blocks at most that
        // long.
        m_process.waitForReadyRead(50);
        m_output += m_process.readAll();
    }

    template <typename Done>
    bool waitFor(Done done)
    {
        // Polls every 100 ms for up to 30 s and reports whether done became true in time.
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            read();
            if (done())
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    QProcess m_process;
    QByteArray m_output;
};

} // namespace

// One server and one database serve both tests. Each test starts its own trace session before the
// program, so the program's attach is recorded.
class TestSignal : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_server;
    std::unique_ptr<TestDatabase> m_files;

    // The program started on the server's database, its transaction open.
    void startProgram(QProcess &program, ServerTrace &trace)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // offscreen lets the GUI program run without a display. TAVREL_ROOT points it at the
        // test's files.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TAVREL_ROOT"), m_files->root());
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(TAVREL_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        // Waiting for START_TRANSACTION ensures the program has attached and opened its
        // transaction, so the end seen later is the end of an open transaction.
        QVERIFY2(trace.waitForEvent(program.processId(), QStringLiteral("START_TRANSACTION")),
                 qPrintable(trace.output()));
        // The start sequence goes on to the login window; let it get there.
        QTest::qWait(1000);
        QCOMPARE(program.state(), QProcess::Running);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<FirebirdServer>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_files = std::make_unique<TestDatabase>();
        // The database's path is written into the local base file, so the program started later
        // attaches to it.
        const QString database = m_server->createDatabase(QStringLiteral("DADOS.GDB"));
        QFile localBase(InstallPaths::localBaseFile());
        QVERIFY(localBase.open(QIODevice::WriteOnly | QIODevice::Truncate));
        localBase.write(database.toUtf8());
    }
    void cleanupTestCase()
    {
        m_files.reset();
        m_server.reset();
    }

    void termSignalEndsCleanly()
    {
        ServerTrace trace(*m_server, m_files->root());
        QVERIFY2(trace.waitForStart(), qPrintable(trace.output()));
        QProcess program;
        startProgram(program, trace);
        const qint64 pid = program.processId();

        ::kill(pid_t(pid), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The trace may report the detach after the process has exited, so the test waits for it.
        QVERIFY2(trace.waitForEvent(pid, QStringLiteral("DETACH_DATABASE")), qPrintable(trace.output()));
        const QStringList events = trace.eventsOf(pid);
        QVERIFY2(events.contains(QStringLiteral("COMMIT_TRANSACTION")), qPrintable(events.join(u' ')));
        QVERIFY2(!events.contains(QStringLiteral("ROLLBACK_TRANSACTION")), qPrintable(events.join(u' ')));
        // Detaching must be the process's last event, after the commit.
        QCOMPARE(events.last(), QStringLiteral("DETACH_DATABASE"));
    }

    // The watch above does tell a program that did not end cleanly: killed,
    // its transaction is rolled back by the server and never committed.
    void killedProgramIsToldApart()
    {
        ServerTrace trace(*m_server, m_files->root());
        QVERIFY2(trace.waitForStart(), qPrintable(trace.output()));
        QProcess program;
        startProgram(program, trace);
        const qint64 pid = program.processId();

        // QProcess::kill sends SIGKILL on Unix, so the program gets no chance to commit; the crash
        // exit confirms it.
        program.kill();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QVERIFY2(trace.waitForEvent(pid, QStringLiteral("DETACH_DATABASE")), qPrintable(trace.output()));
        const QStringList events = trace.eventsOf(pid);
        // Rolled back by the server and never committed: the difference the trace must show
        // against the TERM case.
        QVERIFY2(events.contains(QStringLiteral("ROLLBACK_TRANSACTION")), qPrintable(events.join(u' ')));
        QVERIFY2(!events.contains(QStringLiteral("COMMIT_TRANSACTION")), qPrintable(events.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestSignal)
#include "tst_signal.moc"
