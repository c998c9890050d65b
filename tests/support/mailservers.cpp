/*
 * Starts throwaway mail servers on loopback for tests. TestCertificates makes a CA and a localhost
 * server certificate with openssl in a temporary folder. SmtpTestServer runs a Python script that
 * writes each received mail as JSON and .eml files, which received() parses back. Pop3TestServer
 * runs dovecot from a generated configuration with one passwd-file user, and counts logins and
 * logouts from its log. Both servers pick a free port with freeLoopbackPort(), try up to five
 * times, and keep the last failure text in m_error; when the tests run as root, files go to
 * "nobody" and dovecot starts under setpriv.
 */
#include "mailservers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TAVREL_TEST_SUPPORT_DIR
#error "TAVREL_TEST_SUPPORT_DIR must name tests/support"
#endif

namespace {

QString findProgram(const QString &name, const QStringList &extraFolders = {})
{
    // PATH is searched first, then the extra folders; dovecot lies in /usr/sbin, which PATH may
    // lack.
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, extraFolders);
    return found;
}

bool run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    // Succeeds only if the program finishes within 60 s, exits normally and returns 0. Otherwise
    // error gets the command line, its stderr and Qt's error string.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + u' ' + arguments.join(u' ') + u'\n' + QString::fromLocal8Bit(process.readAllStandardError())
                 + process.errorString();
        return false;
    }
    return true;
}

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Closes stdin, asks the process to end, and kills it after 5 s.
    process.closeWriteChannel();
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

// Waits until something answers on the port with a greeting.
bool waitForGreeting(int port, QProcess &process, int milliseconds)
{
    // The port counts as ready only when a connection succeeds and the server sends bytes within 2
    // s; a listening socket alone is not enough. A dead process ends the wait at once with false.
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (process.state() == QProcess::NotRunning)
            return false;
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (probe.waitForConnected(500) && probe.waitForReadyRead(2000) && !probe.readAll().isEmpty()) {
            probe.disconnectFromHost();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

// The user dovecot's processes run as: the test's own user, or "nobody"
// when the tests run as root (dovecot's log-in processes refuse root).
struct RunAs {
    uid_t uid;
    gid_t gid;
    QString user;
    QString group;
    // True only when running as root; giveTo() changes owners only in that case.
    bool dropFromRoot;
};

RunAs dovecotUser()
{
    // When the user lookup fails, the current effective uid and gid are used with an empty user
    // name; a missing group name becomes the numeric gid.
    const bool root = ::geteuid() == 0;
    const passwd *pw = root ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
    RunAs who{pw ? pw->pw_uid : ::geteuid(), pw ? pw->pw_gid : ::getegid(),
              pw ? QString::fromLocal8Bit(pw->pw_name) : QString(), QString(), root};
    const group *gr = ::getgrgid(who.gid);
    who.group = gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(who.gid);
    return who;
}

void giveTo(const QString &path, const RunAs &who)
{
    // A failed chown only logs a warning; the caller goes on.
    if (who.dropFromRoot && ::chown(QFile::encodeName(path).constData(), who.uid, who.gid) != 0)
        qWarning("chown %s failed", qPrintable(path));
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

int freeLoopbackPort()
{
    QTcpServer server;
    // Port 0 lets the system choose a free port. The socket closes before returning, so another
    // process can take the port in between; both start() loops retry with a new port.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    const int port = server.serverPort();
    server.close();
    return port;
}

// ---------------------------------------------------------------------------

TestCertificates::TestCertificates()
{
    // Every failure returns early with m_error set and leaves the certificate files missing.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString openssl = findProgram(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        m_error = QStringLiteral("openssl is not installed");
        return;
    }
    const QString ext = m_dir.filePath(QStringLiteral("server.ext"));
    writeFile(ext, "subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                   "basicConstraints=CA:FALSE\n"
                   "keyUsage=digitalSignature,keyEncipherment\n"
                   "extendedKeyUsage=serverAuth\n");
    const QString caKey = m_dir.filePath(QStringLiteral("ca.key"));
    const QString csr = m_dir.filePath(QStringLiteral("server.csr"));
    // The && chain stops at the first failing step and keeps its message. The steps are a
    // self-signed CA valid for 2 days, a key and request for CN=localhost, and that request signed
    // by the CA with the extensions.
    const bool ok =
        run(openssl,
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), caKey, QStringLiteral("-out"), caFile(),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=Tavrel Test Authority")},
            &m_error)
        && run(openssl,
               {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), keyFile(), QStringLiteral("-out"), csr, QStringLiteral("-subj"),
                QStringLiteral("/CN=localhost")},
               &m_error)
        && run(openssl,
               {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"),
                caFile(), QStringLiteral("-CAkey"), caKey, QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                certFile(), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), ext},
               &m_error);
    if (ok) {
        m_error.clear();
        // Dovecot reads the files as an unprivileged user.
        const RunAs who = dovecotUser();
        // Handed to dovecot's user, so its unprivileged processes can read the certificate and
        // key.
        for (const QString &f : {caFile(), certFile(), keyFile()})
            giveTo(f, who);
        giveTo(m_dir.path(), who);
        // Owner rwx, others rx: 0755, so another user can enter the folder.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
}

// ---------------------------------------------------------------------------

QStringList ReceivedMail::headerValues(const QString &name) const
{
    QStringList values;
    // Names match case-insensitively, and repeated headers return every value in order.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            values << h.second;
    return values;
}

QList<ReceivedPart> ReceivedMail::files() const
{
    QList<ReceivedPart> list;
    // Parts with a filename count as files; a text part with a filename is a file only, never a
    // text.
    for (const ReceivedPart &p : parts)
        if (!p.filename.isEmpty())
            list << p;
    return list;
}

QList<ReceivedPart> ReceivedMail::texts() const
{
    QList<ReceivedPart> list;
    for (const ReceivedPart &p : parts)
        if (p.filename.isEmpty() && p.contentType.startsWith(QStringLiteral("text/")))
            list << p;
    return list;
}

SmtpTestServer::~SmtpTestServer()
{
    stop();
}

bool SmtpTestServer::start(const Options &options)
{
    stop();
    // A new folder on each start, so mails from an earlier run are not counted; replacing the
    // pointer deletes the old folder.
    m_dir = std::make_unique<QTemporaryDir>();
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : findProgram(QStringLiteral("python3"));
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freeLoopbackPort();
        // The script path comes from the compile-time TAVREL_TEST_SUPPORT_DIR.
        QStringList args{QStringLiteral(TAVREL_TEST_SUPPORT_DIR "/smtpserver.py"), QStringLiteral("--port"),
                         QString::number(m_port), QStringLiteral("--out"), m_dir->path()};
        if (options.certificates)
            args << QStringLiteral("--cert") << options.certificates->certFile() << QStringLiteral("--key")
                 << options.certificates->keyFile();
        if (!options.user.isEmpty())
            args << QStringLiteral("--user") << options.user << QStringLiteral("--password") << options.password;
        for (const QString &refused : options.refusedRecipients)
            args << QStringLiteral("--refuse") << refused;
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(python, args);
        QByteArray out;
        QDeadlineTimer deadline(15000);
        // Reads stdout until it contains READY, the process exits, or 15 s pass.
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning && !out.contains("READY")) {
            m_process.waitForReadyRead(200);
            out += m_process.readAllStandardOutput();
        }
        if (out.contains("READY"))
            return true;
        // Output from both channels is kept before the process is stopped; the next try uses a new
        // port.
        m_error = QString::fromLocal8Bit(out + m_process.readAllStandardError());
        stopProcess(m_process);
    }
    return false;
}

void SmtpTestServer::stop()
{
    stopProcess(m_process);
}

QString SmtpTestServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

int SmtpTestServer::receivedCount() const
{
    // Counts the .json files, one per stored mail; 0 before any start.
    return m_dir ? int(QDir(m_dir->path()).entryList({QStringLiteral("*.json")}, QDir::Files).size()) : 0;
}

QList<ReceivedMail> SmtpTestServer::received() const
{
    QList<ReceivedMail> mails;
    if (!m_dir)
        return mails;
    const QDir dir(m_dir->path());
    // Files come in name order. Unreadable files are skipped, and missing fields become empty
    // strings or false.
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
        ReceivedMail mail;
        mail.mailFrom = o.value(QStringLiteral("mail_from")).toString();
        for (const auto v : o.value(QStringLiteral("rcpt_tos")).toArray())
            mail.recipients << v.toString();
        mail.tls = o.value(QStringLiteral("tls")).toBool();
        mail.login = o.value(QStringLiteral("login")).toString();
        mail.subject = o.value(QStringLiteral("subject")).toString();
        mail.contentType = o.value(QStringLiteral("content_type")).toString();
        for (const auto v : o.value(QStringLiteral("headers")).toArray()) {
            const QJsonArray pair = v.toArray();
            // Each header is a two-element array of name and value.
            mail.headers.append({pair.at(0).toString(), pair.at(1).toString()});
        }
        for (const auto v : o.value(QStringLiteral("parts")).toArray()) {
            const QJsonObject p = v.toObject();
            // Each part keeps its type, charset, filename and disposition, plus its body decoded
            // from base64.
            mail.parts.append(
                {p.value(QStringLiteral("content_type")).toString(), p.value(QStringLiteral("charset")).toString(),
                 p.value(QStringLiteral("filename")).toString(), p.value(QStringLiteral("disposition")).toString(),
                 QByteArray::fromBase64(p.value(QStringLiteral("data")).toString().toLatin1())});
        }
        // The raw message is the .eml file with the same base name; it stays empty when that file
        // is missing.
        QFile raw(dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".eml")));
        if (raw.open(QIODevice::ReadOnly))
            mail.raw = raw.readAll();
        mails << mail;
    }
    return mails;
}

// ---------------------------------------------------------------------------

Pop3TestServer::~Pop3TestServer()
{
    stop();
}

bool Pop3TestServer::start(const QString &user, const QString &password, const TestCertificates *certificates)
{
    stop();
    const QString dovecot =
        findProgram(QStringLiteral("dovecot"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (dovecot.isEmpty()) {
        m_error = QStringLiteral("dovecot is not installed");
        return false;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    const RunAs who = dovecotUser();
    const QDir root(m_dir->path());
    for (const QString &sub : {QStringLiteral("run"), QStringLiteral("state"), QStringLiteral("home")})
        root.mkpath(sub);
    const QString passwdFile = root.filePath(QStringLiteral("passwd"));
    const QString logFile = root.filePath(QStringLiteral("dovecot.log"));
    const QString confFile = root.filePath(QStringLiteral("dovecot.conf"));
    const QString home = root.filePath(QStringLiteral("home"));
    // One passwd-file line of the form user:{PLAIN}password:uid:gid::home, with the ids of the
    // user dovecot runs as.
    writeFile(
        passwdFile,
        QStringLiteral("%1:{PLAIN}%2:%3:%4::%5\n").arg(user, password).arg(who.uid).arg(who.gid).arg(home).toUtf8());
    // Created empty so it exists before the ownership change and log() can always open it.
    writeFile(logFile, {});

    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freeLoopbackPort();
        // Only POP3 on loopback, with every folder under the temporary folder. Plaintext login is
        // allowed and failures are not delayed, the pop3s listener is disabled with port 0, and
        // chroot is left empty.
        QString conf = QStringLiteral("protocols = pop3\n"
                                      "listen = 127.0.0.1\n"
                                      "base_dir = %1/run\n"
                                      "state_dir = %1/state\n"
                                      "log_path = %2\n"
                                      "info_log_path = %2\n"
                                      "default_internal_user = %3\n"
                                      "default_internal_group = %4\n"
                                      "default_login_user = %3\n"
                                      "auth_mechanisms = plain login\n"
                                      "auth_failure_delay = 0\n"
                                      "disable_plaintext_auth = no\n"
                                      "passdb {\n  driver = passwd-file\n  args = %5\n}\n"
                                      "userdb {\n  driver = static\n  args = uid=%6 gid=%7 home=%8\n}\n"
                                      "mail_location = maildir:%8/Maildir\n"
                                      "service pop3-login {\n  chroot =\n"
                                      "  inet_listener pop3 {\n    port = %9\n  }\n"
                                      "  inet_listener pop3s {\n    port = 0\n  }\n}\n"
                                      "service imap-login {\n  chroot =\n}\n"
                                      "service anvil {\n  chroot =\n}\n")
                           .arg(root.path(), logFile, who.user, who.group, passwdFile)
                           .arg(who.uid)
                           .arg(who.gid)
                           .arg(home)
                           .arg(m_port);
        // With certificates SSL is on; the "<" prefix makes dovecot read the certificate and key
        // from those files.
        if (certificates)
            conf += QStringLiteral("ssl = yes\nssl_cert = <%1\nssl_key = <%2\n")
                        .arg(certificates->certFile(), certificates->keyFile());
        else
            conf += QStringLiteral("ssl = no\n");
        writeFile(confFile, conf.toUtf8());
        // Ownership is handed over on each try because the configuration file is rewritten with
        // the new port.
        for (const QString &path : {root.path(), root.filePath(QStringLiteral("run")),
                                    root.filePath(QStringLiteral("state")), home, passwdFile, logFile, confFile})
            giveTo(path, who);
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);

        // As root, setpriv switches to the chosen uid and gid and clears supplementary groups
        // before it runs dovecot in the foreground (-F).
        if (who.dropFromRoot) {
            m_process.start(QStringLiteral("setpriv"),
                            {QStringLiteral("--reuid=%1").arg(who.uid), QStringLiteral("--regid=%1").arg(who.gid),
                             QStringLiteral("--clear-groups"), dovecot, QStringLiteral("-F"), QStringLiteral("-c"),
                             confFile});
        } else {
            m_process.start(dovecot, {QStringLiteral("-F"), QStringLiteral("-c"), confFile});
        }
        // On failure, m_error gets stderr and the dovecot log, then the process is stopped before
        // the next try.
        if (waitForGreeting(m_port, m_process, 15000))
            return true;
        m_error = QString::fromLocal8Bit(m_process.readAllStandardError()) + log();
        stopProcess(m_process);
    }
    return false;
}

void Pop3TestServer::stop()
{
    stopProcess(m_process);
}

QString Pop3TestServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString Pop3TestServer::log() const
{
    // Empty before any start.
    if (!m_dir)
        return {};
    QFile file(QDir(m_dir->path()).filePath(QStringLiteral("dovecot.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int Pop3TestServer::logins() const
{
    // Counts matching lines over the whole log since start, so the numbers only grow.
    return int(log().count(QStringLiteral("Login: user=<")));
}

int Pop3TestServer::logouts() const
{
    return int(log().count(QStringLiteral("Disconnected: Logged out")));
}

bool Pop3TestServer::waitForLogouts(int count, int milliseconds) const
{
    QDeadlineTimer deadline(milliseconds);
    // Compares the count before checking the deadline, so a count already reached returns true at
    // once; otherwise it polls every 20 ms.
    while (logouts() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}
