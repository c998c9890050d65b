/*
 * Each hand-off is one call into another window's own entry point, passing keys, names or amounts,
 * except scheduling, which reads the current rows of the shared order and client datasets.
 */
#include "orderhandoffs.h"

#include "cadagendaos.h"
#include "chequesrecord.h"
#include "dm.h"
#include "emailform.h"
#include "messages.h"
#include "recordsequences.h"

namespace OrderHandOffs {

void scheduleOrder(QWidget *editor)
{
    TCadAgendaOSForm::scheduleOrder(editor, AgendaOrder::fromCurrent(*DM->OrdensQuery, *DM->ClientesQuery));
}

bool changeAgendaEntry(QWidget *agendaList, int entryKey)
{
    // The factory lambda lets the sequence helper create the agenda entry window over whichever
    // opener it is given.
    return RecordSequences::editRecord(agendaList, *DM->AgendaOSQuery, agendaRecordTexts(), entryKey,
                                       [](QWidget *opener) { return new TCadAgendaOSForm(opener); });
}

void recordReceivedCheque(QWidget *editor, const QString &clientName, Money total)
{
    TCadChequeForm::registerReceived(editor, ReceivedCheque{clientName, total});
}

void emailOrder(QWidget *editor, const QString &attachment)
{
    TEmailForm::showModal({attachment}, editor);
}

} // namespace OrderHandOffs
