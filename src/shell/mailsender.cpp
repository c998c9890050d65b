#include "mailsender.h"

#include "mailserveraddress.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <optional>

namespace {

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
};
struct MimeDeleter {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

void append(List &list, const QByteArray &line)
{
    curl_slist *grown = curl_slist_append(list.get(), line.constData());
    if (grown) {
        list.release();
        list.reset(grown);
    }
}

// One conversation with one server: its easy handle, the library's error
// text and the last refusal the server sent (a "-ERR" line of POP3, a 4xx
// or 5xx reply of SMTP). The refusal is kept apart from what follows it,
// because the library says goodbye ("221 Bye") after a failure.
class Conversation
{
public:
    Conversation() : m_handle(curl_easy_init()) { m_errors[0] = '\0'; }

    CURL *handle() const { return m_handle.get(); }
    // Ends the conversation: the library says goodbye to the server (QUIT)
    // and closes the connection.
    void close() { m_handle.reset(); }

    // Sets what every conversation shares: the URL, the account's
    // credentials, encryption when offered, certificate checks and the time
    // limits.
    void prepare(const QByteArray &url, const QByteArray &protocol, const MailAccount &account,
                 const MailTransportSettings &settings)
    {
        CURL *h = handle();
        m_url = url;
        m_login = account.login.toUtf8();
        m_password = account.password.toUtf8();
        m_caFile = QFile::encodeName(settings.caFile);
        m_protocol = protocol;
        curl_easy_setopt(h, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, m_protocol.constData());
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_errors);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_USERNAME, m_login.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_password.constData());
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_caFile.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, m_caFile.constData());
        const long limit = settings.timeoutSeconds;
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limit);
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, limit);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limit);
        // The exchange is watched line by line for the server's refusals;
        // with a watcher installed nothing is printed.
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Conversation::watch);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    }

    // Runs the conversation; on failure, the library's text and the
    // server's refusal.
    std::optional<QString> perform()
    {
        m_refusal.clear();
        const CURLcode code = curl_easy_perform(handle());
        if (code == CURLE_OK)
            return std::nullopt;
        QString text = QString::fromUtf8(m_errors).trimmed();
        if (text.isEmpty())
            text = QString::fromUtf8(curl_easy_strerror(code));
        if (!m_refusal.isEmpty())
            text += QStringLiteral("\nResposta do servidor: ") + QString::fromUtf8(m_refusal);
        return text;
    }

private:
    static int watch(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        if (type != CURLINFO_HEADER_IN)
            return 0;
        auto *conversation = static_cast<Conversation *>(self);
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        const bool popRefusal = line.startsWith("-ERR");
        const bool smtpRefusal = line.size() >= 3 && (line[0] == '4' || line[0] == '5')
                                 && std::isdigit(static_cast<unsigned char>(line[1]))
                                 && std::isdigit(static_cast<unsigned char>(line[2]));
        if (popRefusal || smtpRefusal)
            conversation->m_refusal = line;
        return 0;
    }

    Easy m_handle;
    char m_errors[CURL_ERROR_SIZE];
    QByteArray m_url, m_protocol, m_login, m_password, m_caFile, m_refusal;
};

// A header's text as RFC 2047 encoded words when it is not plain ASCII,
// each word short enough for a header line, split between characters.
QByteArray headerText(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    if (ascii && text.size() < 900)
        return text.toLatin1();
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair travels whole.
        qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        i += n - 1;
        if (chunk.size() + bytes.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    return words.join("\r\n ");
}

// The domain of an address, for the message's identifier.
QByteArray domainOf(const QString &address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    const QString domain = at >= 0 ? address.mid(at + 1).trimmed() : QString();
    for (QChar c : domain)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-') || c.unicode() > 0x7e)
            return "localhost";
    return domain.isEmpty() ? QByteArray("localhost") : domain.toUtf8();
}

// The name this workstation greets the SMTP server with.
QByteArray greetingName()
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        return "localhost";
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-') || c.unicode() > 0x7e)
            return "localhost";
    return name.toLatin1();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

QString failedAt(const QString &step, const QString &why)
{
    return step + u'\n' + why;
}

} // namespace

MailTransportSettings MailTransportSettings::fromEnvironment()
{
    MailTransportSettings settings;
    settings.caFile = qEnvironmentVariable("TAVREL_MAIL_CA_FILE");
    return settings;
}

MailSender::MailSender(MailAccount account, MailTransportSettings settings)
    : m_account(std::move(account)), m_settings(std::move(settings))
{
}

MailResult MailSender::send(const MailMessage &message) const
{
    // Addresses are read the way a mail program reads them: blanks around
    // an address are not part of it.
    const QString from = m_account.address.trimmed();
    const QString to = message.to.trimmed();
    // A line break in an address or the subject would let the typed text
    // write commands or headers of its own.
    if (hasLineBreak(from) || hasLineBreak(to) || hasLineBreak(message.subject))
        return {false, QStringLiteral("O endereço e o assunto do e-mail não podem ter quebras de linha.")};

    QString error;
    const auto pop = MailServerAddress::parse(m_account.popServer, kPopPort, &error);
    if (!pop)
        return {false, QStringLiteral("Servidor de Entrada (POP): ") + error};
    const auto smtp = MailServerAddress::parse(m_account.smtpServer, kSmtpPort, &error);
    if (!smtp)
        return {false, QStringLiteral("Servidor de Saida (SMTP): ") + error};

    // Every attachment must be there before any server is bothered.
    for (const QString &path : message.attachments) {
        const QFileInfo file(path);
        if (!file.isFile() || !file.isReadable())
            return {false, QStringLiteral("O arquivo anexo \"%1\" não foi encontrado ou não pode ser lido.")
                               .arg(QDir::toNativeSeparators(path))};
    }

    initialiseCurl();

    // 1. Log in at the POP server. The library keeps the connection open, and
    //    logged in, until its handle is cleaned up at the end.
    Conversation popSession;
    if (!popSession.handle())
        return {false, QStringLiteral("Não foi possível iniciar a biblioteca de e-mail.")};
    popSession.prepare("pop3://" + pop->authority().toUtf8() + "/", "pop3", m_account, m_settings);
    // Nothing is read: a NOOP after the log-in, without a listing.
    curl_easy_setopt(popSession.handle(), CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(popSession.handle(), CURLOPT_NOBODY, 1L);
    if (auto failure = popSession.perform())
        return {false,
                failedAt(QStringLiteral("Falha no servidor de entrada (POP) %1:").arg(pop->authority()), *failure)};

    // 2. The SMTP conversation: the message is composed anew for each send.
    MailResult result;
    {
        Conversation smtpSession;
        if (!smtpSession.handle())
            return {false, QStringLiteral("Não foi possível iniciar a biblioteca de e-mail.")};
        CURL *h = smtpSession.handle();
        smtpSession.prepare("smtp://" + smtp->authority().toUtf8() + "/" + greetingName(), "smtp", m_account,
                            m_settings);

        const QByteArray sender = from.toUtf8();
        const QByteArray recipient = to.toUtf8();
        curl_easy_setopt(h, CURLOPT_MAIL_FROM, ("<" + sender + ">").constData());
        List recipients;
        append(recipients, recipient);
        curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());

        // Only the headers the message needs; no mailer or library header.
        List headers;
        append(headers, "From: " + sender);
        append(headers, "To: " + recipient);
        append(headers, "Subject: " + headerText(message.subject));
        append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
        append(headers, "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@"
                            + domainOf(from) + ">");
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

        Mime mime(curl_mime_init(h));
        // The body: its lines joined with the line breaks mail travels with.
        QString body = message.body;
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        body.replace(u'\r', u'\n');
        const QByteArray text = body.replace(u'\n', QStringLiteral("\r\n")).toUtf8();
        curl_mimepart *part = curl_mime_addpart(mime.get());
        curl_mime_data(part, text.constData(), size_t(text.size()));
        curl_mime_type(part, "text/plain; charset=UTF-8");
        curl_mime_encoder(part, "quoted-printable");
        // Each file under its own name, its bytes in base64.
        QList<QByteArray> keep;
        for (const QString &path : message.attachments) {
            keep << QFile::encodeName(path) << QFileInfo(path).fileName().toUtf8();
            part = curl_mime_addpart(mime.get());
            curl_mime_filedata(part, keep[keep.size() - 2].constData());
            curl_mime_filename(part, keep.last().constData());
            curl_mime_encoder(part, "base64");
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

        if (auto failure = smtpSession.perform())
            result = {false, failedAt(QStringLiteral("Falha no servidor de saída (SMTP) %1:").arg(smtp->authority()),
                                      *failure)};
        else
            result.sent = true;
        // 3. Leave the SMTP server while the message and lists it was given
        //    still exist...
        smtpSession.close();
    }
    // 4. ...then log out of the POP server.
    popSession.close();
    return result;
}
