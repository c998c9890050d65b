/*
 * Runs a private Firebird server process out of a temporary folder. The constructor derives a port
 * from the process id, writes firebird.conf and an Srp security database into that folder, then
 * start() launches the server with FIREBIRD pointing there and waits until a client can create a
 * probe database through it. stop() terminates the process and kills it if needed, and restart()
 * chains stop() and start() on the same port. Failures never throw out of these methods: they
 * leave a text in m_error and m_running false.
 */
#include "firebirdserver.h"

#include "databasecreator.h"
#include "firebird.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

const QString kFirebirdHome = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kServerBinary = QStringLiteral("/usr/sbin/firebird");

QProcessEnvironment serverEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), home);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), home + QStringLiteral("/lock"));
    return env;
}

} // namespace

FirebirdServer::FirebirdServer()
{
    // The remainder is 0..19999, so the port is 32000..51999; for example, pid 123456 gives 123456
    // % 20000 = 3456 and port 35456. Two processes whose pids differ by a multiple of 20000 get
    // the same port.
    m_port = 32000 + int(QCoreApplication::applicationPid() % 20000);
    // If either setup step fails, the server is never started; isRunning() stays false and error()
    // explains why.
    if (!writeConfiguration() || !createSecurityDatabase())
        return;
    start();
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

bool FirebirdServer::start()
{
    // Cleared first so that every failing path below leaves it false.
    m_running = false;
    m_process.setProcessEnvironment(serverEnvironment(m_dir.path()));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(kServerBinary, {});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("firebird did not start: ") + m_process.errorString();
        return false;
    }
    // Ready when a client can create a database through it.
    const QDeadlineTimer deadline(15000);
    const QString probe = m_dir.path() + QStringLiteral("/probe.fdb");
    // Each try first removes the probe file left by an earlier try, then attempts a create through
    // the server, every 200 ms for up to 15 s.
    while (!deadline.hasExpired()) {
        QFile::remove(probe);
        try {
            fb::Connection::createDatabase(connectionString(QStringLiteral("probe.fdb")));
            m_running = true;
            return true;
        } catch (const fb::Error &e) {
            m_error = e.message();
        }
        // Once the server has exited there is nothing to wait for, so its output is appended to
        // the last client error.
        if (m_process.state() != QProcess::Running) {
            m_error += QStringLiteral(" / server output: ") + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        QThread::msleep(200);
    }
    return false;
}

void FirebirdServer::stop()
{
    m_running = false;
    // Returns early when nothing runs, so the destructor's call after an earlier stop() does
    // nothing.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool FirebirdServer::restart()
{
    stop();
    return start();
}

QString FirebirdServer::connectionString(const QString &fileName) const
{
    return QStringLiteral("127.0.0.1/%1:%2/%3").arg(m_port).arg(m_dir.path(), fileName);
}

QString FirebirdServer::createDatabase(const QString &fileName)
{
    const QString name = connectionString(fileName);
    DatabaseCreator::create(name);
    return name;
}

bool FirebirdServer::writeConfiguration()
{
    const QString home = m_dir.path();
    // FIREBIRD_LOCK points at home/lock, so that folder must exist before the server starts.
    QDir().mkpath(home + QStringLiteral("/lock"));
    QDir().mkpath(home + QStringLiteral("/intl"));
    QFile conf(home + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly)) {
        m_error = conf.errorString();
        return false;
    }
    // The server listens on loopback only, on m_port, and keeps its users in the security3.fdb
    // this class creates.
    conf.write(QStringLiteral("RemoteBindAddress = 127.0.0.1\n"
                              "RemoteServicePort = %1\n"
                              "SecurityDatabase = %2/security3.fdb\n"
                              "ServerMode = Super\n"
                              "WireCrypt = Enabled\n"
                              "AuthServer = Srp\n"
                              "UserManager = Srp\n")
                   .arg(m_port)
                   .arg(home)
                   .toUtf8());
    conf.close();
    // Symlinks to the installed plugins, messages and libraries; their results are not checked.
    for (const char *entry : {"plugins", "firebird.msg", "plugins.conf", "lib", "UDF"})
        QFile::link(kFirebirdHome + u'/' + QLatin1String(entry), home + u'/' + QLatin1String(entry));
    // The character sets library must be a real copy beside its configuration.
    QFile::copy(kFirebirdHome + QStringLiteral("/intl/libfbintl.so"), home + QStringLiteral("/intl/libfbintl.so"));
    QFile::copy(kFirebirdHome + QStringLiteral("/intl/fbintl.conf"), home + QStringLiteral("/intl/fbintl.conf"));
    return true;
}

bool FirebirdServer::createSecurityDatabase()
{
    QProcess isql;
    // Uses the same environment as the server, so isql-fb works against this folder's
    // configuration. The script sets SYSDBA's password to fb::Connection::kPassword, the password
    // clients then use.
    isql.setProcessEnvironment(serverEnvironment(m_dir.path()));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    const QString db = m_dir.path() + QStringLiteral("/security3.fdb");
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    if (!isql.waitForStarted(5000)) {
        m_error = QStringLiteral("isql-fb did not start");
        return false;
    }
    isql.write(QStringLiteral("create database '%1' user SYSDBA;\n"
                              "create or alter user SYSDBA password '%2' using plugin Srp;\n"
                              "commit;\nquit;\n")
                   .arg(db, QLatin1String(fb::Connection::kPassword))
                   .toUtf8());
    // Closing stdin ends the script input so isql-fb can finish.
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    const QString output = QString::fromLocal8Bit(isql.readAll());
    // Success needs both a zero exit code and the security database file on disk.
    if (isql.exitCode() != 0 || !QFile::exists(db)) {
        m_error = QStringLiteral("security database: ") + output;
        return false;
    }
    return true;
}
