/*
 * Builds the accounts payable list: a status group, a due-date range, filter, print and legend
 * buttons and a total above a grid bound to DM->ContasPagQuery. The controls are read into a
 * Payables::Filter. filtrarECalcular reopens the query with that filter and shows the database's
 * sum, and imprimirTabela prints the same filter. Add, change and delete run through m_actions,
 * whose edit window records in m_savedKey the key of an account it saved. filterKeeping then uses
 * that key either to keep the rows already read, dropping the account if the filter no longer
 * lists it, or to filter again and stand on the account.
 */
#include "contaslista.h"

#include "brformat.h"
#include "contasrecord.h"
#include "contastextos.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "formlayout.h"
#include "keymap.h"
#include "listfilters.h"
#include "messages.h"
#include "money.h"
#include "relcont.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kOpenColour(255, 0, 0); // clRed
const QColor kPaidColour(0, 128, 0); // clGreen

} // namespace

TFinForm::TFinForm(QWidget *mainWindow)
    : ListWindow(mainWindow, PayableTexts::kListCaption),
      m_actions(
          this, DM->ContasPagQuery, PayableTexts::recordTexts(), [this] { return selectedKey(); },
          [this](QWidget *opener) {
              // Each add or edit window, when accepted, copies the key of the query's current row
              // into m_savedKey, which cadastrarConta and alterarConta read after m_actions
              // returns.
              auto *window = new TCadFinForm(opener);
              // The account a save leaves current is the one to stand on afterwards.
              connect(window, &QDialog::accepted, this,
                      [this] { m_savedKey = DM->ContasPagQuery->field(PayableTexts::kKeyColumn).asInteger(); });
              return window;
          })
{
    setObjectName(QStringLiteral("TFinForm"));
    setResizable(false);

    m_status = new RadioGroup(QStringLiteral("Filtro"));
    // These titles differ from the stored "em Aberto"; only the item index counts, turned into
    // Payables::Status in currentFilter, so the order must stay Todas, EmAberta, Quitada.
    m_status->setItems({QStringLiteral("Todas"), QStringLiteral("em Aberta"), QStringLiteral("Quitada")});

    m_byDueDate = new QCheckBox(QStringLiteral("por vencimento"));
    m_byDueDate->setAccessibleName(m_byDueDate->text());
    m_first = ListFilters::datePicker(m_byDueDate->text(), this);
    m_last = ListFilters::datePicker(QStringLiteral("à"), this);
    auto *to = new QLabel(QStringLiteral("à"));
    to->setBuddy(m_last);
    // The range starts disabled and follows the check box; the dates are read into the filter
    // either way but used only when byDueDate is set.
    m_first->setEnabled(false);
    m_last->setEnabled(false);
    auto *range = new QHBoxLayout;
    range->addWidget(m_first);
    range->addWidget(to);
    range->addWidget(m_last);

    auto *filter = FormLayout::button(QStringLiteral("Filtrar e Calcular"), this);
    auto *print = FormLayout::button(QStringLiteral("Imprimir Tabela"), this);
    auto *legend = new QToolButton(this);
    legend->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    legend->setToolTip(PayableTexts::kLegendTitle);
    legend->setAccessibleName(PayableTexts::kLegendTitle);
    auto *actions = new QHBoxLayout;
    actions->addWidget(filter);
    actions->addWidget(print);
    actions->addWidget(legend);

    auto *dueColumn = new QVBoxLayout;
    dueColumn->addWidget(m_byDueDate);
    dueColumn->addLayout(range);
    dueColumn->addLayout(actions);

    m_total = new TotalDisplay(this);

    auto *top = new QHBoxLayout;
    top->addWidget(m_status);
    top->addLayout(dueColumn);
    top->addStretch();
    top->addWidget(m_total);

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Contas a Pagar"));
    m_grid->bind(DM->ContasPagQuery, {{QStringLiteral("Nome da Conta"), QStringLiteral("NOMECONTA")},
                                      {QStringLiteral("Numero do Documento"), QStringLiteral("NDOC")},
                                      {QStringLiteral("Valor"), QStringLiteral("VALOR")},
                                      {QStringLiteral("Data do Documento"), QStringLiteral("DATADOC")},
                                      {QStringLiteral("Data de Vencimento"), QStringLiteral("DATAVENCTO")},
                                      {QStringLiteral("Data do Pagamento"), QStringLiteral("DATAPAGTO")},
                                      {QStringLiteral("Situação"), QStringLiteral("SITUACAO")}});
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), PayableTexts::kKeyColumn);
    // Every title readable; the account's name wider.
    m_grid->setColumnWidth(0, 200);
    for (int c = 1; c < m_grid->model()->columnCount(); ++c) {
        const QString title = m_grid->model()->headerData(c, Qt::Horizontal).toString();
        m_grid->setColumnWidth(c, qMax(90, m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 16));
    }
    // The colour tells the status only: an overdue open account is red like any other.
    m_grid->setRowColour([this](int row) -> std::optional<QColor> {
        // Compared with the stored texts, so an account with an empty or other SITUACAO keeps the
        // grid's own colour.
        const QString status = m_grid->datasetModel()->value(row, QStringLiteral("SITUACAO")).toString();
        if (status == Payables::kOpen)
            return kOpenColour;
        if (status == Payables::kPaid)
            return kPaidColour;
        return std::nullopt;
    });

    auto *add = FormLayout::button(QStringLiteral("Cadastrar Conta"), this);
    auto *change = FormLayout::button(QStringLiteral("Alterar Conta"), this);
    auto *remove = FormLayout::button(QStringLiteral("Excluir Conta"), this);
    auto *close = FormLayout::button(QStringLiteral("Fechar Janela"), this);
    QHBoxLayout *bottom = FormLayout::buttonRow({add, change, remove}, {close});
    QLabel *statusLine = FormLayout::keyHelpLine(
        QStringLiteral("F1 - Cadastrar Conta | F2 - Editar Conta | F3 - Excluir Conta | ESC - Fechar Janela"), this);

    FormLayout::layOutList(this, top, m_grid, bottom, statusLine);
    resize(920, 540);

    connect(m_byDueDate, &QCheckBox::toggled, m_first, &QWidget::setEnabled);
    connect(m_byDueDate, &QCheckBox::toggled, m_last, &QWidget::setEnabled);
    connect(filter, &QPushButton::clicked, this, &TFinForm::filtrarECalcular);
    connect(print, &QPushButton::clicked, this, &TFinForm::imprimirTabela);
    connect(legend, &QToolButton::clicked, this, &TFinForm::mostrarLegendas);
    connect(add, &QPushButton::clicked, this, &TFinForm::cadastrarConta);
    connect(change, &QPushButton::clicked, this, &TFinForm::alterarConta);
    connect(remove, &QPushButton::clicked, this, &TFinForm::excluirConta);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *keys = new KeyMap(this);
    keys->press(KeyMap::F1, add);
    keys->press(KeyMap::F2, change);
    keys->press(KeyMap::F3, remove);
    keys->press(KeyMap::Esc, close);

    // The list opens on the open accounts.
    m_status->setItemIndex(int(Payables::Status::EmAberta));
    // The first query runs here: index 1 gives " where situacao = ?" bound to "em Aberto", with no
    // dates.
    filtrarECalcular();
}

Payables::Filter TFinForm::currentFilter() const
{
    Payables::Filter filter;
    // qMax turns a group with no item chosen (-1) into Todas.
    filter.status = Payables::Status(qMax(0, m_status->itemIndex()));
    filter.byDueDate = m_byDueDate->isChecked();
    filter.first = m_first->date();
    filter.last = m_last->date();
    return filter;
}

QString TFinForm::totalText() const
{
    return m_total->text();
}

bool TFinForm::filtrarECalcular()
{
    const Payables::Filter filter = currentFilter();
    // Returns what Messages::attempt returns; imprimirTabela prints only when this is true.
    return Messages::attempt(this, [&] {
        DM->ContasPagQuery->reopen(filter.listStatement(), filter.params());
        // The total comes from Payables::total over the same filter, turned into Money for its
        // text.
        m_total->setText(Money::fromDouble(Payables::total(DM->Database(), filter)).toString());
    });
}

void TFinForm::imprimirTabela()
{
    // The report prints the accounts the list shows, so both come from the
    // filter as it is now.
    if (filtrarECalcular())
        TRelContForm::of(*DM).imprimir(this, currentFilter());
}

void TFinForm::mostrarLegendas()
{
    Messages::warn(this, PayableTexts::kLegend, PayableTexts::kLegendTitle);
}

int TFinForm::currentKey() const
{
    // 0 means no account: the query is closed or has no current row.
    Dataset *accounts = DM->ContasPagQuery;
    if (!accounts->isOpen() || accounts->currentRow() < 0)
        return 0;
    return accounts->field(PayableTexts::kKeyColumn).asInteger();
}

bool TFinForm::isListed(const Payables::Filter &filter, int key) const
{
    const QString where = filter.where();
    // The key is added to the filter's own condition: em Aberta without dates gives "... where
    // situacao = ? and idconta = ?", bound to "em Aberto" and the key; Todas without dates gives "
    // where idconta = ?" alone.
    const QString sql = QStringLiteral("select count(*) from contaspagar")
                        + (where.isEmpty() ? QStringLiteral(" where ") : where + QStringLiteral(" and "))
                        + QStringLiteral("idconta = ?");
    // The key is appended after the filter's values, matching the order of the '?' in the text.
    return DM->Database().scalar(sql, filter.params() << key).toInt() > 0;
}

void TFinForm::filterKeeping(int key)
{
    // A bill just saved is the current row, as the save read it back: the
    // list keeps the rows it shows, with the bill where the filter still
    // lists it, and counts its total again. Filtering again would read the
    // list up to the bill: to its end for a new one.
    if (key > 0 && key == m_savedKey && currentKey() == key) {
        Messages::attempt(this, [&] {
            const Payables::Filter filter = currentFilter();
            // An account edited out of the filter, such as an open one marked Quitado while "em
            // Aberta" is chosen, is dropped from the rows already read instead of reading them all
            // again.
            if (!isListed(filter, key))
                DM->ContasPagQuery->forgetCurrentRow();
            m_total->setText(Money::fromDouble(Payables::total(DM->Database(), filter)).toString());
        });
        return;
    }
    // Every other case filters again from the start; a key of 0 or less leaves the list wherever
    // that new filter put it.
    filtrarECalcular();
    if (key <= 0)
        return;
    // Looked up first, so an account the filter leaves out does not make
    // the list read every row looking for it.
    Messages::attempt(this, [&] {
        if (isListed(currentFilter(), key))
            DM->ContasPagQuery->locate(PayableTexts::kKeyColumn, key);
    });
}

void TFinForm::cadastrarConta()
{
    // Cleared first, so a key left by an earlier save is not taken for this one; a cancelled
    // window leaves it at 0.
    m_savedKey = 0;
    const int before = selectedKey();
    m_actions.addRecord();
    // A cancelled add falls back to the account selected before: that key does not match
    // m_savedKey (0), so the list is filtered again and placed back on it if the filter still
    // lists it.
    filterKeeping(m_savedKey > 0 ? m_savedKey : before);
}

void TFinForm::alterarConta()
{
    if (currentKey() == 0)
        return;
    m_savedKey = 0;
    // Taken before the edit so that a cancelled edit returns to the same account.
    const int key = selectedKey();
    m_actions.editRecord();
    filterKeeping(m_savedKey > 0 ? m_savedKey : key);
}

void TFinForm::excluirConta()
{
    if (currentKey() == 0)
        return;
    // The key of the account being deleted: once it is gone a new filter no longer lists it, so
    // locate is skipped; if the delete was declined the list stands on it again.
    const int key = selectedKey();
    m_actions.deleteRecord();
    filterKeeping(key);
}
