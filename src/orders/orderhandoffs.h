#pragma once

#include "money.h"

#include <QString>

class QWidget;

// Where the order windows hand an order to the windows of other subsystems:
// the agenda entry, the cheque record and the e-mail window. Each hand-off is
// one function, so the windows it opens can change without the order windows.
namespace OrderHandOffs {

// "Agendar OS": a new agenda entry prefilled from the current order and its
// client, completed and saved in the agenda entry window.
void scheduleOrder(QWidget *editor);

// "Alterar Agendamento": the agenda entry window over the selected entry,
// read afresh and in edit. False when nothing was shown.
bool changeAgendaEntry(QWidget *agendaList, int entryKey);

// "Cadastrar Cheque": a new received cheque of the order's client for the
// order's total, in the cheque record window.
void recordReceivedCheque(QWidget *editor, const QString &clientName, Money total);

// "Enviar por E-mail": the e-mail window with the order's first page attached
// ("" when no page was written).
void emailOrder(QWidget *editor, const QString &attachment);

} // namespace OrderHandOffs
