/*
 * Turns the text typed for a mail server into a host and a port, and writes them back as a URL
 * authority. parse trims the text, then chooses its reading by the leading bracket and the number
 * of colons: a bracketed IPv6 address with an optional ":port", a name with one ":port", a bare
 * IPv6 address, or a plain name. isHostName or isIpv6 then checks the host. portNumber reads the
 * port; without one, the caller's default stays. Every rejection goes through one lambda, which
 * fills *error only when the caller passed a pointer.
 */
#include "mailserveraddress.h"

namespace {

// A host name's labels: letters (an accented domain is converted by the mail
// library), digits, hyphens and underscores, separated by dots. Nothing that
// could end the host part of a URL ('/', '@', '?', '#', blanks...).
bool isHostName(const QString &host)
{
    // 253 characters is the longest written form of a DNS name. A leading dot or an empty label
    // ("a..b") is refused; a trailing dot passes.
    if (host.isEmpty() || host.size() > 253 || host.startsWith(u'.') || host.contains(QStringLiteral("..")))
        return false;
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_'))
            return false;
    return true;
}

bool isIpv6(const QString &host)
{
    if (host.count(u':') < 2)
        return false;
    for (QChar c : host)
        if (!(c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f') || c == u':' || c == u'.'))
            return false;
    return true;
}

std::optional<int> portNumber(const QString &digits)
{
    // Five characters at most, so toInt cannot overflow. Each must be an ASCII digit, so "+25" and
    // " 25" fail. "0" and "70000" then fail the range check.
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int port = digits.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

std::optional<MailServerAddress> MailServerAddress::parse(const QString &typed, int defaultPort, QString *error)
{
    const QString text = typed.trimmed();
    auto fail = [&](const QString &why) -> std::optional<MailServerAddress> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (text.isEmpty())
        return fail(QStringLiteral("O nome do servidor de e-mail está vazio."));

    const QString invalid = QStringLiteral("\"%1\" não é um servidor de e-mail válido. "
                                           "Informe o nome do servidor, ou nome:porta.")
                                .arg(text);
    QString host = text;
    QString portText;
    bool hasPort = false;
    // "[::1]:2525" gives host "::1" and port text "2525". Anything after ']' other than ":port" is
    // refused, and so is "[]", since an empty host has no colons.
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return fail(invalid);
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return fail(invalid);
            portText = rest.mid(1);
            hasPort = true;
        }
        if (!isIpv6(host))
            return fail(invalid);
    } else if (text.count(u':') == 1) {
        // "servidor:587" splits into "servidor" and "587". "servidor:" leaves an empty port text,
        // which portNumber rejects with the port message rather than the general one.
        const qsizetype colon = text.indexOf(u':');
        host = text.left(colon);
        portText = text.mid(colon + 1);
        hasPort = true;
        if (!isHostName(host))
            return fail(invalid);
    } else if (text.count(u':') > 1) {
        // A bare IPv6 address: it cannot carry a port without brackets.
        if (!isIpv6(text))
            return fail(invalid);
    } else if (!isHostName(host)) {
        return fail(invalid);
    }

    MailServerAddress address;
    address.host = host;
    // With no port typed, the protocol default holds: "servidor" parsed with 110 yields port 110.
    address.port = defaultPort;
    if (hasPort) {
        const std::optional<int> port = portNumber(portText);
        if (!port)
            return fail(QStringLiteral("A porta de \"%1\" deve ser um número de 1 a 65535.").arg(text));
        address.port = *port;
    }
    return address;
}

QString MailServerAddress::authority() const
{
    // After parse, only an IPv6 host contains a colon, so only it gets brackets: host "::1" with
    // port 25 gives "[::1]:25".
    const QString h = host.contains(u':') ? u'[' + host + u']' : host;
    return h + u':' + QString::number(port);
}
