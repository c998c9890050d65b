/*
 * Builds the cheque list window: two radio groups, a due-date range and a total above a grid bound
 * to DM->ChequesQuery. filter() reads the controls into a Cheques::Filter. filterAndSum reopens
 * the shared query with that filter's statement and bound values, then asks the database for the
 * sum over the same rows. Adding, editing and deleting go through m_actions, which opens a
 * TCadChequeForm on the key the grid has selected. Rows are coloured by their QUITADO through
 * rowColour, and the window opens already filtered on the uncleared cheques.
 */
#include "chequeslista.h"

#include "brformat.h"
#include "chequesrecord.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "firebird.h"
#include "formlayout.h"
#include "keymap.h"
#include "listfilters.h"
#include "messages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Items of the two radio groups, in the order the filter's enums count them.
const QStringList kStates{QStringLiteral("Todos"), QStringLiteral("Não Quitados"), QStringLiteral("Quitados")};
const QStringList kKinds{QStringLiteral("Todos"), QStringLiteral("Cheques Emitidos"),
                         QStringLiteral("Cheques Recebidos")};

} // namespace

// m_actions gets the list's selected key through a callback and builds a TCadChequeForm over the
// given opener for each add or edit; chequeRecordTexts supplies its statements, captions and
// messages.
TChequesForm::TChequesForm(QWidget *mainWindow)
    : ListWindow(mainWindow, QStringLiteral("Financeiro - Controle de Cheques")),
      m_actions(
          this, DM->ChequesQuery, chequeRecordTexts(), [this] { return selectedKey(); },
          [](QWidget *opener) { return new TCadChequeForm(opener); })
{
    m_state = new RadioGroup(QStringLiteral("Filtro [Situação]"), this);
    m_state->setItems(kStates);
    m_kind = new RadioGroup(QStringLiteral("Filtro [Tipo]"), this);
    m_kind->setItems(kKinds);

    m_byDueDate = new QCheckBox(QStringLiteral("por vencimento"), this);
    m_byDueDate->setAccessibleName(m_byDueDate->text());
    m_from = ListFilters::datePicker(QStringLiteral("Vencimento inicial"), this);
    m_to = ListFilters::datePicker(QStringLiteral("Vencimento final"), this);
    // The range starts disabled and follows the check box through the two toggled connections
    // below; filter() reads the dates either way, and the filter uses them only when byDueDate is
    // set.
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    auto *between = new QLabel(QStringLiteral("à"), this);
    between->setBuddy(m_to);

    QPushButton *filterButton = FormLayout::button(QStringLiteral("Filtrar e Calcular"), this);
    auto *legend = new QPushButton(this);
    legend->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    legend->setAccessibleName(QStringLiteral("Legendas"));
    legend->setToolTip(QStringLiteral("Legendas"));
    legend->setAutoDefault(false);
    legend->setFixedSize(26, 24);

    m_total = new TotalDisplay(this);
    // Shows 0,00 until the first filterAndSum replaces it at the end of the constructor.
    m_total->setText(Cheques::totalText(0));

    auto *dates = new QHBoxLayout;
    dates->addWidget(m_from);
    dates->addWidget(between);
    dates->addWidget(m_to);
    auto *dateColumn = new QVBoxLayout;
    dateColumn->addWidget(m_byDueDate);
    dateColumn->addLayout(dates);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterButton);
    filterRow->addWidget(legend);
    filterRow->addStretch(1);
    dateColumn->addLayout(filterRow);
    auto *top = new QHBoxLayout;
    top->addWidget(m_state);
    top->addWidget(m_kind);
    top->addLayout(dateColumn);
    top->addStretch(1);
    top->addWidget(m_total);

    const QList<GridColumn> columns{
        {QStringLiteral("Tipo"), QStringLiteral("TIPO")},
        {QStringLiteral("Banco"), QStringLiteral("BANCO")},
        {QStringLiteral("Número do Cheque"), QStringLiteral("NCHEQUE")},
        {QStringLiteral("Vencimento"), QStringLiteral("DATA")},
        {QStringLiteral("Valor"), QStringLiteral("VALOR")},
        {QStringLiteral("Nome do Cliente"), QStringLiteral("NOMECLIENTE")},
        {QStringLiteral("Anotações Gerais"), QStringLiteral("ANOTA")},
    };
    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Cheques"));
    m_grid->bind(DM->ChequesQuery, columns);
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), QStringLiteral("IDCHEQUE"));
    // One width per column above, in the same order; the loop indexes this array by column number,
    // so it must keep as many entries as there are columns.
    const int widths[] = {40, 120, 120, 80, 90, 220, 260};
    for (int c = 0; c < columns.size(); ++c)
        m_grid->horizontalHeader()->resizeSection(c, widths[c]);
    // The colour callback keeps its own copy of the grid pointer and reads QUITADO of the row
    // being painted from the grid's model, so each row is coloured by its own stored mark, not by
    // the current row's.
    DBGrid *rows = m_grid;
    m_grid->setRowColour(
        [rows](int row) { return rowColour(rows->datasetModel()->value(row, QStringLiteral("QUITADO")).toString()); });

    QPushButton *addButton = FormLayout::button(QStringLiteral("Cadastrar Cheque"), this);
    QPushButton *editButton = FormLayout::button(QStringLiteral("Editar Cheque"), this);
    QPushButton *deleteButton = FormLayout::button(QStringLiteral("Excluir Cheque"), this);
    QPushButton *closeButton = FormLayout::button(QStringLiteral("Fechar Janela"), this);
    QHBoxLayout *buttonBar = FormLayout::buttonRow({addButton, editButton, deleteButton}, {closeButton});
    QLabel *statusLine = FormLayout::keyHelpLine(
        QStringLiteral("F1 - Cadastrar Cheque | F2 - Editar Cheque | F3 - Excluir Cheque | ESC - Fechar Janela"), this);

    FormLayout::layOutList(this, top, m_grid, buttonBar, statusLine);
    resize(980, 560);
    setResizable(false);

    connect(m_byDueDate, &QCheckBox::toggled, m_from, &QWidget::setEnabled);
    connect(m_byDueDate, &QCheckBox::toggled, m_to, &QWidget::setEnabled);
    connect(filterButton, &QPushButton::clicked, this, &TChequesForm::filterAndSum);
    connect(legend, &QPushButton::clicked, this, &TChequesForm::showLegend);
    connect(addButton, &QPushButton::clicked, this, &TChequesForm::addCheque);
    connect(editButton, &QPushButton::clicked, this, &TChequesForm::editCheque);
    connect(deleteButton, &QPushButton::clicked, this, &TChequesForm::deleteCheque);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *keys = new KeyMap(this);
    keys->pressListButtons(addButton, editButton, deleteButton, closeButton);

    // The list opens on the cheques not yet cleared, of both kinds.
    m_state->setItemIndex(int(Cheques::Filter::State::NotCleared));
    m_kind->setItemIndex(int(Cheques::Filter::Kind::All));
    // The first query runs at once: state NotCleared (1) and kind All (0) give " where quitado =
    // ?" bound to "nao", with no date condition because the box starts unchecked.
    filterAndSum();
}

// "nao" gives red and "sim" green; an empty or any other QUITADO returns nothing and leaves the
// grid's own text colour, which is how a cheque saved without a cleared choice appears.
std::optional<QColor> TChequesForm::rowColour(const QString &cleared)
{
    if (cleared == Cheques::kNotCleared)
        return QColor(255, 0, 0);
    if (cleared == Cheques::kCleared)
        return QColor(0, 128, 0);
    return std::nullopt;
}

Cheques::Filter TChequesForm::filter() const
{
    Cheques::Filter f;
    // qMax turns a group with no item chosen (-1) into 0, which is All; otherwise the index maps
    // straight to the enum, so "Quitados" at index 2 gives State::Cleared.
    f.state = Cheques::Filter::State(qMax(0, m_state->itemIndex()));
    f.kind = Cheques::Filter::Kind(qMax(0, m_kind->itemIndex()));
    f.byDueDate = m_byDueDate->isChecked();
    f.from = m_from->date();
    f.to = m_to->date();
    return f;
}

QString TChequesForm::totalShown() const
{
    return m_total->text();
}

void TChequesForm::filterAndSum()
{
    const Cheques::Filter f = filter();
    // The list and the total share one Messages::attempt, and the total is set only after the
    // reopen has returned.
    Messages::attempt(this, [&] {
        // Rows arrive as the grid shows them; the sum comes from the database
        // over the same rows, however many there are.
        DM->ChequesQuery->reopen(f.listStatement(), f.params());
        m_total->setText(Cheques::totalText(Cheques::sum(DM->ChequesQuery->connection(), f)));
    });
}

void TChequesForm::showLegend()
{
    Messages::warn(this, QStringLiteral("Vermelho - Cheque não quitado.\nVerde - Cheque já quitado."),
                   QStringLiteral("Legendas - Controle de Cheques"));
}

// 0 stands for no cheque: the query is closed or has no current row.
int TChequesForm::currentKey() const
{
    Dataset *cheques = DM->ChequesQuery;
    if (!cheques->isOpen() || cheques->currentRow() < 0)
        return 0;
    return cheques->field(QStringLiteral("IDCHEQUE")).asInteger();
}

void TChequesForm::addCheque()
{
    // The list is not filtered again: it shows every cheque, on the new one.
    m_actions.addRecord();
}

void TChequesForm::editCheque()
{
    m_actions.editRecord();
}

void TChequesForm::deleteCheque()
{
    // Without a current cheque nothing is asked and the list is not filtered again.
    if (currentKey() == 0)
        return;
    m_actions.deleteRecord();
    // Deleted, kept or already gone: the list shows the filter's cheques again.
    filterAndSum();
}
