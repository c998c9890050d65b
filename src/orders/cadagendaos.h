#pragma once

#include "recordwindow.h"

class Dataset;

// The agenda entries' texts for the record sequences: statements, captions,
// messages. The agenda list changes and deletes entries with them.
RecordTexts agendaRecordTexts();

// The facts of a service order an agenda entry keeps its own copy of.
struct AgendaOrder {
    QString technician;   // TECNICO
    QString orderNumber;  // NORDEM
    QString description;  // DESCRICAO
    QString clientName;   // CLIENTE, the client's NOME
    int clientKey = 0;    // IDCLIENTE
    QString intakeDate;   // DATACAD, "dd/mm/yyyy - hh:mm"
    QString deliveryDate; // DATAENTREGA
    QString status;       // SITUACAO

    // The current order of `orders` (OrdensQuery) and the current client of
    // `clients` (ClientesQuery), as the order editor shows them.
    static AgendaOrder fromCurrent(Dataset &orders, Dataset &clients);
};

// "Agendamento de OS - Cadastro" / "Agendamento de OS - Alteração": one
// entry of AgendaOSQuery, a technician's copy of a service order. The order's
// number, product and client are shown but not changed here.
class TCadAgendaOSForm : public RecordWindow
{
    Q_OBJECT
public:
    explicit TCadAgendaOSForm(QWidget *parent = nullptr);

    // The order editor's "Agendar OS": a new entry appended to AgendaOSQuery
    // with the order's facts, shown modally for the technician and the notes
    // and destroyed. True when the entry was saved. A database error is shown
    // over the opener and no window opens.
    static bool scheduleOrder(QWidget *opener, const AgendaOrder &order);

    QString validationMessage() const override;
};
