#pragma once

#include "mailsender.h"
#include "modalwindow.h"

#include <QStringList>
#include <functional>

class Dataset;
class EmailAccountPanel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The window "Envio por e-mail de Ordem de Serviço": sends one message, with
// the files its opener lists attached, through the shop's mail account,
// whose data it also keeps (the panel "SEUS DADOS DE E-MAIL"). Modal, fixed
// size, centred; created, shown and destroyed by its opener. Closing it
// while the account is being changed drops the change.
//
// The service order editor opens it with the printed order's first page:
//     TEmailForm::showModal({pagePath}, this);
class TEmailForm : public ModalWindow
{
    Q_OBJECT
public:
    TEmailForm(Dataset *account, const QStringList &attachments, QWidget *parent = nullptr);

    // Creates the window on the shop's account (the data module's
    // ConfigEmailQuery) with these files to attach, shows it modally and
    // destroys it when it closes.
    static void showModal(const QStringList &attachments, QWidget *parent);

    // The files sent with every message, full paths; the user cannot change them.
    QStringList attachments() const { return m_attachments; }
    void setAttachments(const QStringList &paths) { m_attachments = paths; }

    EmailAccountPanel *accountPanel() const { return m_account; }
    bool isSending() const { return m_sending; }

    // How a message leaves: by default a MailSender over the real servers.
    // Tests put a step of their own around it, to see the window while it sends.
    using Transport = std::function<MailResult(const MailAccount &, const MailMessage &)>;
    void setTransport(Transport transport) { m_transport = std::move(transport); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void sendClick();
    void setSending(bool sending);

    QStringList m_attachments;
    QLineEdit *m_to, *m_subject, *m_attachmentName;
    QPlainTextEdit *m_body;
    QPushButton *m_send, *m_close;
    EmailAccountPanel *m_account;
    Transport m_transport;
    bool m_sending = false;
};
