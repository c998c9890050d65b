// The mail exchange without windows: a server box read as "host[:port]",
// then messages sent through real servers started here (dovecot for POP3,
// aiosmtpd for SMTP) with STARTTLS, AUTH, a plain pair without either, and
// every way a send can fail.

#include "mailsender.h"
#include "mailserveraddress.h"
#include "mailservers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kLogin = QStringLiteral("oficina@loja.test");
const QString kPassword = QStringLiteral("Senha-da-Loja 1");
const QString kOtherPassword = QStringLiteral("outra senha");
const QString kRefused = QStringLiteral("recusado@cliente.test");

// Builds the first attachment: forty runs of every byte value from 0 to 255 (10,240 bytes), then
// the 9 bytes below, so 10,249 bytes in all. Comparing the received file with this shows that each
// byte value survives the encoding and decoding, including NUL, bare CR and LF, and dot lines.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    bytes.append("\r\n.\r\n\n.\n", 9); // what would end an SMTP message if sent raw
    return bytes;
}

// Turns each CRLF pair into LF so a body that arrives with SMTP line ends can be compared with a
// message body written with "\n". A lone CR is left as it is.
QString unixLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// The test functions run in the order they are declared and share the servers started in
// initTestCase. Each test therefore reads the counters before it sends and compares differences,
// not totals.
class TestEmailSender : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestCertificates> m_certs;
    // POP3 server started with kLogin/kPassword and the test certificates; its login, logout and
    // log counters are what the tests read.
    Pop3TestServer m_pop;
    SmtpTestServer m_smtp;      // STARTTLS, AUTH with kPassword, refuses kRefused
    SmtpTestServer m_smtpOther; // STARTTLS, AUTH with another password
    // Holds the two attachment files written in initTestCase. By QTemporaryDir's default, the
    // directory is removed when the test object is destroyed.
    QTemporaryDir m_files;
    // Paths of the two files; message() attaches both, in this order.
    QString m_image, m_text;

    // Settings that trust the test authority's CA file. failures() builds the same first value
    // with an empty CA to show that verification then fails.
    MailTransportSettings trusted() const { return {20, m_certs->caFile()}; }

    // The sender address equals the login, and both servers are the shared ones; tests copy this
    // and change single fields.
    MailAccount account() const
    {
        return {QStringLiteral("oficina@loja.test"), kLogin, kPassword, m_pop.address(), m_smtp.address()};
    }

    // The subject and body carry non-ASCII letters and the body uses "\n" line ends; these are the
    // values the received mail is compared against.
    MailMessage message() const
    {
        return {QStringLiteral("cliente@exemplo.test"),
                QStringLiteral("Ordem de Serviço nº 000123 – orçamento"),
                QStringLiteral("Olá,\nsegue a ordem de serviço.\n\nAtenciosamente,\nOficina São João"),
                {m_image, m_text}};
    }

private Q_SLOTS:
    // If a check here fails, QtTest skips every other test function, so a server that cannot start
    // stops the run instead of causing false failures.
    void initTestCase()
    {
        // Certificates come first because both server starts take m_certs.get().
        m_certs = std::make_unique<TestCertificates>();
        QVERIFY2(m_certs->isValid(), qPrintable(m_certs->error()));
        QVERIFY2(m_pop.start(kLogin, kPassword, m_certs.get()), qPrintable(m_pop.error()));
        // The list passed with kRefused makes this server reject that recipient; failures() relies
        // on this for the "recipient refused" row.
        QVERIFY2(m_smtp.start({m_certs.get(), kLogin, kPassword, {kRefused}}), qPrintable(m_smtp.error()));
        QVERIFY2(m_smtpOther.start({m_certs.get(), kLogin, kOtherPassword, {}}), qPrintable(m_smtpOther.error()));

        m_image = m_files.filePath(QStringLiteral("00001.jpg"));
        // A name with accents and blanks, to check that the filename survives as sent.
        m_text = m_files.filePath(QStringLiteral("relatório de peças.txt"));
        QFile image(m_image), text(m_text);
        // Writing more than zero bytes is the only check; the content is verified later against
        // everyByte().
        QVERIFY(image.open(QIODevice::WriteOnly) && image.write(everyByte()) > 0);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Peça\tQtd\r\nTela\t1\r\n") > 0);
    }

    // Rows with valid false carry placeholder host, port and authority; serverAddress never
    // fetches them.
    void serverAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("authority");

        // 110 here is the default that serverAddress passes to parse, not a value found in the
        // text.
        QTest::newRow("name alone: the standard port")
            << "pop.loja.com.br" << true << "pop.loja.com.br" << 110 << "pop.loja.com.br:110";
        QTest::newRow("name and port") << "smtp.loja.com.br:587" << true << "smtp.loja.com.br" << 587
                                       << "smtp.loja.com.br:587";
        QTest::newRow("blanks around") << "  mail.loja.test:2525 " << true << "mail.loja.test" << 2525
                                       << "mail.loja.test:2525";
        QTest::newRow("address and port") << "127.0.0.1:2110" << true << "127.0.0.1" << 2110 << "127.0.0.1:2110";
        QTest::newRow("IPv6 in brackets with port") << "[::1]:2525" << true << "::1" << 2525 << "[::1]:2525";
        // A bare IPv6 host keeps its colons in host but gets brackets in authority(), so the port
        // stays separable.
        QTest::newRow("bare IPv6") << "fe80::1" << true << "fe80::1" << 110 << "[fe80::1]:110";
        QTest::newRow("accented domain") << "correio.açaí.test" << true << "correio.açaí.test" << 110
                                         << "correio.açaí.test:110";
        QTest::newRow("empty") << "" << false << "" << 0 << "";
        QTest::newRow("blanks only") << "   " << false << "" << 0 << "";
        QTest::newRow("colon without port") << "pop.loja.test:" << false << "" << 0 << "";
        QTest::newRow("port not a number") << "pop.loja.test:pop" << false << "" << 0 << "";
        QTest::newRow("port zero") << "pop.loja.test:0" << false << "" << 0 << "";
        QTest::newRow("port too large") << "pop.loja.test:65536" << false << "" << 0 << "";
        QTest::newRow("a path") << "pop.loja.test/x" << false << "" << 0 << "";
        QTest::newRow("user in front") << "eu@pop.loja.test" << false << "" << 0 << "";
        QTest::newRow("blank inside") << "pop loja.test" << false << "" << 0 << "";
        QTest::newRow("two ports") << "pop.loja.test:110:995" << false << "" << 0 << "";
        QTest::newRow("unclosed bracket") << "[::1:25" << false << "" << 0 << "";
        QTest::newRow("a URL") << "pop3://pop.loja.test" << false << "" << 0 << "";
    }

    void serverAddress()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QString error;
        // Returns an optional. For invalid text, the error string must be filled, and the test
        // returns before fetching the unused columns.
        const auto address = MailServerAddress::parse(typed, 110, &error);
        QCOMPARE(address.has_value(), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, authority);
        QCOMPARE(address->host, host);
        QCOMPARE(address->port, port);
        QCOMPARE(address->authority(), authority);
    }

    // Logged in at POP3 and SMTP, both over STARTTLS with the certificate
    // verified; the message arrives whole, once, with every byte of each file.
    void sendsThroughEncryptedServers()
    {
        // Counts taken before the send, so mails and logins from earlier test functions do not
        // matter.
        const int before = m_smtp.receivedCount();
        const int logins = m_pop.logins();
        const MailMessage sent = message();
        // send returns only when it is done, so the servers' records are read right after it.
        const MailResult result = MailSender(account(), trusted()).send(sent);
        QVERIFY2(result.sent, qPrintable(result.error));
        QVERIFY(result.error.isEmpty());

        const QList<ReceivedMail> mails = m_smtp.received();
        QCOMPARE(mails.size(), before + 1);
        // The count grew by exactly one, so last() is this send's mail.
        const ReceivedMail &mail = mails.last();
        QCOMPARE(mail.mailFrom, QStringLiteral("oficina@loja.test"));
        QCOMPARE(mail.recipients, QStringList{QStringLiteral("cliente@exemplo.test")});
        QVERIFY(mail.tls);
        QCOMPARE(mail.login, kLogin);
        QCOMPARE(mail.subject, sent.subject);
        QCOMPARE(mail.headerValues(QStringLiteral("From")), QStringList{QStringLiteral("oficina@loja.test")});
        QCOMPARE(mail.headerValues(QStringLiteral("To")), QStringList{QStringLiteral("cliente@exemplo.test")});
        // Date and Message-ID must each appear exactly once; only their count is checked, not
        // their value.
        QCOMPARE(mail.headerValues(QStringLiteral("Date")).size(), 1);
        QCOMPARE(mail.headerValues(QStringLiteral("Message-ID")).size(), 1);
        // No header naming the mail library or program.
        QVERIFY(mail.headerValues(QStringLiteral("X-Library")).isEmpty());
        QVERIFY(mail.headerValues(QStringLiteral("X-Mailer")).isEmpty());
        QCOMPARE(mail.contentType, QStringLiteral("multipart/mixed"));

        // texts() holds the body part and files() the attachments; exactly one text part means the
        // body was not added twice.
        QCOMPARE(mail.texts().size(), 1);
        const ReceivedPart body = mail.texts().first();
        QCOMPARE(body.contentType, QStringLiteral("text/plain"));
        QCOMPARE(body.charset, QStringLiteral("utf-8"));
        QCOMPARE(unixLines(QString::fromUtf8(body.data)), sent.body);
        // The searched prefix stops before the "ç", so it must appear literally, and only once, in
        // the raw message.
        QCOMPARE(mail.raw.count("segue a ordem de servi"), 1);

        const QList<ReceivedPart> files = mail.files();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].filename, QStringLiteral("00001.jpg"));
        QCOMPARE(files[0].contentType, QStringLiteral("image/jpeg"));
        QCOMPARE(files[0].disposition, QStringLiteral("attachment"));
        QCOMPARE(files[0].data, everyByte());
        QCOMPARE(files[1].filename, QStringLiteral("relatório de peças.txt"));
        // The CRLF inside the text file must arrive unchanged; unlike the body, it is not passed
        // through unixLines.
        QCOMPARE(files[1].data, QByteArray("Peça\tQtd\r\nTela\t1\r\n"));

        // POP3: logged in over TLS, read nothing, logged out.
        QVERIFY(m_pop.waitForLogouts(logins + 1));
        QCOMPARE(m_pop.logins(), logins + 1);
        const QString log = m_pop.log();
        QVERIFY2(log.contains(QStringLiteral("user=<%1>, method=").arg(kLogin)), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("TLS")), qPrintable(log));
        // Zero TOP, RETR and DELE: the POP session only logged in, read nothing and deleted
        // nothing.
        QVERIFY2(log.contains(QStringLiteral("top=0/0, retr=0/0, del=0/0")), qPrintable(log));
    }

    // Each send composes the message anew: the same message twice gives two
    // identical messages, neither with a body or a file repeated.
    void sendingTwiceSendsTwoIdenticalMessages()
    {
        const int before = m_smtp.receivedCount();
        // One const sender is used for both sends, so nothing composed by the first send may leak
        // into the second.
        const MailSender sender(account(), trusted());
        QVERIFY(sender.send(message()).sent);
        QVERIFY(sender.send(message()).sent);
        const QList<ReceivedMail> mails = m_smtp.received();
        QCOMPARE(mails.size(), before + 2);
        const ReceivedMail &first = mails[before], &second = mails[before + 1];
        QCOMPARE(second.subject, first.subject);
        QCOMPARE(second.recipients, first.recipients);
        // Three parts are the body and two files. Comparing each with the first mail's part also
        // shows that the first mail has matching parts.
        QCOMPARE(second.parts.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(second.parts[i].filename, first.parts[i].filename);
            QCOMPARE(second.parts[i].data, first.parts[i].data);
        }
    }

    // A server that offers neither encryption nor authentication still takes the mail.
    void sendsThroughPlainServers()
    {
        // Local servers started without certificates; they stop when the test function returns.
        Pop3TestServer pop;
        SmtpTestServer smtp;
        QVERIFY2(pop.start(kLogin, kPassword), qPrintable(pop.error()));
        // Empty options: no TLS, no AUTH and no refused recipients.
        QVERIFY2(smtp.start({}), qPrintable(smtp.error()));
        MailAccount plain = account();
        plain.popServer = pop.address();
        plain.smtpServer = smtp.address();
        // The trusted settings are still passed; with no TLS offered, the CA is simply unused.
        const MailResult result = MailSender(plain, trusted()).send(message());
        QVERIFY2(result.sent, qPrintable(result.error));
        const QList<ReceivedMail> mails = smtp.received();
        QCOMPARE(mails.size(), 1);
        QVERIFY(!mails[0].tls);
        // No AUTH took place, so the server recorded no login.
        QVERIFY(mails[0].login.isEmpty());
        QCOMPARE(mails[0].files().size(), 2);
        QCOMPARE(mails[0].files()[0].data, everyByte());
        QVERIFY(pop.waitForLogouts(1));
        QVERIFY(!pop.log().contains(QStringLiteral("TLS")));
    }

    // Blanks typed around the recipient are not part of the address.
    void recipientWithBlanksAround()
    {
        const int before = m_smtp.receivedCount();
        MailMessage m = message();
        // Leading and trailing blanks; the envelope recipient must come out trimmed.
        m.to = QStringLiteral("  cliente@exemplo.test ");
        const MailResult result = MailSender(account(), trusted()).send(m);
        QVERIFY2(result.sent, qPrintable(result.error));
        const QList<ReceivedMail> mails = m_smtp.received();
        QCOMPARE(mails.size(), before + 1);
        QCOMPARE(mails.last().recipients, QStringList{QStringLiteral("cliente@exemplo.test")});
    }

    void failures_data()
    {
        QTest::addColumn<QString>("pop");  // "" = the test's POP server
        QTest::addColumn<QString>("smtp"); // "" = the test's SMTP server, "other" = the one with another password
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("trustTestAuthority");
        QTest::addColumn<QStringList>("expected");
        // True when the POP3 login succeeds, so the failure happens later at SMTP and a POP logout
        // is still expected.
        QTest::addColumn<bool>("popLoggedIn");

        // A loopback port from freeLoopbackPort, used by the rows below as one where the
        // connection is refused.
        const QString closed = QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort());
        const QString to = QStringLiteral("cliente@exemplo.test");
        // POP3 is tried first, so a wrong password fails there and SMTP is never contacted.
        QTest::newRow("wrong password at POP3")
            << ""
            << "" << kOtherPassword << to << true
            << QStringList{QStringLiteral("POP"), QStringLiteral("-ERR [AUTH] Authentication failed.")} << false;
        // The "other" SMTP server expects kOtherPassword, so kPassword passes POP3 and fails only
        // at SMTP AUTH.
        QTest::newRow("wrong password at SMTP")
            << ""
            << "other" << kPassword << to << true
            << QStringList{QStringLiteral("SMTP"), QStringLiteral("535 5.7.8 Authentication credentials invalid")}
            << true;
        QTest::newRow("recipient refused")
            << ""
            << "" << kPassword << kRefused << true
            << QStringList{QStringLiteral("SMTP"),
                           QStringLiteral("550 5.1.1 <recusado@cliente.test>: Recipient address rejected")}
            << true;
        QTest::newRow("POP3 connection refused")
            << closed << "" << kPassword << to << true
            << QStringList{QStringLiteral("POP"), QStringLiteral("Failed to connect to 127.0.0.1 port")} << false;
        QTest::newRow("SMTP connection refused")
            << "" << closed << kPassword << to << true
            << QStringList{QStringLiteral("SMTP"), QStringLiteral("Failed to connect to 127.0.0.1 port")} << true;
        // The .invalid top-level domain is reserved and never resolves, so name lookup fails at
        // the first server, POP3.
        QTest::newRow("unknown host") << "servidor-inexistente.invalid"
                                      << "" << kPassword << to << true
                                      << QStringList{QStringLiteral("POP"),
                                                     QStringLiteral(
                                                         "Could not resolve host: servidor-inexistente.invalid")}
                                      << false;
        // The certificate is verified: without the test's authority the
        // encrypted session is not trusted, and nothing is sent.
        QTest::newRow("certificate not trusted")
            << ""
            << "" << kPassword << to << false << QStringList{QStringLiteral("POP"), QStringLiteral("certificate")}
            << false;
        // The parse error is reported with the field's label before any connection is made, so no
        // POP login is counted.
        QTest::newRow("server box not an address")
            << "pop.loja.test:pop"
            << "" << kPassword << to << true
            << QStringList{QStringLiteral("Servidor de Entrada (POP)"), QStringLiteral("porta")} << false;
    }

    // Every failure says what the library and the server said, and sends nothing.
    void failures()
    {
        QFETCH(QString, pop);
        QFETCH(QString, smtp);
        QFETCH(QString, password);
        QFETCH(QString, to);
        QFETCH(bool, trustTestAuthority);
        QFETCH(QStringList, expected);
        QFETCH(bool, popLoggedIn);

        // The account is built from the row: an empty column keeps the shared server, and "other"
        // selects the server with the other password.
        MailAccount a = account();
        a.password = password;
        if (!pop.isEmpty())
            a.popServer = pop;
        if (smtp == QStringLiteral("other"))
            a.smtpServer = m_smtpOther.address();
        else if (!smtp.isEmpty())
            a.smtpServer = smtp;
        MailMessage m = message();
        m.to = to;
        const MailTransportSettings settings = trustTestAuthority ? trusted() : MailTransportSettings{20, {}};

        // The sum over both SMTP servers, because a row may send to either.
        const int received = m_smtp.receivedCount() + m_smtpOther.receivedCount();
        const int logins = m_pop.logins();
        const MailResult result = MailSender(a, settings).send(m);
        QVERIFY(!result.sent);
        // Prints the error so each row's library and server text shows in the test output.
        qInfo().noquote() << result.error;
        for (const QString &text : expected)
            QVERIFY2(result.error.contains(text), qPrintable(result.error));
        QCOMPARE(m_smtp.receivedCount() + m_smtpOther.receivedCount(), received);
        if (popLoggedIn) {
            // Even after a failure at SMTP, the POP3 session is closed properly.
            QVERIFY(m_pop.waitForLogouts(m_pop.logouts() >= logins + 1 ? m_pop.logouts() : logins + 1));
            QCOMPARE(m_pop.logins(), logins + 1);
        } else {
            // No new login: the failure came before or during the POP3 login.
            QCOMPARE(m_pop.logins(), logins);
        }
    }

    // Nothing reaches any server when the message itself cannot be sent.
    void refusedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("missingFile");
        // A Portuguese fragment that the error text must contain.
        QTest::addColumn<QString>("expected");
        QTest::newRow("attachment missing") << "cliente@exemplo.test"
                                            << "OS" << true << "não foi encontrado";
        // A CRLF in the recipient would add an extra RCPT command; send must refuse it instead of
        // passing it on.
        QTest::newRow("line break in the recipient") << "cliente@exemplo.test\r\nRCPT TO:<outro@exemplo.test>"
                                                     << "OS" << false << "quebras de linha";
        // Likewise, a CRLF in the subject would add a Bcc header.
        QTest::newRow("line break in the subject") << "cliente@exemplo.test"
                                                   << "OS\r\nBcc: outro@exemplo.test" << false << "quebras de linha";
    }

    void refusedBeforeConnecting()
    {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(bool, missingFile);
        QFETCH(QString, expected);
        MailMessage m = message();
        m.to = to;
        m.subject = subject;
        // Adds 00002.jpg, a path that was never written, after the two real files.
        if (missingFile)
            m.attachments << m_files.filePath(QStringLiteral("00002.jpg"));
        const int logins = m_pop.logins();
        const int received = m_smtp.receivedCount();
        const MailResult result = MailSender(account(), trusted()).send(m);
        QVERIFY(!result.sent);
        QVERIFY2(result.error.contains(expected), qPrintable(result.error));
        // Gives any late connection 200 ms to be counted before the counters are compared.
        QTest::qWait(200);
        QCOMPARE(m_pop.logins(), logins);
        QCOMPARE(m_smtp.receivedCount(), received);
    }

    // A server that takes the connection and never answers: the send gives
    // up at the time limit with the library's text, instead of hanging.
    void silentServerFailsWithinTheTimeLimit()
    {
        // A listening server that never reads or writes. The operating system still completes the
        // TCP handshake, so the client connects and then waits for a greeting that never comes.
        QTcpServer silent;
        // Port 0 lets the operating system choose a free port, read back with serverPort().
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        MailAccount a = account();
        a.popServer = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
        QElapsedTimer clock;
        clock.start();
        const MailResult result = MailSender(a, trusted()).send(message());
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!result.sent);
        QVERIFY2(result.error.contains(QStringLiteral("timeout"), Qt::CaseInsensitive), qPrintable(result.error));
        // The elapsed time must fall between 15 and 30 seconds: a send that fails too early or
        // hangs past the limit both fail here.
        QVERIFY2(elapsed >= 15000 && elapsed < 30000, qPrintable(QString::number(elapsed)));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestEmailSender)
#include "tst_emailsender.moc"
