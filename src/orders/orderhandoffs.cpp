#include "orderhandoffs.h"

#include "cadagendaos.h"
#include "chequesrecord.h"
#include "dm.h"
#include "messages.h"
#include "recordsequences.h"

namespace OrderHandOffs {

void scheduleOrder(QWidget *editor)
{
    TCadAgendaOSForm::scheduleOrder(editor, AgendaOrder::fromCurrent(*DM->OrdensQuery, *DM->ClientesQuery));
}

bool changeAgendaEntry(QWidget *agendaList, int entryKey)
{
    return RecordSequences::editRecord(agendaList, *DM->AgendaOSQuery, agendaRecordTexts(), entryKey,
                                       [](QWidget *opener) { return new TCadAgendaOSForm(opener); });
}

void recordReceivedCheque(QWidget *editor, const QString &clientName, Money total)
{
    TCadChequeForm::registerReceived(editor, ReceivedCheque{clientName, total});
}

void emailOrder(QWidget *editor, const QString &)
{
    // The e-mail window is not part of the program yet.
    Messages::inform(editor, QStringLiteral("A janela \"Envio por e-mail de Ordem de Serviço\" ainda não está disponível nesta versão."));
}

} // namespace OrderHandOffs
