/*
 * Builds the window that edits one agenda entry of AgendaOSQuery, and the texts the record
 * sequences use for such entries. agendaRecordTexts gathers the whole-table statement, key column,
 * scratch query, captions and messages that RecordWindow receives in the constructor.
 * AgendaOrder::fromCurrent copies the current order row and the current client row into a plain
 * struct. scheduleOrder creates a window, begins a new row through its editor, fills that row from
 * the struct and then runs the window modally. validationMessage returns a non-empty text when the
 * entry must be refused.
 */
#include "cadagendaos.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "dm.h"
#include "editcolours.h"
#include "firebird.h"
#include "formlayout.h"
#include "messages.h"
#include "situacaoos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {
// The texts, the constructor and scheduleOrder all use this one caption, so a new entry carries
// the same title whichever way it was opened.
const QString kNewCaption = QStringLiteral("Agendamento de OS - Cadastro");
} // namespace

RecordTexts agendaRecordTexts()
{
    RecordTexts t;
    t.wholeTable = QStringLiteral("select * from agendaos");
    t.keyColumn = QStringLiteral("IDAGENDAOS");
    t.scratch = DM->AuxQuery8;
    t.newCaption = kNewCaption;
    t.changeCaption = QStringLiteral("Agendamento de OS - Alteração");
    t.goneOnEdit = QStringLiteral("Não é possivel editar o agendamento, o mesmo já não se encontra mais no sistema.");
    t.goneOnDelete = QStringLiteral("Agendamento da OS já foi excluido por outro terminal!");
    t.deleteTitle = QStringLiteral("Excluir Agendamento de OS");
    // The dataset argument is ignored, so every entry is asked about with the same wording.
    t.deleteQuestion = [](Dataset &) { return QStringLiteral("Deseja excluir o agendamento selecionado?"); };
    return t;
}

AgendaOrder AgendaOrder::fromCurrent(Dataset &orders, Dataset &clients)
{
    // Each of these columns is read with asString, so the struct holds the text form of dates and
    // status as well.
    const auto text = [&orders](const char *column) { return orders.field(QLatin1String(column)).asString(); };
    AgendaOrder o;
    o.technician = text("TECNICO");
    o.orderNumber = text("NORDEM");
    o.description = text("DESCRICAO");
    o.intakeDate = text("DATACAD");
    o.deliveryDate = text("DATAENTREGA");
    o.status = text("SITUACAO");
    o.clientKey = orders.field(QStringLiteral("IDCLIENTE")).asInteger();
    // NOME is read only when ClientesQuery is open and standing on a row. Otherwise the name is
    // empty and CLIENTE is later written blank.
    o.clientName =
        clients.isOpen() && clients.currentRow() >= 0 ? clients.field(QStringLiteral("NOME")).asString() : QString();
    return o;
}

TCadAgendaOSForm::TCadAgendaOSForm(QWidget *parent) : RecordWindow(DM->AgendaOSQuery, agendaRecordTexts(), parent)
{
    using FormLayout::captioned;
    using FormLayout::edit;
    Dataset *agenda = DM->AgendaOSQuery;
    setWindowTitle(kNewCaption);

    DBEdit *technician = edit(QStringLiteral("Técnico Responsável"), agenda, QStringLiteral("TECNICO"));
    DBEdit *number = edit(QStringLiteral("Número da OS"), agenda, QStringLiteral("NORDEM"));
    DBEdit *description = edit(QStringLiteral("Descrição do Produto"), agenda, QStringLiteral("DESCRICAO"));
    DBEdit *client = edit(QStringLiteral("Nome do Cliente"), agenda, QStringLiteral("CLIENTE"));
    DBEdit *intake = edit(QStringLiteral("Data de Cadastro da OS"), agenda, QStringLiteral("DATACAD"));
    DBEdit *delivery = edit(QStringLiteral("Data para Entrega"), agenda, QStringLiteral("DATAENTREGA"));
    auto *notes = new DBMemo;
    notes->bind(agenda, QStringLiteral("OUTROSDADOS"));
    notes->setFixedHeight(90);
    auto *status = new DBComboBox;
    status->setItems(OrderStatus::items());
    status->bind(agenda, QStringLiteral("SITUACAO"));
    OrderStatus::drawInColours(status);

    // Every box is white; the order's own facts are shown, not changed.
    EditColours::setEditable({technician, intake, delivery, notes, status}, true);
    // These three boxes get the editable colouring and are then disabled. They look like the other
    // boxes but take no input.
    for (DBEdit *copied : {number, description, client}) {
        EditColours::setEditable(copied, true);
        copied->setEnabled(false);
    }

    auto *grid = new QGridLayout;
    grid->addWidget(captioned(QStringLiteral("Técnico Responsável"), technician), 0, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("Número da OS"), number), 1, 0);
    grid->addWidget(captioned(QStringLiteral("Situação"), status), 1, 1);
    grid->addWidget(captioned(QStringLiteral("Descrição do Produto"), description), 2, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("Nome do Cliente"), client), 3, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("Data de Cadastro da OS"), intake), 4, 0);
    grid->addWidget(captioned(QStringLiteral("Data para Entrega"), delivery), 4, 1);
    grid->addWidget(captioned(QStringLiteral("Outros Dados"), notes), 5, 0, 1, 2);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 200);

    FormLayout::layOutRecordWindow(this, grid, QStringLiteral("Cancelar"));
}

bool TCadAgendaOSForm::scheduleOrder(QWidget *opener, const AgendaOrder &order)
{
    // The unique_ptr destroys the window on every return path, including the early one when the
    // row could not be begun.
    auto window = std::make_unique<TCadAgendaOSForm>(opener);
    Dataset *agenda = window->dataset();
    // beginNew and all the field writes run inside attempt. If any of them throws, the error is
    // shown over the opener and begun is false.
    const bool begun = Messages::attempt(opener, [&] {
        window->editor().beginNew();
        const auto set = [agenda](const char *column, const QVariant &value) {
            agenda->field(QLatin1String(column)).setValue(value);
        };
        set("TECNICO", order.technician);
        set("NORDEM", order.orderNumber);
        set("DESCRICAO", order.description);
        set("CLIENTE", order.clientName);
        set("IDCLIENTE", order.clientKey);
        set("DATACAD", order.intakeDate);
        set("DATAENTREGA", order.deliveryDate);
        set("SITUACAO", order.status);
    });
    if (!begun) {
        // The half-filled new row is cancelled so AgendaOSQuery is not left in insert state.
        window->editor().cancel();
        return false;
    }
    window->setWindowTitle(kNewCaption);
    // Only an Accepted ending counts as saved; any other result returns false.
    return Messages::execModal(window.get()) == QDialog::Accepted;
}

QString TCadAgendaOSForm::validationMessage() const
{
    // NORDEM must have a value: an entry without its order could never lead back to it.
    if (dataset()->field(QStringLiteral("NORDEM")).asString().trimmed().isEmpty())
        return QStringLiteral("Número da OS não pode estar em branco!");
    // An empty string means there is nothing to object to. A number made only of spaces trims to
    // "" and is refused above.
    return {};
}
