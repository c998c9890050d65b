#pragma once

#include "money.h"
#include "recordwindow.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class RadioGroup;

// The cheques' texts for the record sequences: statements, captions, messages.
RecordTexts chequeRecordTexts();

// What a screen that took a cheque as payment knows of it: the order editor
// hands the order's client and total, the point of sale the sale's client and
// total at that moment.
struct ReceivedCheque {
    QString clientName;
    Money amount;
};

// "Cadastro de Cheque" / "Alteração de Cheque": one cheque of ChequesQuery.
// The kind, the bank, the due date and the cleared mark are copied into TIPO,
// BANCO, DATA and QUITADO when saving.
class TCadChequeForm : public RecordWindow
{
    Q_OBJECT
public:
    explicit TCadChequeForm(QWidget *parent = nullptr);

    // "Cadastrar Cheque" of the order editor and of the point of sale: a new
    // cheque appended to ChequesQuery, received from the client for the
    // amount given, due today, the client buttons disabled; shown modally and
    // destroyed. True when the cheque was saved. A database error is shown
    // over the opener and no window opens.
    static bool registerReceived(QWidget *opener, const ReceivedCheque &cheque);

    void readUnboundControls() override;
    void writeUnboundControls() override;
    QString validationMessage() const override;

    // "..." and "Adicionar Cliente": the lists enable them, the screens that
    // register a cheque for their own client do not.
    void setClientButtonsEnabled(bool enabled);

    RadioGroup *kind() const { return m_kind; }
    QComboBox *bank() const { return m_bank; }
    QDateEdit *dueDate() const { return m_dueDate; }
    QComboBox *cleared() const { return m_cleared; }

    // The banks the "Banco" box offers; any other may be typed.
    static QStringList banks();

private:
    void pickClient();
    void addClient();

    RadioGroup *m_kind;
    QComboBox *m_bank;
    QDateEdit *m_dueDate;
    QComboBox *m_cleared;
    QPushButton *m_pickClient;
    QPushButton *m_addClient;
};
