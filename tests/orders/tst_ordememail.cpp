// A service order e-mailed from its editor the way the shop does it: the
// first page of the printed order reaches a real SMTP server, after the log-in
// at a real POP3 server, as the attachment of the message typed.

#include "emailform.h"
#include "installpaths.h"
#include "mailservers.h"
#include "messages.h"
#include "modules.h"
#include "ordemservform.h"
#include "ordersshop.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace {

// The same login and password are given to both test servers and written into configemail as its
// login and senha, so the credentials the servers expect are the ones the editor finds in its
// configuration.
const QString kLogin = QStringLiteral("oficina@loja.test");
const QString kPassword = QStringLiteral("Senha-da-Loja 1");

} // namespace

class TestOrdemEmail : public QObject
{
    Q_OBJECT

    TestCertificates m_certificates;
    Pop3TestServer m_pop;
    SmtpTestServer m_smtp;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error()));
        // The CA file of the freshly made test certificates is put in the environment before
        // either server starts and before anything is sent, so it is already there when the mail
        // code runs.
        qputenv("TAVREL_MAIL_CA_FILE", QFile::encodeName(m_certificates.caFile()));
        QVERIFY2(m_pop.start(kLogin, kPassword, &m_certificates), qPrintable(m_pop.error()));
        // The SMTP server gets the same certificates and credentials as the POP3 server; the empty
        // braces leave its last setting at its default.
        QVERIFY2(m_smtp.start({&m_certificates, kLogin, kPassword, {}}), qPrintable(m_smtp.error()));
    }

    void orderReachesTheMailServerWithItsFirstPage()
    {
        OrdersShop shop;
        shop.addClient(1, QStringLiteral("Maria Souza"));
        shop.addOrder(OrdersShop::Order(1, 1).describedAs(QStringLiteral("Televisor")));
        // Every mail setting of the shop is pointed at the test servers in one statement: sender,
        // login and password, and the POP3 and SMTP addresses as the servers report them.
        shop.run(QStringLiteral("update configemail set email = ?, login = ?, senha = ?, serpop = ?, sersmtp = ?"),
                 {kLogin, kLogin, kPassword, m_pop.address(), m_smtp.address()});
        // The data module's configemail query is reopened after the update so it holds the row
        // just written rather than what it had loaded before.
        shop.dm.ConfigEmailQuery->reopen(QStringLiteral("select * from configemail"));
        shop.makeCurrent(1);
        QVERIFY(Modules::open(QStringLiteral("TOrdemservForm"), &shop.mainWindow));
        auto *editor = OrdersShop::newest<TOrdemservForm>(&shop.mainWindow);
        QVERIFY(editor);

        // Modal dialogs opened while the editor's button is clicked go to this callback, and the
        // messages shown are recorded for the check on texts; dialogs other than the e-mail window
        // are ignored.
        Messages::Script script;
        bool mailWindowShown = false;
        script.onModal([&](QDialog *dialog) {
            auto *mail = qobject_cast<TEmailForm *>(dialog);
            if (!mail)
                return;
            // Set only once the e-mail window really appeared, so a send that never opens it fails
            // on its own check instead of only on the missing success text.
            mailWindowShown = true;
            typeInto(mail, QStringLiteral("Para (E-mail Destinatário)"), QStringLiteral("maria@cliente.test"));
            typeInto(mail, QStringLiteral("Assunto"), QStringLiteral("Sua ordem de serviço"));
            auto *body = findNamed<QPlainTextEdit>(mail, QStringLiteral("Mensagem"));
            QVERIFY(body);
            body->setFocus();
            typeText(body, QStringLiteral("Segue a OS do seu televisor."));
            click(mail, QStringLiteral("Enviar E-mail"));
            // Closing the window ends its modal loop, which lets the click on the editor's button
            // return.
            click(mail, QStringLiteral("Fechar Janela"));
        });
        click(editor, QStringLiteral("Enviar por E-mail"));
        QVERIFY(mailWindowShown);
        // Exactly one message is shown for the whole send, the success notice; any error box would
        // add a second text and fail here.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("E-mail enviado com sucesso!")});

        const QList<ReceivedMail> mails = m_smtp.received();
        QCOMPARE(mails.size(), 1);
        const ReceivedMail &mail = mails.first();
        QCOMPARE(mail.recipients, QStringList{QStringLiteral("maria@cliente.test")});
        QCOMPARE(mail.subject, QStringLiteral("Sua ordem de serviço"));
        // The message must have come over TLS and been authenticated with the shop's login.
        QVERIFY(mail.tls);
        QCOMPARE(mail.login, kLogin);
        QCOMPARE(mail.files().size(), 1);
        // The picture of the order's first page, as the editor wrote it.
        QFile page(QDir(InstallPaths::emailAttachmentFolder()).filePath(QStringLiteral("00001.JPG")));
        // The attachment the server received is compared byte for byte with the file the editor
        // left in the attachment folder.
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray written = page.readAll();
        QVERIFY(written.startsWith("\xFF\xD8")); // a JPEG
        QCOMPARE(mail.files().first().filename, QStringLiteral("00001.JPG"));
        QCOMPARE(mail.files().first().data, written);
        // The POP3 log-out is waited for before counting, and exactly one log-in is expected for
        // the single send.
        QVERIFY(m_pop.waitForLogouts(1));
        QCOMPARE(m_pop.logins(), 1);
    }
};

QTEST_MAIN(TestOrdemEmail)
#include "tst_ordememail.moc"
