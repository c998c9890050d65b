#pragma once

#include "recordwindow.h"

class DBDateEdit;
class DBEdit;
class DBMemo;
class QComboBox;
class QLabel;

// The account record window: enters a new account ("Cadastro de Contas a
// Pagar") or changes one ("Alteração de Contas a Pagar"). The document and
// due dates, the status and the payment date are held in controls of their
// own while the window is open and written into the account when it is
// saved: "em Aberto" empties the payment date, "Quitado" sets it.
class TCadFinForm : public RecordWindow
{
    Q_OBJECT
public:
    explicit TCadFinForm(QWidget *parent = nullptr);

    void readUnboundControls() override;
    void writeUnboundControls() override;
    QString validationMessage() const override;

    // The "Situação" choices, in the order the list offers them.
    enum Status { EmAberto, Quitado };

public Q_SLOTS:
    // "Gravar": a change is saved only while the account is still in the
    // database; then the save sequence.
    void gravar();

private:
    void statusChosen(int index);
    void showPaymentDate(bool shown);
    bool stillInDatabase();

    DBEdit *m_name;
    DBEdit *m_amount;
    DBMemo *m_description;
    DBDateEdit *m_documentDate;
    DBDateEdit *m_dueDate;
    QComboBox *m_status;
    QLabel *m_paymentCaption;
    DBDateEdit *m_paymentDate;
};
