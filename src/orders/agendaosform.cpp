/*
 * Lists the scheduled service orders from AgendaOSQuery, filtered by technician text and status,
 * and hands the chosen entry to the change, delete and view actions. Filtering runs on the first
 * show, then on Filtrar or Enter in the technician field. Each filtering reopens the query the
 * grid is bound to. Every action reads the entry key through selectedEntryKey, and F2, F3, F4 and
 * Esc press the same buttons the mouse does.
 */
#include "agendaosform.h"

#include "cadagendaos.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "firebird.h"
#include "formlayout.h"
#include "keymap.h"
#include "messages.h"
#include "ordemservform.h"
#include "orderhandoffs.h"
#include "recordsequences.h"
#include "serviceorder.h"
#include "statusviews.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TAgendaOSForm::TAgendaOSForm(QWidget *mainWindow)
    : ListWindow(mainWindow, QStringLiteral("Lista de Ordens de Serviço agendadas"))
{
    setResizable(false);
    m_technician = new QLineEdit(this);
    QPushButton *filterButton = FormLayout::button(QStringLiteral("Filtrar"), this);
    auto *legend = new QToolButton(this);
    legend->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    legend->setToolTip(QStringLiteral("Legendas"));
    legend->setAccessibleName(QStringLiteral("Legendas"));
    m_status = new RadioGroup(QStringLiteral("Situação"), this);
    m_status->setItems(QStringList{QStringLiteral("Todos")} + ServiceOrder::kStatuses, 4);
    m_status->setItemIndex(0);

    auto *top = new QHBoxLayout;
    top->addWidget(FormLayout::captioned(QStringLiteral("Procurar por Técnico"), m_technician), 1);
    top->addWidget(filterButton, 0, Qt::AlignBottom);
    top->addWidget(legend, 0, Qt::AlignBottom);
    top->addWidget(m_status);

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Agendamentos"));
    m_grid->bind(DM->AgendaOSQuery, {{QStringLiteral("Técnico Responsável"), QStringLiteral("TECNICO")},
                                     {QStringLiteral("Data para Entrega"), QStringLiteral("DATAENTREGA")},
                                     {QStringLiteral("Número da OS"), QStringLiteral("NORDEM")},
                                     {QStringLiteral("Produto"), QStringLiteral("DESCRICAO")},
                                     {QStringLiteral("Data do Cadastro da OS"), QStringLiteral("DATACAD")},
                                     {QStringLiteral("Nome do Cliente"), QStringLiteral("CLIENTE")},
                                     {QStringLiteral("Outros Dados"), QStringLiteral("OUTROSDADOS")}});
    // Ties the window's selected-key label to the IDAGENDAOS column of the current row.
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), QStringLiteral("IDAGENDAOS"));
    StatusViews::colourRowsByStatus(m_grid);
    // Widths go by position in the bind list: 0 technician, 3 product, 4 order registration date,
    // 5 client. The others keep their default, and the last, Outros Dados, takes the remaining
    // width.
    m_grid->horizontalHeader()->resizeSection(0, 150);
    m_grid->horizontalHeader()->resizeSection(3, 170);
    m_grid->horizontalHeader()->resizeSection(4, 130);
    m_grid->horizontalHeader()->resizeSection(5, 160);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    QPushButton *change = FormLayout::button(QStringLiteral("Alterar Agendamento"), this);
    QPushButton *remove = FormLayout::button(QStringLiteral("Excluir Agendamento"), this);
    QPushButton *view = FormLayout::button(QStringLiteral("Visualizar OS"), this);
    QPushButton *closeButton = FormLayout::button(QStringLiteral("Fechar Janela"), this);
    QHBoxLayout *bottom = FormLayout::buttonRow({change, remove, view}, {closeButton});
    QLabel *statusLine = FormLayout::keyHelpLine(
        QStringLiteral(
            " F2 - Editar Agendamento | F3 - Excluir Agendamento | F4 - Visualizar OS | ESC - Fechar Janela"),
        this);

    FormLayout::layOutList(this, top, m_grid, bottom, statusLine);
    resize(1000, 520);

    connect(filterButton, &QPushButton::clicked, this, &TAgendaOSForm::filtrar);
    connect(legend, &QToolButton::clicked, this,
            [this] { StatusViews::showLegend(this, QStringLiteral("Legendas - Agendamento de OSs")); });
    connect(change, &QPushButton::clicked, this, &TAgendaOSForm::alterarAgendamento);
    connect(remove, &QPushButton::clicked, this, &TAgendaOSForm::excluirAgendamento);
    connect(view, &QPushButton::clicked, this, &TAgendaOSForm::visualizarOS);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *keys = new KeyMap(this);
    keys->press(KeyMap::F2, change);
    keys->press(KeyMap::F3, remove);
    keys->press(KeyMap::F4, view);
    keys->press(KeyMap::Esc, closeButton);
    keys->searchOnEnter(m_technician, filterButton);
}

void TAgendaOSForm::showEvent(QShowEvent *event)
{
    ListWindow::showEvent(event);
    // The flag is set before filtering, so only the first show filters, even when that filter
    // fails; later shows keep the rows as they are.
    if (m_filteredOnShow)
        return;
    m_filteredOnShow = true;
    filtrar();
}

AgendaFilter TAgendaOSForm::filter() const
{
    AgendaFilter f;
    f.technician = m_technician->text();
    if (m_status->itemIndex() > 0)
        f.status = m_status->items().value(m_status->itemIndex());
    return f;
}

void TAgendaOSForm::filtrar()
{
    Messages::attempt(this, [this] {
        // The filter builds its statement for this database, and its SQL and parameters reopen the
        // query behind the grid.
        const Statement rows = filter().rows(DM->Database());
        DM->AgendaOSQuery->reopen(rows.sql, rows.params);
    });
}

int TAgendaOSForm::selectedEntryKey() const
{
    // With no current row, as in an empty list, the key is 0. visualizarOS treats 0 as nothing
    // chosen, and the change hand-off and the delete sequence receive it as it is.
    return DM->AgendaOSQuery->currentRow() < 0 ? 0 : selectedKey();
}

void TAgendaOSForm::alterarAgendamento()
{
    OrderHandOffs::changeAgendaEntry(this, selectedEntryKey());
}

void TAgendaOSForm::excluirAgendamento()
{
    // The texts are built once and given both to the editor over AgendaOSQuery and to the delete
    // sequence.
    const RecordTexts texts = agendaRecordTexts();
    RecordEditor entries(*DM->AgendaOSQuery, texts);
    RecordSequences::deleteRecord(this, entries, texts, selectedEntryKey());
}

void TAgendaOSForm::visualizarOS()
{
    Dataset *entries = DM->AgendaOSQuery;
    // The client and order number come from the query's current row, the same row selectedEntryKey
    // checked.
    if (selectedEntryKey() == 0)
        return;
    // The entry's client and, among its orders, the one with the entry's number.
    TOrdemservForm::showOrder(this, entries->field(QStringLiteral("IDCLIENTE")).asInteger(), QStringLiteral("NORDEM"),
                              entries->field(QStringLiteral("NORDEM")).asString(), false);
}
