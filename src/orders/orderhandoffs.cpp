#include "orderhandoffs.h"

#include "dataset.h"
#include "dm.h"
#include "messages.h"
#include "recordsequences.h"

namespace OrderHandOffs {

namespace {

// Said while the window a hand-off opens is not part of the program yet.
void notAvailable(QWidget *parent, const QString &window)
{
    Messages::inform(parent, QStringLiteral("A janela \"%1\" ainda não está disponível nesta versão.").arg(window));
}

} // namespace

RecordTexts agendaRecordTexts()
{
    RecordTexts t;
    t.wholeTable = QStringLiteral("select * from agendaos order by tecnico");
    t.keyColumn = QStringLiteral("IDAGENDAOS");
    t.scratch = DM->AuxQuery8;
    t.newCaption = QStringLiteral("Agendamento de OS - Cadastro");
    t.changeCaption = QStringLiteral("Agendamento de OS - Alteração");
    t.goneOnEdit = QStringLiteral("Não é possivel editar o agendamento, o mesmo já não se encontra mais no sistema.");
    t.goneOnDelete = QStringLiteral("Agendamento da OS já foi excluido por outro terminal!");
    t.deleteTitle = QStringLiteral("Excluir Agendamento de OS");
    t.deleteQuestion = [](Dataset &) { return QStringLiteral("Deseja excluir o agendamento selecionado?"); };
    return t;
}

void prefillAgendaEntry(Dataset &entry, Dataset &order, Dataset &client)
{
    for (const char *column : {"TECNICO", "NORDEM", "DESCRICAO", "DATACAD", "DATAENTREGA", "SITUACAO"})
        entry.field(QLatin1String(column)).setValue(order.field(QLatin1String(column)).value());
    entry.field(QStringLiteral("CLIENTE")).setValue(client.field(QStringLiteral("NOME")).value());
    entry.field(QStringLiteral("IDCLIENTE")).setValue(order.field(QStringLiteral("IDCLIENTE")).value());
}

void scheduleOrder(QWidget *editor)
{
    notAvailable(editor, QStringLiteral("Agendamento de OS - Cadastro"));
}

bool changeAgendaEntry(QWidget *agendaList, int entryKey)
{
    const RecordTexts texts = agendaRecordTexts();
    RecordEditor entries(*DM->AgendaOSQuery, texts);
    if (entryKey == 0 || !RecordSequences::findSelected(agendaList, entries, entryKey, texts.goneOnEdit))
        return false;
    notAvailable(agendaList, texts.changeCaption);
    return false;
}

void recordReceivedCheque(QWidget *editor, const QString &, Money)
{
    notAvailable(editor, QStringLiteral("Cadastro de Cheque"));
}

void emailOrder(QWidget *editor, const QString &)
{
    notAvailable(editor, QStringLiteral("E-mail"));
}

} // namespace OrderHandOffs
