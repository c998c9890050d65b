#include "emailaccountpanel.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "editcolours.h"
#include "firebird.h"
#include "formlayout.h"
#include "inputcheck.h"
#include "messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The account is the first row of CONFIGEMAIL; a new one gets the next
// IDEMAIL through a scratch query of the panel's own.
RecordRules accountRules(Dataset *keyScratch)
{
    RecordRules rules;
    rules.wholeTable = QStringLiteral("select * from CONFIGEMAIL");
    rules.keyColumn = QStringLiteral("IDEMAIL");
    rules.scratch = keyScratch;
    return rules;
}

} // namespace

EmailAccountPanel::EmailAccountPanel(Dataset *account, QWidget *parent)
    : QGroupBox(QStringLiteral("SEUS DADOS DE E-MAIL"), parent),
      m_account(account),
      m_keyScratch(std::make_unique<Dataset>(account->connection(), nullptr)),
      m_editor(*account, accountRules(m_keyScratch.get()))
{
    setAccessibleName(title());
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    const auto row = [&](const QString &caption, const QString &column) {
        DBEdit *edit = addEdit(caption, column);
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    m_address = row(QStringLiteral("Seu E-mail"), QStringLiteral("EMAIL"));
    m_login = row(QStringLiteral("Login"), QStringLiteral("LOGIN"));
    // The password is shown as typed: the shop keeps it here to read it.
    m_password = row(QStringLiteral("Senha"), QStringLiteral("SENHA"));
    m_popServer = row(QStringLiteral("Servidor de Entrada (POP)"), QStringLiteral("SERPOP"));
    m_smtpServer = row(QStringLiteral("Servidor de Saida (SMTP)"), QStringLiteral("SERSMTP"));

    m_change = FormLayout::button(QStringLiteral("Alterar"), this);
    m_save = FormLayout::button(QStringLiteral("Gravar"), this);
    m_cancel = FormLayout::button(QStringLiteral("Cancelar"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_change);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_change, &QPushButton::clicked, this, &EmailAccountPanel::startChanging);
    connect(m_save, &QPushButton::clicked, this, &EmailAccountPanel::save);
    connect(m_cancel, &QPushButton::clicked, this, &EmailAccountPanel::cancel);

    setChanging(false);
}

DBEdit *EmailAccountPanel::addEdit(const QString &caption, const QString &column)
{
    auto *edit = new DBEdit(this);
    edit->setAccessibleName(caption);
    edit->bind(m_account, column);
    edit->setMinimumWidth(220);
    m_edits << edit;
    return edit;
}

MailAccount EmailAccountPanel::shownAccount() const
{
    return {m_address->text(), m_login->text(), m_password->text(), m_popServer->text(), m_smtpServer->text()};
}

bool EmailAccountPanel::hasEmptyEdit() const
{
    for (const DBEdit *edit : m_edits)
        if (edit->text().isEmpty())
            return true;
    return false;
}

void EmailAccountPanel::startChanging()
{
    try {
        if (!m_editor.isEditing()) {
            if (!m_account->isOpen())
                m_account->open();
            // What another workstation saved meanwhile is what gets changed.
            const auto changeFirstRow = [this] {
                return !m_account->isEmpty() && m_account->first() && m_editor.beginChange(m_editor.currentKey());
            };
            // A row gone since the window read it: the table (one row) is read
            // again, so a second try sees what the database holds now. With no
            // account row at all, this change creates it and saving gives it
            // its key.
            if (!changeFirstRow()) {
                m_account->reopen(m_editor.rules().wholeTable);
                if (!changeFirstRow())
                    m_editor.beginNew(false);
            }
        }
    } catch (const fb::Error &e) {
        Messages::error(this, e);
        return;
    }
    setChanging(true);
    m_address->setFocus();
}

void EmailAccountPanel::save()
{
    if (!InputCheck::allStorable(this))
        return;
    try {
        m_editor.save();
    } catch (const fb::Error &e) {
        // The change stays on screen, to be saved again or cancelled.
        Messages::error(this, e);
        return;
    }
    setChanging(false);
}

void EmailAccountPanel::cancel()
{
    m_editor.cancel();
    setChanging(false);
}

void EmailAccountPanel::setChanging(bool changing)
{
    for (DBEdit *edit : std::as_const(m_edits))
        EditColours::setEditable(edit, changing);
    m_change->setEnabled(!changing);
    m_save->setEnabled(changing);
    m_cancel->setEnabled(changing);
}
