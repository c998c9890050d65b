#pragma once

#include <QString>
#include <QStringList>

// The shop's mail account, as the e-mail window's account panel shows it.
struct MailAccount {
    QString address; // the sender, "Seu E-mail"
    QString login;   // the same user name on both servers
    QString password;
    QString popServer;  // "host" or "host:port"; 110 when no port is given
    QString smtpServer; // "host" or "host:port"; 25 when no port is given
};

// One message: one recipient, a subject, a plain-text body and files
// attached under their own names.
struct MailMessage {
    QString to;
    QString subject;
    QString body;            // lines separated by '\n'
    QStringList attachments; // full paths
};

// How the exchange with the servers is guarded.
struct MailTransportSettings {
    // The longest wait for any one network step: connecting, a server's
    // reply, or data that stopped moving.
    int timeoutSeconds = 20;
    // A PEM file of the certificate authorities to trust instead of the
    // system's; empty means the system's. Certificates are always verified:
    // this only says against which authorities.
    QString caFile;

    // The settings the program runs with: the authorities file may be named
    // by the environment variable TAVREL_MAIL_CA_FILE (a test server's
    // throwaway authority, or a shop's own mail server).
    static MailTransportSettings fromEnvironment();
};

struct MailResult {
    bool sent = false;
    // Why not, when not sent: the step that failed, the mail library's
    // error text and the server's own reply when there was one.
    QString error;
};

// Sends a message through the shop's account the way its provider expects:
// log in at the POP server (and stay logged in), connect to the SMTP server
// and authenticate with the same login and password, send, then leave the
// SMTP server and log out of the POP server. Either server is spoken to
// encrypted when it offers STARTTLS, its certificate verified; a plain
// server that offers neither encryption nor authentication still works.
// Blocks until the message was accepted or a step failed.
class MailSender
{
public:
    explicit MailSender(MailAccount account, MailTransportSettings settings = MailTransportSettings::fromEnvironment());

    MailResult send(const MailMessage &message) const;

    static constexpr int kPopPort = 110;
    static constexpr int kSmtpPort = 25;

private:
    MailAccount m_account;
    MailTransportSettings m_settings;
};
