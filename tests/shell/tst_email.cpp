// The e-mail window driven as the shop uses it: the account panel kept with
// Alterar / Gravar / Cancelar, the two refusals, and messages sent through
// real POP3 and SMTP servers started here, including every failure.

#include "dbcontrols.h"
#include "dm.h"
#include "emailaccountpanel.h"
#include "emailform.h"
#include "mailservers.h"
#include "messages.h"
#include "skin.h"
#include "testdatabase.h"
#include "widgetfinder.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The same login is accepted by the POP3 server and both SMTP servers and is typed into the
// account, so the account matches the servers.
const QString kLogin = QStringLiteral("oficina@loja.test");
const QString kPassword = QStringLiteral("Senha-da-Loja 1");
const QString kOtherPassword = QStringLiteral("outra senha");
// m_smtp is started with this address in its refused list, so sending to it gets a 550 reply.
const QString kRefused = QStringLiteral("recusado@cliente.test");
// Expected message texts are compared exactly with the script's recorded texts.
const QString kSuccess = QStringLiteral("E-mail enviado com sucesso!");
const QString kAccountMissing = QStringLiteral("Seus dados devem estar todos preenchidos!");
const QString kToSubjectMissing = QStringLiteral("Campos Para e Assunto devem ser preenchidos!");

// The captions, the columns below, shopAccount()'s values and storedAccount()'s select all use the
// same five-field order, so index i means one field everywhere.
const QStringList kAccountCaptions = {QStringLiteral("Seu E-mail"), QStringLiteral("Login"), QStringLiteral("Senha"),
                                      QStringLiteral("Servidor de Entrada (POP)"),
                                      QStringLiteral("Servidor de Saida (SMTP)")};
const QStringList kAccountColumns = {QStringLiteral("EMAIL"), QStringLiteral("LOGIN"), QStringLiteral("SENHA"),
                                     QStringLiteral("SERPOP"), QStringLiteral("SERSMTP")};

// Same check as in the settings tests: disabled state plus the skin's Midlight colour as the
// disabled Base colour.
bool looksDisabled(QWidget *edit)
{
    return !edit->isEnabled()
           && edit->palette().color(QPalette::Disabled, QPalette::Base)
                  == QApplication::palette().color(QPalette::Midlight);
}

// Enabled with a white Active Base colour.
bool looksEditable(QWidget *edit)
{
    return edit->isEnabled() && edit->palette().color(QPalette::Active, QPalette::Base) == QColor(Qt::white);
}

// Builds the same 5006 bytes on every call: 4 leading bytes, 5000 computed ones and 2 trailing
// ones. That lets the attachment received by the SMTP server be compared byte for byte with a
// fresh call. For example, i = 1 gives 7919 % 256 = 239. The largest product, 4999 * 7919, fits in
// an int.
QByteArray imageBytes()
{
    QByteArray bytes("\xFF\xD8\xFF\xE0", 4);
    for (int i = 0; i < 5000; ++i)
        bytes.append(char((i * 7919) % 256));
    bytes.append("\xFF\xD9", 2);
    return bytes;
}

} // namespace

// The servers, certificates and page file live for the whole test case. The database, connections,
// message script and window are rebuilt for each test.
class TestEmail : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestCertificates> m_certs;
    // Accepts only kLogin with kPassword. Each successful send logs in here once, which
    // sendsTheOrderTwice counts.
    Pop3TestServer m_pop;
    SmtpTestServer m_smtp;      // STARTTLS and AUTH with the shop's password; refuses kRefused
    SmtpTestServer m_smtpOther; // knows another password
    // Holds the attachment file for the whole run. The folder is removed when the test object is
    // destroyed.
    QTemporaryDir m_folder;
    // Full path of the page file written in initTestCase and handed to every window as its
    // attachment list.
    QString m_page;

    std::unique_ptr<TestDatabase> m_files;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<fb::Connection> m_other; // another workstation
    // Recreated in init, so each test sees only its own messages.
    std::unique_ptr<Messages::Script> m_script;
    std::unique_ptr<TEmailForm> m_form;

    // These lookups search the whole window by caption and return null when nothing matches.
    QPushButton *button(const QString &caption) const { return findNamed<QPushButton>(m_form.get(), caption); }
    DBEdit *accountEdit(const QString &caption) const { return findNamed<DBEdit>(m_form.get(), caption); }
    QLineEdit *line(const QString &caption) const { return findNamed<QLineEdit>(m_form.get(), caption); }
    QPlainTextEdit *messageBox() const { return findNamed<QPlainTextEdit>(m_form.get(), QStringLiteral("Mensagem")); }

    // A disabled button would silently ignore the click, so this fails the test first. The failure
    // returns only from this helper.
    void click(const QString &caption)
    {
        QPushButton *b = button(caption);
        QVERIFY2(b, qPrintable(caption));
        QVERIFY2(b->isEnabled(), qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks for focus, selects everything and deletes it, then types. Empty text therefore leaves
    // the box empty, which is how refusals blanks an account field.
    void type(QWidget *box, const QString &text)
    {
        QVERIFY(box && box->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }

    // Several lines, each ended with the Enter key.
    void typeLines(const QStringList &lines)
    {
        QPlainTextEdit *box = messageBox();
        // Clicks on the viewport, because that is where a QPlainTextEdit receives mouse clicks.
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        // Return is pressed only between lines, so the text gets no trailing newline. An empty
        // string gives an empty line: {"a", "", "b"} produces "a\n\nb".
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return);
            typeText(box, lines[i]);
        }
    }

    // values must have at least five entries, in caption order.
    void typeAccount(const QStringList &values)
    {
        for (int i = 0; i < kAccountCaptions.size(); ++i)
            type(accountEdit(kAccountCaptions[i]), values[i]);
    }

    // An empty smtp selects m_smtp. The first value repeats the text of kLogin, so the sender
    // address and the login are the same.
    QStringList shopAccount(const QString &password = kPassword, const QString &smtp = {}) const
    {
        return {QStringLiteral("oficina@loja.test"), kLogin, password, m_pop.address(),
                smtp.isEmpty() ? m_smtp.address() : smtp};
    }

    // The account as another workstation reads it from the database.
    QStringList storedAccount() const
    {
        // Uses the other workstation's connection, so this is what a separate connection reads,
        // not the window's dataset.
        auto cursor =
            m_other->openCursor(QStringLiteral("select EMAIL, LOGIN, SENHA, SERPOP, SERSMTP from CONFIGEMAIL"));
        std::vector<QVariant> row;
        QStringList values;
        // Only the first row is read. The list stays empty when the table has no row, which fails
        // the comparisons with five values.
        if (cursor->fetch(row))
            for (const QVariant &v : row)
                values << v.toString();
        return values;
    }

    // Alterar, type all five fields, then Gravar. This is the usual first step of the sending
    // tests.
    void saveAccount(const QStringList &values)
    {
        click(QStringLiteral("Alterar"));
        typeAccount(values);
        click(QStringLiteral("Gravar"));
    }

    // Fills in Para and Assunto, replacing their text, then types the message lines after whatever
    // the message box already holds.
    void typeMessage(const QString &to, const QString &subject, const QStringList &lines)
    {
        type(line(QStringLiteral("Para (E-mail Destinatário)")), to);
        type(line(QStringLiteral("Assunto")), subject);
        typeLines(lines);
    }

    // The window gets the account dataset and a one-item attachment list holding the page file.
    void openWindow()
    {
        m_form = std::make_unique<TEmailForm>(m_dm->ConfigEmailQuery, QStringList{m_page});
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

private Q_SLOTS:
    // The servers start once and are shared by all tests, so the sending tests compare received
    // and login counts with values taken at their start.
    void initTestCase()
    {
        // The look the program starts with.
        Skin::apply(*qApp);
        // Later steps depend on the certificates, so an invalid set stops the run with its error
        // text.
        m_certs = std::make_unique<TestCertificates>();
        QVERIFY2(m_certs->isValid(), qPrintable(m_certs->error()));
        // The program trusts the test's throwaway authority through its setting.
        qputenv("TAVREL_MAIL_CA_FILE", QFile::encodeName(m_certs->caFile()));
        // Starting a server returns false on failure, and its error text is then shown.
        QVERIFY2(m_pop.start(kLogin, kPassword, m_certs.get()), qPrintable(m_pop.error()));
        // This server uses STARTTLS and AUTH with the shop password and refuses kRefused.
        QVERIFY2(m_smtp.start({m_certs.get(), kLogin, kPassword, {kRefused}}), qPrintable(m_smtp.error()));
        // Same setup but another password, so the shop's login is rejected here with a 535 reply.
        QVERIFY2(m_smtpOther.start({m_certs.get(), kLogin, kOtherPassword, {}}), qPrintable(m_smtpOther.error()));
        // The order editor writes the first page of the printed order here.
        m_page = m_folder.filePath(QStringLiteral("00001.jpg"));
        QFile page(m_page);
        // Fails if the file cannot be opened or nothing is written.
        QVERIFY(page.open(QIODevice::WriteOnly) && page.write(imageBytes()) > 0);
    }

    // A new database, the start datasets, a second connection and a new message script for every
    // test. The script exists before the window opens, so messages shown while opening are
    // recorded.
    void init()
    {
        m_files = std::make_unique<TestDatabase>();
        QVERIFY(m_files->isValid());
        m_dm = std::make_unique<TDM>();
        m_dm->connect(m_files->path());
        m_dm->openStartDatasets();
        m_other = std::make_unique<fb::Connection>();
        m_other->open(m_files->path());
        m_script = std::make_unique<Messages::Script>();
        openWindow();
    }

    // The window goes first because it uses m_dm's dataset. The database file goes last because
    // both connections use it.
    void cleanup()
    {
        m_form.reset();
        m_script.reset();
        m_other.reset();
        m_dm.reset();
        m_files.reset();
    }

    // The window must open with an empty message, the attachment named, and the account panel
    // showing the stored row read-only.
    void opensReadyForANewMessage()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Envio por e-mail de Ordem de Serviço"));
        QVERIFY(line(QStringLiteral("Para (E-mail Destinatário)"))->text().isEmpty());
        QVERIFY(line(QStringLiteral("Assunto"))->text().isEmpty());
        QVERIFY(messageBox()->toPlainText().isEmpty());
        QLineEdit *attachment = line(QStringLiteral("Anexo (Ordem de Serviço)"));
        // The attachment box shows a fixed description, not the file name. The path itself comes
        // back through attachments().
        QCOMPARE(attachment->text(), QStringLiteral("Ordem de Seviço - imagem.jpg"));
        QVERIFY(attachment->isReadOnly());
        QCOMPARE(m_form->attachments(), QStringList{m_page});
        QVERIFY(button(QStringLiteral("Enviar E-mail"))->isEnabled());
        QVERIFY(button(QStringLiteral("Fechar Janela"))->isEnabled());
        QVERIFY(findNamed<QGroupBox>(m_form.get(), QStringLiteral("SEUS DADOS DE E-MAIL")));

        // The account panel views the stored row.
        QCOMPARE(m_dm->ConfigEmailQuery->state(), Dataset::State::Browse);
        for (const QString &caption : kAccountCaptions) {
            DBEdit *edit = accountEdit(caption);
            QVERIFY2(edit, qPrintable(caption));
            QVERIFY2(looksDisabled(edit), qPrintable(caption));
            // Normal echo mode means the password is shown as plain text.
            QCOMPARE(edit->echoMode(), QLineEdit::Normal); // the password too is shown
        }
        QVERIFY(button(QStringLiteral("Alterar"))->isEnabled());
        QVERIFY(!button(QStringLiteral("Gravar"))->isEnabled());
        QVERIFY(!button(QStringLiteral("Cancelar"))->isEnabled());

        // Fixed size.
        QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
        // unnamedControls lists the controls it finds without a name. The list must be empty so
        // every control can be reached by caption, and any stragglers are printed in the failure
        // text.
        const QStringList unnamed = unnamedControls(m_form.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    // What the order editor calls: the window on the shop's account, modal,
    // with the page to attach, destroyed when it closes.
    void openedByTheOrderEditor()
    {
        // Dropping the test's own window leaves only the one that showModal creates.
        m_form.reset();
        QStringList seen;
        bool modal = false;
        // Runs while the modal window is up. It records the window's state, then presses Fechar
        // Janela, which must hide the window so that showModal can return.
        m_script->onModal([&](QDialog *dialog) {
            auto *window = qobject_cast<TEmailForm *>(dialog);
            QVERIFY(window);
            modal = window->isModal();
            seen = window->attachments();
            QTest::mouseClick(findNamed<QPushButton>(window, QStringLiteral("Fechar Janela")), Qt::LeftButton);
            QVERIFY(!window->isVisible());
        });
        // No parent is given, and the call returns only after the window has closed.
        TEmailForm::showModal({m_page}, nullptr);
        QVERIFY(modal);
        QCOMPARE(seen, QStringList{m_page});
    }

    // Alterar enables the five edits and swaps which buttons are enabled. Gravar stores the typed
    // values, shows no message, and restores the read-only state.
    void accountSavedWithGravar()
    {
        click(QStringLiteral("Alterar"));
        for (const QString &caption : kAccountCaptions)
            QVERIFY2(looksEditable(accountEdit(caption)), qPrintable(caption));
        QVERIFY(!button(QStringLiteral("Alterar"))->isEnabled());
        QVERIFY(button(QStringLiteral("Gravar"))->isEnabled());
        QVERIFY(button(QStringLiteral("Cancelar"))->isEnabled());
        QCOMPARE(m_dm->ConfigEmailQuery->state(), Dataset::State::Edit);

        const QStringList account = shopAccount();
        typeAccount(account);
        click(QStringLiteral("Gravar"));
        QVERIFY(m_script->texts().isEmpty());
        // The second connection sees the typed values, so Gravar committed them.
        QCOMPARE(storedAccount(), account);
        QCOMPARE(m_dm->ConfigEmailQuery->state(), Dataset::State::Browse);
        for (const QString &caption : kAccountCaptions)
            QVERIFY2(looksDisabled(accountEdit(caption)), qPrintable(caption));
        QVERIFY(button(QStringLiteral("Alterar"))->isEnabled());
        QVERIFY(!button(QStringLiteral("Gravar"))->isEnabled());
        QVERIFY(!button(QStringLiteral("Cancelar"))->isEnabled());
    }

    // Three ways to abandon a change: the Cancelar button, the Fechar Janela button, or closing
    // the window directly.
    void accountChangeCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancelar") << "Cancelar";
        QTest::newRow("Fechar Janela") << "Fechar Janela";
        QTest::newRow("closing the window") << "close";
    }

    // However the change is abandoned, the stored account keeps its earlier values.
    void accountChangeCancelled()
    {
        QFETCH(QString, how);
        const QStringList saved = shopAccount();
        // Stores a known account first, so there is something for the abandoned change to
        // overwrite.
        saveAccount(saved);
        click(QStringLiteral("Alterar"));
        // Different values in all five fields, so a leak of any one of them shows up in
        // storedAccount().
        typeAccount({QStringLiteral("outro@loja.test"), QStringLiteral("outro"), QStringLiteral("x"),
                     QStringLiteral("pop.outro.test"), QStringLiteral("smtp.outro.test")});
        if (how == QStringLiteral("close"))
            m_form->close();
        else
            click(how);
        QCOMPARE(m_dm->ConfigEmailQuery->state(), Dataset::State::Browse);
        QCOMPARE(storedAccount(), saved);
        // A later save of anything else does not carry the dropped change.
        m_dm->commitRetaining();
        QCOMPARE(storedAccount(), saved);
        // Only Cancelar keeps the window open, so only then can the edits and buttons be checked.
        if (how == QStringLiteral("Cancelar")) {
            for (int i = 0; i < kAccountCaptions.size(); ++i)
                QCOMPARE(accountEdit(kAccountCaptions[i])->text(), saved[i]);
            QVERIFY(looksDisabled(accountEdit(kAccountCaptions[0])));
            QVERIFY(button(QStringLiteral("Alterar"))->isEnabled());
        } else {
            // Both Fechar Janela and close() hide the window.
            QVERIFY(!m_form->isVisible());
        }
    }

    // "Alterar" changes what the database holds now, not what the window read
    // when it opened.
    void changeStartsFromWhatAnotherWorkstationSaved()
    {
        // The change is committed at once, so the row the window read at opening is out of date.
        m_other->execute(QStringLiteral("update CONFIGEMAIL set EMAIL = ?, LOGIN = ? where IDEMAIL = 1"),
                         {QStringLiteral("novo@loja.test"), QStringLiteral("novo")});
        m_other->commit();
        // Alterar re-reads the row, so the new e-mail address appears before anything is typed.
        click(QStringLiteral("Alterar"));
        QCOMPARE(accountEdit(QStringLiteral("Seu E-mail"))->text(), QStringLiteral("novo@loja.test"));
        type(accountEdit(QStringLiteral("Senha")), QStringLiteral("abc"));
        click(QStringLiteral("Gravar"));
        const QStringList stored = storedAccount();
        // The first two fields come from the other workstation and the third is the one just
        // typed.
        QCOMPARE(stored.mid(0, 3),
                 (QStringList{QStringLiteral("novo@loja.test"), QStringLiteral("novo"), QStringLiteral("abc")}));
    }

    // Without an account row, "Alterar" starts one and "Gravar" stores it
    // with its key: a database without the row, or a row another
    // workstation removed while the window was open.
    void accountRowCreatedWhenMissing_data()
    {
        // Two cases: the table is already empty when the window opens, or the row is deleted while
        // the window is open.
        QTest::addColumn<bool>("whileOpen");
        QTest::newRow("missing when the window opens") << false;
        QTest::newRow("removed elsewhere meanwhile") << true;
    }

    void accountRowCreatedWhenMissing()
    {
        QFETCH(bool, whileOpen);
        // In the first case the window is dropped before the delete, so that it later opens on the
        // empty table.
        if (!whileOpen)
            m_form.reset();
        m_other->execute(QStringLiteral("delete from CONFIGEMAIL"));
        m_other->commit();
        if (!whileOpen) {
            // Reopening the dataset makes it see the empty table before the window is rebuilt.
            m_dm->ConfigEmailQuery->reopen(QStringLiteral("select * from CONFIGEMAIL"));
            openWindow();
            for (const QString &caption : kAccountCaptions)
                QVERIFY(accountEdit(caption)->text().isEmpty());
        }
        // In both cases Alterar must start from empty fields.
        click(QStringLiteral("Alterar"));
        for (const QString &caption : kAccountCaptions)
            QVERIFY(accountEdit(caption)->text().isEmpty());
        typeAccount(shopAccount());
        click(QStringLiteral("Gravar"));
        // Any recorded message is printed on failure.
        QVERIFY2(m_script->texts().isEmpty(), qPrintable(m_script->texts().join(u'\n')));
        QCOMPARE(storedAccount(), shopAccount());
        // Exactly one row, with key 1.
        QCOMPARE(m_other->scalar(QStringLiteral("select count(*) from CONFIGEMAIL")).toInt(), 1);
        QCOMPARE(m_other->scalar(QStringLiteral("select IDEMAIL from CONFIGEMAIL")).toInt(), 1);
    }

    // Nine rows in all: one per account field left empty, plus four where Para or Assunto is
    // missing.
    void refusals_data()
    {
        QTest::addColumn<int>("emptyAccountEdit"); // -1: none
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("expected");
        // One row for each of the five fields, each with a valid Para and Assunto.
        for (int i = 0; i < kAccountCaptions.size(); ++i)
            QTest::addRow("%s empty", qPrintable(kAccountCaptions[i])) << i << "cliente@exemplo.test"
                                                                       << "OS 000001" << kAccountMissing;
        // With an account field and Para both empty, the account message is expected. The account
        // check comes first.
        QTest::newRow("account and Para empty") << 0 << ""
                                                << "OS 000001" << kAccountMissing;
        QTest::newRow("Para empty") << -1 << ""
                                    << "OS 000001" << kToSubjectMissing;
        QTest::newRow("Assunto empty") << -1 << "cliente@exemplo.test"
                                       << "" << kToSubjectMissing;
        QTest::newRow("both empty") << -1 << ""
                                    << "" << kToSubjectMissing;
    }

    // Each refusal shows one information message and nothing is sent.
    void refusals()
    {
        QFETCH(int, emptyAccountEdit);
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, expected);
        // A full account is stored first, so only the field the row blanks is missing.
        saveAccount(shopAccount());
        // The field is blanked after Alterar and never saved. The send check reads the values
        // shown in the window.
        if (emptyAccountEdit >= 0) {
            click(QStringLiteral("Alterar"));
            type(accountEdit(kAccountCaptions[emptyAccountEdit]), QString());
        }
        int sends = 0;
        // A fake transport that counts calls, so the test can prove that no send is attempted.
        m_form->setTransport([&](const MailAccount &, const MailMessage &) {
            ++sends;
            return MailResult{true, {}};
        });
        if (!to.isEmpty())
            type(line(QStringLiteral("Para (E-mail Destinatário)")), to);
        if (!subject.isEmpty())
            type(line(QStringLiteral("Assunto")), subject);
        // Drops the messages from the account save, so only the refusal is compared.
        m_script->clear();
        click(QStringLiteral("Enviar E-mail"));
        QCOMPARE(m_script->texts(), QStringList{expected});
        QCOMPARE(m_script->last().kind, Messages::Kind::Information);
        // The refusal box carries this window title.
        QCOMPARE(m_script->last().title, QStringLiteral("OS - Meridel"));
        QCOMPARE(sends, 0);
    }

    // The whole send as the shop does it, twice from the same window.
    void sendsTheOrderTwice()
    {
        saveAccount(shopAccount());
        // Counts taken now, because the servers are shared with earlier tests.
        const int before = m_smtp.receivedCount();
        const int logins = m_pop.logins();
        typeMessage(QStringLiteral("cliente@exemplo.test"), QStringLiteral("Ordem de Serviço 000042"),
                    {QStringLiteral("Olá, Sr. João,"), QStringLiteral("segue a ordem de serviço do seu televisor."),
                     QString(), QStringLiteral("Atenciosamente,"), QStringLiteral("Oficina")});
        // The body as the box holds it, with the empty line typed between lines.
        const QString body = messageBox()->toPlainText();

        m_script->clear();
        click(QStringLiteral("Enviar E-mail"));
        // Exactly one success text after the first send, and it is an information message.
        QCOMPARE(m_script->texts(), QStringList{kSuccess});
        QCOMPARE(m_script->last().kind, Messages::Kind::Information);
        click(QStringLiteral("Enviar E-mail"));
        // The second send adds a second success text.
        QCOMPARE(m_script->texts(), (QStringList{kSuccess, kSuccess}));

        const QList<ReceivedMail> mails = m_smtp.received();
        QCOMPARE(mails.size(), before + 2);
        // Checks the two mails this test added, not any from earlier tests.
        for (const ReceivedMail &mail : {mails[before], mails[before + 1]}) {
            QCOMPARE(mail.mailFrom, QStringLiteral("oficina@loja.test"));
            QCOMPARE(mail.recipients, QStringList{QStringLiteral("cliente@exemplo.test")});
            QCOMPARE(mail.subject, QStringLiteral("Ordem de Serviço 000042"));
            QVERIFY(mail.tls);
            QCOMPARE(mail.login, kLogin);
            QCOMPARE(mail.texts().size(), 1);
            // The mail body arrives with CRLF line ends, so they are turned into \n before
            // comparing with the box's text.
            QCOMPARE(QString::fromUtf8(mail.texts()[0].data).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                     body);
            QCOMPARE(mail.files().size(), 1);
            QCOMPARE(mail.files()[0].filename, QStringLiteral("00001.jpg"));
            // The attachment's bytes must equal a fresh imageBytes().
            QCOMPARE(mail.files()[0].data, imageBytes());
        }
        QVERIFY(m_pop.waitForLogouts(m_pop.logouts()));
        // One POP3 login per send.
        QCOMPARE(m_pop.logins(), logins + 2);
        // What was typed stays for another send.
        QCOMPARE(line(QStringLiteral("Para (E-mail Destinatário)"))->text(), QStringLiteral("cliente@exemplo.test"));
        QCOMPARE(messageBox()->toPlainText(), body);
    }

    // The values shown are used, saved or not.
    void sendsWithTheAccountBeingChanged()
    {
        // The stored account has the other password and an SMTP address that is never used.
        saveAccount(shopAccount(kOtherPassword, QStringLiteral("smtp.nao-usado.test")));
        click(QStringLiteral("Alterar"));
        // The real account is typed after Alterar without Gravar, and the send uses these typed
        // values.
        typeAccount(shopAccount());
        typeMessage(QStringLiteral("cliente@exemplo.test"), QStringLiteral("OS"), {QStringLiteral("Texto")});
        const int before = m_smtp.receivedCount();
        click(QStringLiteral("Enviar E-mail"));
        QCOMPARE(m_script->texts(), QStringList{kSuccess});
        QCOMPARE(m_smtp.receivedCount(), before + 1);
        // Still changing, still not saved.
        QVERIFY(button(QStringLiteral("Gravar"))->isEnabled());
        // Index 2 is SENHA, which still holds the saved password.
        QCOMPARE(storedAccount()[2], kOtherPassword);
    }

    // Each row pairs a broken setup with a fragment of the error text it must produce.
    void failuresShowTheirText_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("smtp"); // "other": the server with another password; "dead": nobody listens
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        const QString to = QStringLiteral("cliente@exemplo.test");
        // The POP3 login fails, and its server reply is the expected text.
        QTest::newRow("wrong password at POP3") << kOtherPassword << "" << to << "-ERR [AUTH] Authentication failed.";
        QTest::newRow("wrong password at SMTP")
            << kPassword << "other" << to << "535 5.7.8 Authentication credentials invalid";
        QTest::newRow("recipient refused") << kPassword << "" << kRefused << "550 5.1.1 <recusado@cliente.test>";
        // Nothing listens on a free loopback port, so the connection itself fails.
        QTest::newRow("nobody at the SMTP port") << kPassword << "dead" << to << "Failed to connect to 127.0.0.1 port";
    }

    // Each failure shows one error message containing its reason, sends nothing, and leaves the
    // window ready to send again.
    void failuresShowTheirText()
    {
        QFETCH(QString, password);
        QFETCH(QString, smtp);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        // Stays empty for the rows that use m_smtp, which shopAccount() then fills in.
        QString smtpAddress;
        if (smtp == QStringLiteral("other"))
            smtpAddress = m_smtpOther.address();
        else if (smtp == QStringLiteral("dead"))
            smtpAddress = QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort());
        saveAccount(shopAccount(password, smtpAddress));
        typeMessage(to, QStringLiteral("OS 000007"), {QStringLiteral("Segue a OS.")});
        // Both servers are summed, so a mail that reached either one would show up.
        const int received = m_smtp.receivedCount() + m_smtpOther.receivedCount();
        m_script->clear();
        click(QStringLiteral("Enviar E-mail"));
        // Exactly one message, and it is an error.
        QCOMPARE(m_script->shown().size(), 1);
        QCOMPARE(m_script->last().kind, Messages::Kind::Error);
        QVERIFY2(m_script->last().text.contains(expected), qPrintable(m_script->last().text));
        QVERIFY(!m_script->texts().contains(kSuccess));
        QCOMPARE(m_smtp.receivedCount() + m_smtpOther.receivedCount(), received);
        // Nothing typed is lost, and the window is ready to try again.
        QCOMPARE(line(QStringLiteral("Para (E-mail Destinatário)"))->text(), to);
        QCOMPARE(line(QStringLiteral("Assunto"))->text(), QStringLiteral("OS 000007"));
        QCOMPARE(messageBox()->toPlainText(), QStringLiteral("Segue a OS."));
        QVERIFY(button(QStringLiteral("Enviar E-mail"))->isEnabled());
        // The busy cursor has been removed after the failure.
        QVERIFY(!QApplication::overrideCursor());
    }

    // While the message goes out the window shows a busy cursor, and clicks
    // made meanwhile (queued until the send returns) send nothing more, nor
    // close the window.
    void busyWhileSending()
    {
        saveAccount(shopAccount());
        typeMessage(QStringLiteral("cliente@exemplo.test"), QStringLiteral("OS"), {QStringLiteral("Texto")});
        QPushButton *send = button(QStringLiteral("Enviar E-mail"));
        QPushButton *close = button(QStringLiteral("Fechar Janela"));
        int sends = 0;
        bool busyCursor = false, sendDisabled = false, closeDisabled = false;
        // Runs in place of the normal transport. It records the cursor and button states while the
        // send is in progress, queues clicks, asks the window to close, and then really sends.
        m_form->setTransport([&](const MailAccount &account, const MailMessage &message) {
            ++sends;
            busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            sendDisabled = !send->isEnabled();
            closeDisabled = !close->isEnabled();
            // The user clicks again, and tries to close the window.
            for (QPushButton *b : {send, close}) {
                const QPoint centre = b->rect().center();
                QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonPress, centre, b->mapToGlobal(centre),
                                                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(b,
                                            new QMouseEvent(QEvent::MouseButtonRelease, centre, b->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            }
            // Also asked while the send is in progress. The window is still visible afterwards.
            m_form->close();
            // Does the real send to the account's server, so the received count rises by one.
            return MailSender(account).send(message);
        });
        const int before = m_smtp.receivedCount();
        m_script->clear();
        // The send starts from this click and the transport runs inside it.
        QTest::mouseClick(send, Qt::LeftButton);
        // Delivers the clicks queued during the send. They must not start another send.
        QCoreApplication::processEvents();
        // The queued clicks started no second send.
        QCOMPARE(sends, 1);
        QVERIFY(busyCursor);
        QVERIFY(sendDisabled);
        QVERIFY(closeDisabled);
        QCOMPARE(m_script->texts(), QStringList{kSuccess});
        QCOMPARE(m_smtp.receivedCount(), before + 1);
        // The close requested during the send did not hide the window.
        QVERIFY(m_form->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(send->isEnabled());
        QVERIFY(close->isEnabled());
    }

    // A picture of the window for the manual, when asked for
    // (TAVREL_SCREENSHOT_DIR, under a real X server).
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("TAVREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("TAVREL_SCREENSHOT_DIR not set");
        // Fills the account with display values before the picture is taken.
        saveAccount({QStringLiteral("oficina@assistenciasaojoao.com.br"),
                     QStringLiteral("oficina@assistenciasaojoao.com.br"), QStringLiteral("Oficina#2026"),
                     QStringLiteral("pop.assistenciasaojoao.com.br"),
                     QStringLiteral("smtp.assistenciasaojoao.com.br:587")});
        // Fills in a sample message so the picture shows a complete window.
        typeMessage(QStringLiteral("maria.souza@exemplo.com.br"), QStringLiteral("Ordem de Serviço nº 000042"),
                    {QStringLiteral("Olá, Maria,"), QString(),
                     QStringLiteral("segue em anexo a ordem de serviço do seu televisor."),
                     QStringLiteral("O aparelho já está pronto para retirada."), QString(),
                     QStringLiteral("Atenciosamente,"), QStringLiteral("Assistência São João")});
        // Gives the window time to finish painting before it is grabbed.
        QTest::qWait(200);
        // Fails if the picture cannot be written to the folder.
        QVERIFY(m_form->grab().save(QDir(folder).filePath(QStringLiteral("screenshot-email.png"))));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test.
QTEST_MAIN(TestEmail)
#include "tst_email.moc"
