/*
 * Lists the service orders of every client in OrdensQuery, with filter controls and the sum of the
 * listed totals. filter() turns the radio group, the date checkbox and the number box into an
 * OrderListFilter. filtrar asks that filter for two statements: one reopens OrdensQuery, the other
 * is run as a scalar and shown in m_sum. On the first show only, the date box is set to today and
 * one filter runs. visualizarOS passes the selected key and its row's client to
 * TOrdemservForm::showOrder as a modal window.
 */
#include "listaosform.h"

#include "brformat.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "firebird.h"
#include "formlayout.h"
#include "keymap.h"
#include "listfilters.h"
#include "messages.h"
#include "ordemservform.h"
#include "serviceorder.h"
#include "statusviews.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kAllStatuses = QStringLiteral("Todos");
}

TListaOSForm::TListaOSForm(QWidget *mainWindow) : ListWindow(mainWindow, QStringLiteral("Lista de Ordens de Serviço"))
{
    setResizable(false);
    m_status = new RadioGroup(QStringLiteral("Filtrar por Situação"), this);
    m_status->setItems(QStringList{kAllStatuses} + ServiceOrder::kStatuses, 4);
    m_status->setItemIndex(0);

    m_byDate = new QCheckBox(QStringLiteral("por Data de Cadastro"), this);
    m_byDate->setAccessibleName(m_byDate->text());
    m_date = new QDateEdit(this);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setCalendarPopup(true);
    m_date->setAccessibleName(QStringLiteral("Data de Cadastro"));
    // The date box starts disabled and then follows the checkbox through the toggled connection,
    // so the day can be edited only while filtering by it.
    m_date->setEnabled(false);
    connect(m_byDate, &QCheckBox::toggled, m_date, &QWidget::setEnabled);
    auto *dateColumn = new QVBoxLayout;
    dateColumn->addWidget(m_byDate);
    dateColumn->addWidget(m_date);

    m_number = new QLineEdit(this);
    QPushButton *filterButton = FormLayout::button(QStringLiteral("Filtrar"), this);
    auto *legend = new QToolButton(this);
    legend->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    legend->setToolTip(QStringLiteral("Legendas"));
    legend->setAccessibleName(QStringLiteral("Legendas"));

    m_sum = new TotalDisplay(this);

    auto *filters = new QHBoxLayout;
    filters->addWidget(m_status);
    filters->addLayout(dateColumn);
    filters->addWidget(FormLayout::captioned(QStringLiteral("Número da OS"), m_number));
    filters->addWidget(filterButton, 0, Qt::AlignBottom);
    filters->addWidget(legend, 0, Qt::AlignBottom);
    filters->addStretch(1);
    filters->addWidget(m_sum);

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Ordens de Serviço"));
    m_grid->bind(DM->OrdensQuery, {{QStringLiteral("Data Cadastro"), QStringLiteral("DATACAD")},
                                   {QStringLiteral("Data para Entrega"), QStringLiteral("DATAENTREGA")},
                                   {QStringLiteral("Número da OS"), QStringLiteral("NORDEM")},
                                   {QStringLiteral("Produto"), QStringLiteral("DESCRICAO")},
                                   {QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE")},
                                   {QStringLiteral("Técnico Responsável"), QStringLiteral("TECNICO")},
                                   {QStringLiteral("Valor Total da OS"), QStringLiteral("VALORTOT")},
                                   {QStringLiteral("Situação"), QStringLiteral("SITUACAO")}});
    // The grid reports the selected row's IDORDEM to the window's selected-key label.
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), QStringLiteral("IDORDEM"));
    StatusViews::colourRowsByStatus(m_grid);
    // Section indices follow the bind order: 0 and 1 are the two dates, 3 is Produto, 4 is
    // Solicitante and 5 is Técnico Responsável.
    for (int c : {0, 1})
        m_grid->horizontalHeader()->resizeSection(c, 115);
    m_grid->horizontalHeader()->resizeSection(3, 180);
    m_grid->horizontalHeader()->resizeSection(4, 150);
    m_grid->horizontalHeader()->resizeSection(5, 130);

    QPushButton *view = FormLayout::button(QStringLiteral("Visualizar OS"), this);
    QPushButton *closeButton = FormLayout::button(QStringLiteral("Fechar Janela [ESC]"), this);
    QHBoxLayout *bottom = FormLayout::buttonRow({view}, {closeButton});

    FormLayout::layOutList(this, filters, m_grid, bottom);
    resize(1060, 560);

    connect(filterButton, &QPushButton::clicked, this, &TListaOSForm::filtrar);
    connect(legend, &QToolButton::clicked, this,
            [this] { StatusViews::showLegend(this, QStringLiteral("Legendas - Lista de OSs")); });
    connect(view, &QPushButton::clicked, this, &TListaOSForm::visualizarOS);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *keys = new KeyMap(this);
    keys->press(KeyMap::Esc, closeButton);
    // Enter in the number box presses Filtrar.
    keys->searchOnEnter(m_number, filterButton);
}

void TListaOSForm::showEvent(QShowEvent *event)
{
    ListWindow::showEvent(event);
    // Later shows return here, so the filters the user set and the rows listed stay as they were.
    if (m_filteredOnShow)
        return;
    m_filteredOnShow = true;
    // The checkbox starts unchecked, so this date only prefills the box and the first filter does
    // not limit by day.
    m_date->setDate(QDate::currentDate());
    filtrar();
}

OrderListFilter TListaOSForm::filter() const
{
    OrderListFilter f;
    if (m_status->itemIndex() > 0)
        f.status = m_status->items().value(m_status->itemIndex());
    if (m_byDate->isChecked())
        f.intakeDay = m_date->date();
    // The number is passed exactly as typed, an empty box included.
    f.number = m_number->text();
    return f;
}

void TListaOSForm::filtrar()
{
    const OrderListFilter f = filter();
    // The reload and the sum share one attempt. If reopen throws, no sum is computed and m_sum
    // keeps the previous total.
    Messages::attempt(this, [&] {
        const Statement rows = f.rows();
        DM->OrdensQuery->reopen(rows.sql, rows.params);
        const Statement sum = f.sum();
        const double total = DM->Database().scalar(sum.sql, sum.params).toDouble();
        m_sum->setText(BrFormat::number(total, QStringLiteral("##,###,##0.00")));
    });
}

void TListaOSForm::visualizarOS()
{
    const int key = selectedKey();
    Dataset *orders = DM->OrdensQuery;
    // Key 0 means nothing is selected. The currentRow check keeps IDCLIENTE from being read while
    // OrdensQuery stands on no row.
    if (key == 0 || orders->currentRow() < 0)
        return;
    const int client = orders->field(QStringLiteral("IDCLIENTE")).asInteger();
    // The last argument asks showOrder to run the editor modally over this list.
    TOrdemservForm::showOrder(this, client, QStringLiteral("IDORDEM"), key, true);
}
