/*
 * Shows a window that composes one message and sends it through the shop account panel's current
 * values. By default each send builds a new MailSender. A send blocks the event loop, so
 * m_sending, set around the transport call, makes sendClick, done and closeEvent refuse while it
 * runs. Closing otherwise cancels an unsaved account change. showModal owns the window on the
 * stack for the length of the modal run.
 */
#include "emailform.h"

#include "dm.h"
#include "emailaccountpanel.h"
#include "formlayout.h"
#include "listwindow.h"
#include "messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEmailForm::TEmailForm(Dataset *account, const QStringList &attachments, QWidget *parent)
    : ModalWindow(parent),
      m_attachments(attachments),
      m_to(new QLineEdit(this)),
      m_subject(new QLineEdit(this)),
      m_attachmentName(new QLineEdit(this)),
      m_body(new QPlainTextEdit(this)),
      m_send(FormLayout::button(QStringLiteral("Enviar E-mail"), this)),
      m_close(FormLayout::button(QStringLiteral("Fechar Janela"), this)),
      m_account(new EmailAccountPanel(account, this)),
      m_transport([](const MailAccount &a, const MailMessage &m) { return MailSender(a).send(m); })
{
    setWindowTitle(QStringLiteral("Envio por e-mail de Ordem de Serviço"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    // The attachment itself is the listed file; the box only names it.
    m_attachmentName->setText(QStringLiteral("Ordem de Seviço - imagem.jpg"));
    // Read-only because the box only shows a name; the files sent come from m_attachments.
    m_attachmentName->setReadOnly(true);
    m_body->setMinimumSize(360, 200);

    auto *message = new QGridLayout;
    // Each caption takes one row and its box the next, so the four pairs fill rows 0 to 7 of
    // column 0.
    int row = 0;
    const auto labelled = [&](const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        box->setAccessibleName(caption);
        message->addWidget(label, row++, 0);
        message->addWidget(box, row++, 0);
    };
    labelled(QStringLiteral("Para (E-mail Destinatário)"), m_to);
    labelled(QStringLiteral("Assunto"), m_subject);
    labelled(QStringLiteral("Anexo (Ordem de Serviço)"), m_attachmentName);
    labelled(QStringLiteral("Mensagem"), m_body);

    QHBoxLayout *buttons = FormLayout::buttonRow({m_send, m_close}, {});
    auto *left = new QVBoxLayout;
    left->addLayout(message);
    left->addLayout(buttons);

    auto *all = new QHBoxLayout(this);
    // The message column takes the spare width; the account panel keeps its own size.
    all->addLayout(left, 1);
    all->addWidget(m_account);
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_send, &QPushButton::clicked, this, &TEmailForm::sendClick);
    // Closing goes through reject and so through done, which refuses while sending.
    connect(m_close, &QPushButton::clicked, this, &TEmailForm::reject);
}

void TEmailForm::showModal(const QStringList &attachments, QWidget *parent)
{
    // The window lives on the stack and is destroyed when execModal returns.
    TEmailForm window(DM->ConfigEmailQuery, attachments, parent);
    Messages::execModal(&window);
}

void TEmailForm::sendClick()
{
    // Guards against a click delivered by the processEvents calls made during a send.
    if (m_sending)
        return;
    // The account is checked before the recipient and subject, so its message comes first.
    if (m_account->hasEmptyEdit()) {
        Messages::inform(this, QStringLiteral("Seus dados devem estar todos preenchidos!"));
        return;
    }
    if (m_to->text().isEmpty() || m_subject->text().isEmpty()) {
        Messages::inform(this, QStringLiteral("Campos Para e Assunto devem ser preenchidos!"));
        return;
    }

    // Composed anew from what the window shows now, the account saved or not.
    const MailMessage message{m_to->text(), m_subject->text(), m_body->toPlainText(), m_attachments};
    setSending(true);
    // Blocks until the transport returns; the window does not repaint meanwhile.
    const MailResult result = m_transport(m_account->shownAccount(), message);
    // Clicks made while the window was blocked arrive now, and find the
    // buttons disabled: one click, one message.
    QCoreApplication::processEvents();
    // The cursor is restored and buttons re-enabled before any message box opens.
    setSending(false);

    // On failure, result.error carries the transport's text.
    if (result.sent)
        Messages::inform(this, QStringLiteral("E-mail enviado com sucesso!"));
    else
        Messages::error(this, result.error);
}

void TEmailForm::setSending(bool sending)
{
    m_sending = sending;
    m_send->setEnabled(!sending);
    m_close->setEnabled(!sending);
    if (sending) {
        // Pushed here and popped in the other branch, so every true call must be followed by a
        // false one.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The busy cursor and the disabled buttons show before the window
        // stops answering; what the user does meanwhile waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void TEmailForm::done(int result)
{
    // While sending, any close request (Escape, reject, the Close button) is dropped and the
    // window stays open.
    if (m_sending)
        return;
    // However the window closes, an account change not saved is dropped.
    if (m_account->isChanging())
        m_account->cancel();
    ModalWindow::done(result);
}

void TEmailForm::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the title bar's close button from closing the window mid-send.
    if (m_sending) {
        event->ignore();
        return;
    }
    ModalWindow::closeEvent(event);
}

void TEmailForm::showEvent(QShowEvent *event)
{
    ModalWindow::showEvent(event);
    // Centred after the base class has shown it, once its fixed size is known.
    centreOnScreen(this);
}
