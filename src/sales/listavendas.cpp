/*
 * Lists finished sales for the search the top boxes describe and acts on the selected one.
 * currentFilter turns the boxes into a Sales::ListFilter. listar runs that filter as the grid's
 * query and as the sum in the red label, and imprimir hands it to the sales report kept for the
 * data module. Each row action first calls stillThere, which checks the selected sale against the
 * database, relists when it is gone and otherwise returns its key. The items panel is a child
 * frame laid over the grid and recentred on each resize while it is visible.
 */
#include "listavendas.h"

#include "brformat.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "formlayout.h"
#include "keymap.h"
#include "messages.h"
#include "relvendas.h"
#include "saledeletion.h"
#include "saleitemstext.h"
#include "salereceipt.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sale key column: the grid's first column, the source of the selected-key label and the
// column stillThere locates by.
const QString kKeyColumn = QStringLiteral("IDVENDA");

} // namespace

TListaVendasForm::TListaVendasForm(QWidget *mainWindow)
    : ListWindow(mainWindow, QStringLiteral("Relatório de Vendas")),
      m_sales(DM->createTableDataset(QStringLiteral("VENDAS"), this)),
      m_items(DM->createTableDataset(QStringLiteral("IVENDAS"), this))
{
    setObjectName(QStringLiteral("TListaVendasForm"));
    setResizable(false);

    m_byDay = new QCheckBox(QStringLiteral("por Data de Venda"));
    m_byDay->setAccessibleName(m_byDay->text());
    // Checked before the toggled connection below is made, so no signal fires here; the date edit
    // starts enabled, which already matches.
    m_byDay->setChecked(true);
    m_day = new QDateEdit(QDate::currentDate());
    m_day->setLocale(BrFormat::locale());
    m_day->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_day->setCalendarPopup(true);
    m_day->setAccessibleName(m_byDay->text());
    auto *dayColumn = new QVBoxLayout;
    dayColumn->addWidget(m_byDay);
    dayColumn->addWidget(m_day);
    dayColumn->addStretch();

    auto *searchCaption = new QLabel(QStringLiteral("Procurar venda"));
    m_search = new QLineEdit;
    m_search->setAccessibleName(searchCaption->text());
    searchCaption->setBuddy(m_search);
    m_search->setMinimumWidth(240);
    auto *searchColumn = new QVBoxLayout;
    searchColumn->addWidget(searchCaption);
    searchColumn->addWidget(m_search);
    searchColumn->addStretch();

    m_searchBy = new RadioGroup(QStringLiteral("Procurar por:"));
    m_searchBy->setItems({QStringLiteral("Cliente"), QStringLiteral("Vendedor")}, 2);
    // Index 0 is Cliente; currentFilter maps index 1 to the salesperson search and any other index
    // to the client search.
    m_searchBy->setItemIndex(0);

    auto *list = FormLayout::button(QStringLiteral("Listar"), this);
    auto *print = FormLayout::button(QStringLiteral("Imprimir"), this);
    auto *actions = new QVBoxLayout;
    actions->addWidget(list);
    actions->addWidget(print);
    actions->addStretch();

    auto *totalCaption = new QLabel(QStringLiteral("Valor Total"));
    m_total = new QLabel;
    m_total->setAccessibleName(totalCaption->text());
    m_total->setMinimumWidth(120);
    QFont totalFont = m_total->font();
    totalFont.setPointSize(12);
    totalFont.setBold(true);
    m_total->setFont(totalFont);
    QPalette totalPalette = m_total->palette();
    totalPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_total->setPalette(totalPalette);
    auto *totalColumn = new QVBoxLayout;
    totalColumn->addWidget(totalCaption);
    totalColumn->addWidget(m_total);
    totalColumn->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(dayColumn);
    top->addLayout(searchColumn);
    top->addWidget(m_searchBy);
    top->addLayout(actions);
    top->addStretch();
    top->addLayout(totalColumn);

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Vendas"));
    m_grid->setTextColour(DBGrid::TextColour::BlackOnSelected);
    m_grid->bind(m_sales, {{QStringLiteral("Cod. Venda"), kKeyColumn},
                           {QStringLiteral("Data da Venda"), QStringLiteral("DATAVENDA")},
                           {QStringLiteral("Nome do Cliente"), QStringLiteral("NOMECLI")},
                           {QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR")},
                           {QStringLiteral("Total da Venda"), QStringLiteral("TOTALVENDA")},
                           {QStringLiteral("Forma de Pagamento"), QStringLiteral("FORMAPAGTO")}});
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), kKeyColumn);
    // In the order the columns were bound, from 75 for Cod. Venda to 160 for Forma de Pagamento;
    // the loop's count of 6 must follow that list.
    const int widths[] = {75, 95, 230, 160, 105, 160};
    for (int c = 0; c < 6; ++c)
        m_grid->setColumnWidth(c, widths[c]);

    // Floats over the middle of the grid while shown.
    m_itemsPanel = new QFrame(this);
    m_itemsPanel->setFrameShape(QFrame::Panel);
    m_itemsPanel->setFrameShadow(QFrame::Raised);
    m_itemsPanel->setAutoFillBackground(true);
    m_itemsText = new QPlainTextEdit(m_itemsPanel);
    m_itemsText->setReadOnly(true);
    m_itemsText->setAccessibleName(QStringLiteral("Produtos desta venda"));
    m_itemsText->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *closePanel = FormLayout::button(QStringLiteral("Fechar"), m_itemsPanel);
    auto *panelLayout = new QVBoxLayout(m_itemsPanel);
    panelLayout->addWidget(m_itemsText);
    panelLayout->addWidget(closePanel, 0, Qt::AlignRight);
    m_itemsPanel->hide();

    auto *remove = FormLayout::button(QStringLiteral("Excluir Venda (Extornar)"), this);
    auto *items = FormLayout::button(QStringLiteral("Ver produtos desta venda"), this);
    auto *receipt = FormLayout::button(QStringLiteral("Imprimir Recibo"), this);
    auto *close = FormLayout::button(QStringLiteral("Fechar Janela [ESC]"), this);
    QHBoxLayout *bottom = FormLayout::buttonRow({remove, items, receipt}, {close});

    FormLayout::layOutList(this, top, m_grid, bottom);
    resize(880, 520);

    // Only the date box follows the check; currentFilter still reads its date, and the filter's
    // byDay flag decides whether it counts.
    connect(m_byDay, &QCheckBox::toggled, m_day, &QWidget::setEnabled);
    connect(list, &QPushButton::clicked, this, &TListaVendasForm::listar);
    connect(print, &QPushButton::clicked, this, &TListaVendasForm::imprimir);
    connect(remove, &QPushButton::clicked, this, &TListaVendasForm::excluirVenda);
    connect(items, &QPushButton::clicked, this, &TListaVendasForm::verProdutos);
    connect(receipt, &QPushButton::clicked, this, &TListaVendasForm::imprimirRecibo);
    connect(closePanel, &QPushButton::clicked, m_itemsPanel, &QWidget::hide);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *keys = new KeyMap(this);
    keys->press(KeyMap::Esc, close);

    // The list opens on today's sales of every client.
    listar();
}

// Read afresh on every call, so imprimir prints the boxes as they stand, which can differ from the
// listed rows if they were changed without Listar.
Sales::ListFilter TListaVendasForm::currentFilter() const
{
    Sales::ListFilter filter;
    filter.typed = m_search->text();
    filter.by = m_searchBy->itemIndex() == 1 ? Sales::SearchBy::Salesperson : Sales::SearchBy::Client;
    filter.byDay = m_byDay->isChecked();
    filter.day = m_day->date();
    return filter;
}

QString TListaVendasForm::totalText() const
{
    return m_total->text();
}

// The filter is taken once so the rows and the sum come from the same search; they are two
// queries, and if the rows query throws, the sum line is not reached and the label keeps its
// earlier text.
bool TListaVendasForm::listar()
{
    const Sales::ListFilter filter = currentFilter();
    return Messages::attempt(this, [&] {
        const Statement rows = filter.rows(DM->Database());
        m_sales->reopen(rows.sql, rows.params);
        m_total->setText(Sales::total(DM->Database(), filter).toString());
    });
}

void TListaVendasForm::imprimir()
{
    TRelVendasForm::of(*DM).imprimir(this, currentFilter());
}

// Checks run in order: no open dataset, no current row or a key not above 0 returns 0 without a
// message; a failed count query returns 0 after attempt's message; a count of 0 informs, relists
// and returns 0.
int TListaVendasForm::stillThere(const QString &goneMessage)
{
    if (!m_sales->isOpen() || m_sales->currentRow() < 0)
        return 0;
    const int key = selectedKey();
    if (key <= 0)
        return 0;
    bool there = false;
    if (!Messages::attempt(this, [&] {
            there =
                DM->Database().scalar(QStringLiteral("select count(*) from vendas where idvenda = ?"), {key}).toInt()
                > 0;
        }))
        return 0;
    if (!there) {
        Messages::inform(this, goneMessage);
        listar();
        return 0;
    }
    // Moves the dataset's cursor onto the sale by its key, so the caller acts on the row just
    // checked.
    m_sales->locate(kKeyColumn, key);
    return key;
}

void TListaVendasForm::verProdutos()
{
    const int key = stillThere(
        QStringLiteral("Não é possivel ver os produtos desta venda, a mesma já não se encontra mais no sistema."));
    if (key == 0)
        return;
    Messages::attempt(this, [&] {
        // Items point at their sale through idvendas, the same link the receipt and deleteSale
        // use.
        m_items->reopen(QStringLiteral("select * from ivendas where idvendas = ?"), {key});
        m_itemsText->setPlainText(Sales::itemsText(*m_items));
        placeItemsPanel();
        m_itemsPanel->show();
        m_itemsPanel->raise();
    });
}

void TListaVendasForm::imprimirRecibo()
{
    const int key = stillThere(
        QStringLiteral("Não é possivel imprimir o recibo desta venda, a mesma já não se encontra mais no sistema."));
    if (key > 0)
        SaleReceipt::preview(this, key);
}

void TListaVendasForm::excluirVenda()
{
    const int key = stillThere(QStringLiteral("Venda já foi excluído por outro terminal!"));
    if (key == 0)
        return;
    if (!Messages::confirm(this, QStringLiteral("Excluir Venda"),
                           QStringLiteral("Deseja excluir a venda selecionada?\nCom isso os produtos desta venda "
                                          "voltarão para o estoque.")))
        return;
    // Only overwritten when the deletion returns; a thrown error makes attempt fail and the list
    // is left as it was.
    Sales::Deletion done = Sales::Deletion::Deleted;
    // Taken before relisting, since the list is rebuilt and the deleted sale's index is where the
    // cursor should return.
    const int row = m_sales->currentRow();
    if (!Messages::attempt(this, [&] { done = Sales::deleteSale(DM->Database(), key); }))
        return;
    // Another workstation can delete the sale between stillThere and the row lock; the list is
    // refreshed either way.
    if (done == Sales::Deletion::Gone)
        Messages::inform(this, QStringLiteral("Venda já foi excluído por outro terminal!"));
    // The panel may be showing the deleted sale's items. If the old index lies past the shorter
    // list, moveTo fails and the cursor goes to the last row: with 5 rows, deleting index 4 leaves
    // 4, so moveTo(4) fails and moveTo(3) runs.
    m_itemsPanel->hide();
    // The list and its sum without the sale, standing where it stood.
    if (listar() && !m_sales->moveTo(row))
        m_sales->moveTo(m_sales->rowCount() - 1);
}

// Sizes the panel to at most 620 × 260, keeping 20 px at each side and 10 px above and below on a
// smaller grid, and centres it on the grid: a 500 × 200 grid gets a 460 × 180 panel.
void TListaVendasForm::placeItemsPanel()
{
    const QRect area = m_grid->geometry();
    const QSize size(qMin(area.width() - 40, 620), qMin(area.height() - 20, 260));
    m_itemsPanel->setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

void TListaVendasForm::resizeEvent(QResizeEvent *event)
{
    ListWindow::resizeEvent(event);
    // A hidden panel is placed when verProdutos next shows it.
    if (m_itemsPanel->isVisible())
        placeItemsPanel();
}
