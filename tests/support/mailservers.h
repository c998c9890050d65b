#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Real mail servers for the tests, each started and stopped by the test on a
// loopback port of its own: an SMTP server (Debian's python3-aiosmtpd, run by
// tests/support/smtpserver.py) that keeps every message it accepts, and a
// POP3 server (Debian's dovecot-pop3d) run as an unprivileged foreground
// process with a configuration and a password file of its own.

// A loopback port nobody listens on at the moment of asking.
int freeLoopbackPort();

// A throwaway certificate authority and a certificate it signed for
// "localhost" and 127.0.0.1, made with openssl in a temporary folder.
class TestCertificates
{
public:
    TestCertificates();
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString certFile() const { return m_dir.filePath(QStringLiteral("server.pem")); }
    QString keyFile() const { return m_dir.filePath(QStringLiteral("server.key")); }

private:
    QTemporaryDir m_dir;
    QString m_error;
};

// One message the SMTP server accepted, as the envelope and Python's MIME
// parser saw it.
struct ReceivedPart {
    QString contentType;
    QString charset;
    QString filename;    // empty when the part is not a file
    QString disposition; // "attachment", "inline" or empty
    QByteArray data;     // decoded bytes
};

struct ReceivedMail {
    QString mailFrom;
    QStringList recipients;
    bool tls = false; // the session had switched to TLS (STARTTLS)
    QString login;    // who authenticated; empty when nobody did
    QString subject;  // decoded
    QString contentType;
    QList<QPair<QString, QString>> headers;
    QList<ReceivedPart> parts; // the leaves, in order
    QByteArray raw;

    QStringList headerValues(const QString &name) const;
    // The parts that are files, and the ones that are text of the message.
    QList<ReceivedPart> files() const;
    QList<ReceivedPart> texts() const;
};

class SmtpTestServer
{
public:
    struct Options {
        const TestCertificates *certificates = nullptr; // offer STARTTLS with these
        QString user;                                   // offer and require AUTH
        QString password;
        QStringList refusedRecipients;
    };

    SmtpTestServer() = default;
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer &) = delete;
    SmtpTestServer &operator=(const SmtpTestServer &) = delete;

    // Starts the server and waits until it accepts connections.
    bool start(const Options &options);
    void stop();
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // "127.0.0.1:port", as typed in the account panel.
    QString address() const;

    // Every message accepted so far, oldest first.
    QList<ReceivedMail> received() const;
    int receivedCount() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

class Pop3TestServer
{
public:
    Pop3TestServer() = default;
    ~Pop3TestServer();
    Pop3TestServer(const Pop3TestServer &) = delete;
    Pop3TestServer &operator=(const Pop3TestServer &) = delete;

    // Starts dovecot with one user; with certificates it offers STLS.
    bool start(const QString &user, const QString &password, const TestCertificates *certificates = nullptr);
    void stop();
    QString error() const { return m_error; }
    int port() const { return m_port; }
    QString address() const;

    // Dovecot's log: "Login: user=<...>" for each log-in, "Logged out" for
    // each log-out, "TLS" on encrypted sessions.
    QString log() const;
    int logins() const;
    int logouts() const;
    // Waits for the log to show this many log-outs (dovecot writes it a
    // moment after the client leaves).
    bool waitForLogouts(int count, int milliseconds = 5000) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
