#pragma once

#include "dataset.h"
#include "mailsender.h"
#include "recordeditor.h"

#include <QGroupBox>
#include <QList>
#include <memory>

class Dataset;
class DBEdit;
class QPushButton;

// The panel "SEUS DADOS DE E-MAIL": the shop's mail account (address, login,
// password, incoming and outgoing server), bound to the first row of the
// account dataset. It is viewing (edits disabled) until "Alterar", and
// changing until "Gravar", "Cancelar" or cancel() when its window closes.
class EmailAccountPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit EmailAccountPanel(Dataset *account, QWidget *parent = nullptr);

    // The account as the five edits show it now, saved or not.
    MailAccount shownAccount() const;
    // True when one of the five edits is empty.
    bool hasEmptyEdit() const;
    bool isChanging() const { return m_editor.isEditing(); }

    QPushButton *changeButton() const { return m_change; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    const QList<DBEdit *> &edits() const { return m_edits; }

    // The buttons' actions.
    void startChanging();
    void save();
    void cancel();

private:
    DBEdit *addEdit(const QString &caption, const QString &column);
    void setChanging(bool changing);

    Dataset *m_account;
    std::unique_ptr<Dataset> m_keyScratch; // key allocation of a new account row
    RecordEditor m_editor;
    QList<DBEdit *> m_edits;
    DBEdit *m_address, *m_login, *m_password, *m_popServer, *m_smtpServer;
    QPushButton *m_change, *m_save, *m_cancel;
};
