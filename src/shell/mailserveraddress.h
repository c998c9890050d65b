#pragma once

#include <QString>
#include <optional>

// Where a mail server listens, as the shop types it in the account panel:
// a host name or address, optionally followed by ":port"; an IPv6 address
// with a port is written in brackets ("[::1]:2525"). Without a port the
// protocol's standard one holds (110 for POP3, 25 for SMTP).
struct MailServerAddress {
    QString host; // without brackets
    int port = 0;

    // The typed text read as a server address; nothing (and a Portuguese
    // explanation in *error) when it names no usable server. Surrounding
    // blanks are ignored.
    static std::optional<MailServerAddress> parse(const QString &typed, int defaultPort, QString *error = nullptr);

    // "host:port" as a URL authority: an IPv6 address goes in brackets.
    QString authority() const;
};
