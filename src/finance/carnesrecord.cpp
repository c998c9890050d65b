/*
 * Edits one carnê of DM->CarneQuery together with its instalments in DM->ParcelasQuery, which the
 * constructor registers as the editor's detail rows, keyed by IDCARNE. Instalments are appended by
 * the calculation, typed by hand or settled; the appends, edits and deletions are posted into
 * ParcelasQuery and go to the database only when gravar calls the editor's save. done cancels them
 * on any close. m_editingInstalment, set only through setInstalmentEditors, marks one instalment
 * row in append or edit. While it is set, the grids are disabled and the other instalment actions
 * do nothing. A window starts through beginForSale, for a new carnê, or through beginExisting, and
 * gravar switches a saved new carnê to beginExisting.
 */
#include "carnesrecord.h"

#include "brformat.h"
#include "carnecalculo.h"
#include "carnehandoff.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "editcolours.h"
#include "estoquedigitos.h"
#include "formlayout.h"
#include "impcarne.h"
#include "inputcheck.h"
#include "messages.h"
#include "recordconventions.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

// The new caption is used by the constructor and beginForSale, and the change caption by
// beginExisting; both also go into the RecordTexts handed to RecordWindow.
const QString TCadCarneForm::kNewCaption = QStringLiteral("Débito do Cliente [Carnê] - Cadastro");
const QString TCadCarneForm::kChangeCaption = QStringLiteral("Débito do Cliente [Carnê] - Alteração");

namespace {

// One parameter, the carnê key; rows come in due-date order, with equal dates kept in IDPARCELA
// order. beginForSale passes 0, a key showExisting never opens, to start with no rows.
const QString kInstalmentsOfCarne = QStringLiteral("select * from parcelas where idcarne=? order by vencto, idparcela");
const QString kSaveFirst = QStringLiteral("Grave o carnê antes de imprimir.");

// The pickers start on today and are not bound to any field. Their dates reach the dataset only
// when calcular or gravarParcela writes them.
QDateEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *box = new QDateEdit(QDate::currentDate(), parent);
    box->setLocale(BrFormat::locale());
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setCalendarPopup(true);
    box->setAccessibleName(name);
    return box;
}

// The box is bound to one column of the carnê row and made non-editable. The disabled text colour
// is forced to black so the value stays readable.
DBEdit *readOnlyBox(const QString &caption, const QString &column)
{
    DBEdit *box = FormLayout::edit(caption, DM->CarneQuery, column);
    EditColours::setEditable(box, false);
    // The sale's data is there to be read, not only to be seen as fixed.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
    box->setPalette(palette);
    return box;
}

// Both instalment grids share this column order; the widths in makeInstalmentGrid follow it.
QList<GridColumn> instalmentColumns()
{
    return {{QStringLiteral("Situação"), QStringLiteral("SITUACAO")},
            {QStringLiteral("Nº da Parcela"), QStringLiteral("NPARCELA")},
            {QStringLiteral("Vencimento"), QStringLiteral("VENCTO")},
            {QStringLiteral("Valor da Parcela"), QStringLiteral("VALORPARCELA")},
            {QStringLiteral("Data do Pagamento"), QStringLiteral("DATAPAGTO")}};
}

// Both grids bind the same DM->ParcelasQuery, so the "Geral" and "Quitar Parcelas" tabs list the
// same rows. Each row's colour comes from its own SITUACAO through rowColour.
DBGrid *makeInstalmentGrid(const QString &name, QWidget *parent)
{
    auto *grid = new DBGrid(parent);
    grid->setAccessibleName(name);
    grid->bind(DM->ParcelasQuery, instalmentColumns());
    const int widths[] = {70, 100, 90, 110, 110};
    for (int c = 0; c < 5; ++c)
        grid->horizontalHeader()->resizeSection(c, widths[c]);
    grid->setRowColour([grid](int row) {
        return TCadCarneForm::rowColour(grid->datasetModel()->value(row, QStringLiteral("SITUACAO")).toString());
    });
    grid->setMinimumHeight(150);
    return grid;
}

Money moneyOf(Dataset *dataset, const QString &column)
{
    // The field is read as a double and turned into Money before any comparison or calculation.
    return Money::fromDouble(dataset->field(column).asFloat());
}

} // namespace

RecordTexts carneRecordTexts()
{
    RecordTexts t;
    // Newest first: a carnê just saved is found on the first row.
    t.wholeTable = QStringLiteral("select * from carnes order by idcarne desc");
    t.keyColumn = QStringLiteral("IDCARNE");
    // AuxQuery10 is also the query beginForSale uses to allocate the next carnê number.
    t.scratch = DM->AuxQuery10;
    t.newCaption = TCadCarneForm::kNewCaption;
    t.changeCaption = TCadCarneForm::kChangeCaption;
    t.goneOnEdit = QStringLiteral("Não é possivel visualizar o carnê, o mesmo já não se encontra mais no sistema.");
    t.goneOnDelete = QStringLiteral("Carnê já foi excluído por outro terminal!");
    t.deleteTitle = QStringLiteral("Excluir Carnê");
    t.deleteQuestion = [](Dataset &) { return QStringLiteral("Deseja excluir o carnê selecionado ?"); };
    return t;
}

// An open instalment is drawn red and a paid one green; any other SITUACAO text, including free
// text, keeps the grid's default colour.
std::optional<QColor> TCadCarneForm::rowColour(const QString &state)
{
    if (state == Carnes::kInstalmentOpen)
        return QColor(255, 0, 0);
    if (state == Carnes::kInstalmentPaid)
        return QColor(0, 128, 0);
    return std::nullopt;
}

TCadCarneForm::TCadCarneForm(QWidget *parent) : RecordWindow(DM->CarneQuery, carneRecordTexts(), parent)
{
    setWindowTitle(kNewCaption);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    // The detail registration ties ParcelasQuery to the carnê: the link column is IDCARNE, the
    // rows are loaded with kInstalmentsOfCarne, and IDPARCELA is their key.
    editor().addDetail(
        {DM->ParcelasQuery, QStringLiteral("IDCARNE"), kInstalmentsOfCarne, QStringLiteral("IDPARCELA")});
    using FormLayout::button;
    using FormLayout::captioned;

    // ---- "Geral" ----
    DBEdit *number = readOnlyBox(QStringLiteral("Nº do Carnê"), QStringLiteral("IDCARNE"));
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    QPalette maroon = number->palette();
    // All three colour groups are set, so the Disabled text black that readOnlyBox set is replaced
    // and the number shows maroon in every state.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        maroon.setColor(group, QPalette::Text, QColor(128, 0, 0));
    number->setPalette(maroon);
    DBEdit *client = readOnlyBox(QStringLiteral("Nome do Cliente"), QStringLiteral("NOMECLIENTE"));
    DBEdit *sale = readOnlyBox(QStringLiteral("Cod. Venda"), QStringLiteral("IDVENDA"));
    DBEdit *saleDate = readOnlyBox(QStringLiteral("Data da Venda"), QStringLiteral("DATAVENDA"));
    DBEdit *saleTotal = readOnlyBox(QStringLiteral("Valor Total da Venda"), QStringLiteral("VALORVENDA"));
    m_entry = FormLayout::edit(QStringLiteral("Valor de Entrada"), DM->CarneQuery, QStringLiteral("VALORENTRADA"));
    EditColours::setEditable(m_entry, true);
    // The down payment takes digits and the comma given here, the decimal separator of the
    // Brazilian amounts.
    DigitsOnly::install(m_entry, QStringLiteral(","));

    auto *carneBoxes = new QGridLayout;
    carneBoxes->addWidget(captioned(QStringLiteral("Nº do Carnê"), number), 0, 0);
    carneBoxes->addWidget(captioned(QStringLiteral("Nome do Cliente"), client), 0, 1, 1, 3);
    carneBoxes->addWidget(captioned(QStringLiteral("Cod. Venda"), sale), 1, 0);
    carneBoxes->addWidget(captioned(QStringLiteral("Data da Venda"), saleDate), 1, 1);
    carneBoxes->addWidget(captioned(QStringLiteral("Valor Total da Venda"), saleTotal), 1, 2);
    carneBoxes->addWidget(captioned(QStringLiteral("Valor de Entrada"), m_entry), 1, 3);

    // Automatic instalments.
    m_rate = new QLineEdit(this);
    // At most four digits; calcular still parses the text with Carnes::interestRate and refuses
    // anything that is not an integer.
    m_rate->setMaxLength(4);
    DigitsOnly::install(m_rate);
    EditColours::setEditable(m_rate, true);
    m_count = new QComboBox(this);
    // The count box is editable but NoInsert keeps typed text out of the list. calcular accepts
    // only what Carnes::instalmentCount parses, up to kMostInstalments.
    m_count->setEditable(true);
    m_count->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 12; ++i)
        m_count->addItem(QString::number(i));
    m_count->setCurrentIndex(0);
    m_firstDue = dateBox(QStringLiteral("1º Vencimento"), this);
    QPushButton *calculate = button(QStringLiteral("Calcular"), this);
    auto *automatic = new QGroupBox(QStringLiteral("Adicionar Parcelas Automaticamente"), this);
    auto *automaticRow = new QHBoxLayout(automatic);
    automaticRow->addWidget(captioned(QStringLiteral("Juros %"), m_rate));
    automaticRow->addWidget(captioned(QStringLiteral("Nº de Parcelas"), m_count));
    automaticRow->addWidget(captioned(QStringLiteral("1º Vencimento"), m_firstDue));
    automaticRow->addWidget(calculate, 0, Qt::AlignBottom);
    automaticRow->addStretch(1);

    // Instalments by hand.
    QPushButton *add = button(QStringLiteral("Adicionar Parcela"), this);
    QPushButton *change = button(QStringLiteral("Editar Parcela"), this);
    QPushButton *remove = button(QStringLiteral("Excluir Parcela"), this);
    m_label = new DBComboBox(this);
    m_label->bind(DM->ParcelasQuery, QStringLiteral("NPARCELA"));
    // The label takes free text besides the offered labels. gravarParcela checks its length
    // against the size of the NPARCELA field.
    m_label->setFreeText(true);
    m_label->setItems(Carnes::offeredLabels());
    m_due = dateBox(QStringLiteral("Vencimento"), this);
    m_amount = new DBEdit(this);
    m_amount->bind(DM->ParcelasQuery, QStringLiteral("VALORPARCELA"));
    DigitsOnly::install(m_amount, QStringLiteral(","));
    m_saveInstalment = new QPushButton(this);
    m_saveInstalment->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_cancelInstalment = new QPushButton(this);
    m_cancelInstalment->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The two small buttons never become the dialog's default button when focused, so Enter while
    // typing an instalment does not press them.
    for (QPushButton *small : {m_saveInstalment, m_cancelInstalment}) {
        small->setAutoDefault(false);
        small->setFixedSize(26, 24);
    }
    m_saveInstalment->setToolTip(QStringLiteral("Gravar alteração da Parcela"));
    m_saveInstalment->setAccessibleName(m_saveInstalment->toolTip());
    m_cancelInstalment->setToolTip(QStringLiteral("Cancelar alteração da Parcela"));
    m_cancelInstalment->setAccessibleName(m_cancelInstalment->toolTip());
    m_grid = makeInstalmentGrid(QStringLiteral("Parcelas"), this);

    auto *manual = new QGroupBox(QStringLiteral("Adicionar Parcelas Manualmente"), this);
    auto *manualLayout = new QVBoxLayout(manual);
    QHBoxLayout *manualButtons = FormLayout::buttonRow({add, change, remove}, {});
    auto *editors = new QHBoxLayout;
    editors->addWidget(captioned(QStringLiteral("Nº da Parcela"), m_label));
    editors->addWidget(captioned(QStringLiteral("Vencimento"), m_due));
    editors->addWidget(captioned(QStringLiteral("Valor desta Parcela"), m_amount));
    editors->addWidget(m_saveInstalment, 0, Qt::AlignBottom);
    editors->addWidget(m_cancelInstalment, 0, Qt::AlignBottom);
    editors->addStretch(1);
    manualLayout->addLayout(manualButtons);
    manualLayout->addLayout(editors);
    manualLayout->addWidget(m_grid);

    auto *state = m_state = new DBComboBox(this);
    state->bind(DM->CarneQuery, QStringLiteral("SITUACAO"));
    state->setFreeText(true);
    // The carnê's situation also accepts free text; gravar checks it against the SITUACAO field
    // size before saving.
    state->setItems({Carnes::kCarneOpen, Carnes::kCarneClosed});
    EditColours::setEditable(state, true);
    auto *stateRow = new QHBoxLayout;
    stateRow->addWidget(captioned(QStringLiteral("Situação do Carnê"), state));
    stateRow->addStretch(1);

    auto *general = new QWidget(this);
    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->addLayout(carneBoxes);
    generalLayout->addWidget(automatic);
    generalLayout->addWidget(manual, 1);
    generalLayout->addLayout(stateRow);

    // ---- "Anotações" ----
    auto *notesPage = new QWidget(this);
    auto *notesLayout = new QVBoxLayout(notesPage);
    auto *notesCaption = new QLabel(QStringLiteral("Aqui todas as anotações sobre este carnê."), notesPage);
    m_notes = new DBMemo(notesPage);
    m_notes->bind(DM->CarneQuery, QStringLiteral("ANOTA"));
    m_notes->setAccessibleName(QStringLiteral("Anotações"));
    notesCaption->setBuddy(m_notes);
    EditColours::setEditable(m_notes, true);
    notesLayout->addWidget(notesCaption);
    notesLayout->addWidget(m_notes, 1);

    // ---- "Quitar Parcelas" ----
    auto *settlePage = new QWidget(this);
    auto *settleLayout = new QVBoxLayout(settlePage);
    m_settleGrid = makeInstalmentGrid(QStringLiteral("Parcelas a Quitar"), settlePage);
    QPushButton *settle = button(QStringLiteral("Quitar Parcela"), settlePage);
    settleLayout->addWidget(m_settleGrid, 1);
    auto *settleRow = new QHBoxLayout;
    settleRow->addStretch(1);
    settleRow->addWidget(settle);
    settleLayout->addLayout(settleRow);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(general, QStringLiteral("Geral"));
    m_tabs->addTab(notesPage, QStringLiteral("Anotações"));
    m_tabs->addTab(settlePage, QStringLiteral("Quitar Parcelas"));

    // ---- bottom bar ----
    QPushButton *save = button(QStringLiteral("Gravar"), this);
    QPushButton *cancel = button(QStringLiteral("Cancelar e Fechar Janela"), this);
    QPushButton *print = button(QStringLiteral("Imprimir Carnê"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(save);
    bottom->addWidget(cancel);
    bottom->addStretch(1);
    bottom->addWidget(print);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    // The window takes the fixed size of its layout, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    general->setMinimumWidth(600);

    // The window starts with no instalment being typed: editors read-only, save and cancel
    // disabled, grids enabled.
    setInstalmentEditors(false);

    connect(calculate, &QPushButton::clicked, this, &TCadCarneForm::calcular);
    connect(add, &QPushButton::clicked, this, &TCadCarneForm::adicionarParcela);
    connect(change, &QPushButton::clicked, this, &TCadCarneForm::editarParcela);
    connect(remove, &QPushButton::clicked, this, &TCadCarneForm::excluirParcela);
    connect(m_saveInstalment, &QPushButton::clicked, this, &TCadCarneForm::gravarParcela);
    connect(m_cancelInstalment, &QPushButton::clicked, this, &TCadCarneForm::cancelarParcela);
    connect(settle, &QPushButton::clicked, this, &TCadCarneForm::quitarParcela);
    connect(save, &QPushButton::clicked, this, &TCadCarneForm::gravar);
    connect(cancel, &QPushButton::clicked, this, &TCadCarneForm::cancel);
    connect(print, &QPushButton::clicked, this, &TCadCarneForm::imprimirCarne);
}

Dataset *TCadCarneForm::instalments() const
{
    return DM->ParcelasQuery;
}

// This is the one place the typing state changes. The flag, the editors' colours, the two small
// buttons and both grids are switched together so they always agree.
void TCadCarneForm::setInstalmentEditors(bool editing)
{
    m_editingInstalment = editing;
    EditColours::setEditable({m_label, m_due, m_amount}, editing);
    m_saveInstalment->setEnabled(editing);
    m_cancelInstalment->setEnabled(editing);
    // The instalment being typed stays the current one until it is saved or dropped.
    m_grid->setEnabled(!editing);
    m_settleGrid->setEnabled(!editing);
}

bool TCadCarneForm::beginForSale(const SaleForCarne &sale)
{
    // The whole preparation runs inside one attempt. A database failure shows its message and
    // leaves the carnê row to be cancelled below.
    Dataset *carne = dataset();
    const bool begun = Messages::attempt(this, [&] {
        // A new carnê has no instalments yet.
        instalments()->reopen(kInstalmentsOfCarne, {0});
        editor().beginNew(false);
        // The number shown until the save, which allocates it again.
        carne->field(QStringLiteral("IDCARNE"))
            .setInteger(Records::allocateKey(*DM->AuxQuery10, QStringLiteral("carnes"), QStringLiteral("idcarne")));
        carne->field(QStringLiteral("IDVENDA")).setInteger(sale.saleKey);
        carne->field(QStringLiteral("NOMECLIENTE")).setString(sale.clientName);
        carne->field(QStringLiteral("VALORVENDA")).setFloat(sale.saleTotal.toDouble());
        // DATAVENDA is written as text in the Brazilian date format, not as a date value.
        carne->field(QStringLiteral("DATAVENDA")).setString(BrFormat::date(sale.saleDate));
        carne->field(QStringLiteral("VALORENTRADA")).setFloat(0);
        carne->field(QStringLiteral("SITUACAO")).setString(Carnes::kCarneOpen);
    });
    // If anything failed, the half-begun new record is cancelled so the carnê row is not left in
    // insert.
    if (!begun) {
        editor().cancel();
        return false;
    }
    setWindowTitle(kNewCaption);
    // A new carnê offers an interest of "0". beginExisting clears the field, so calcular on an
    // existing carnê first asks for the interest.
    m_rate->setText(QStringLiteral("0"));
    return true;
}

bool TCadCarneForm::beginExisting(int key, const QString &goneMessage)
{
    bool found = false;
    // found is false when the key no longer exists; the details are shown only for a carnê that
    // was found.
    if (!Messages::attempt(this, [&] {
            found = editor().beginChange(key);
            if (found)
                editor().showDetails();
        }))
        return false;
    if (!found) {
        // The message goes to the opener when there is one, since this window is not visible yet.
        Messages::inform(parentWidget() ? parentWidget() : this, goneMessage);
        return false;
    }
    setWindowTitle(kChangeCaption);
    m_rate->clear();
    return true;
}

// A key of zero or less means nothing chosen, and no window is built. The unique_ptr deletes the
// window on every path, after the modal run or after a refusal.
bool TCadCarneForm::showExisting(QWidget *opener, int key, const QString &goneMessage)
{
    if (key <= 0)
        return false;
    auto window = std::make_unique<TCadCarneForm>(opener);
    if (!window->beginExisting(key, goneMessage))
        return false;
    Messages::execModal(window.get());
    return true;
}

QString TCadCarneForm::entryProblem() const
{
    // holdsTypedText decides whether the typed down payment can be stored; calcular and gravar
    // both refuse when it cannot.
    if (!m_entry->holdsTypedText())
        return QStringLiteral("Valor de Entrada inválido!");
    return {};
}

// The checks run in order and the first failure is the only message shown. For example, a blank
// interest is reported even when instalments already exist.
void TCadCarneForm::calcular()
{
    if (m_rate->text().trimmed().isEmpty()) {
        Messages::inform(this, QStringLiteral("Campo JUROS não pode estar em branco!"));
        return;
    }
    // Calculated instalments never mix with present ones; the user must delete those first.
    if (!instalments()->isEmpty()) {
        Messages::inform(this,
                         QStringLiteral("Para calcular as parcelas, exclua as que já estão adicionadas no carnê."));
        return;
    }
    const std::optional<int> count = Carnes::instalmentCount(m_count->currentText());
    if (!count) {
        Messages::inform(
            this, QStringLiteral("Nº de Parcelas deve ser um número inteiro de 1 a %1!").arg(Carnes::kMostInstalments));
        return;
    }
    const std::optional<int> rate = Carnes::interestRate(m_rate->text());
    if (!rate) {
        Messages::inform(this, QStringLiteral("Campo JUROS deve ser um número inteiro!"));
        return;
    }
    if (const QString problem = entryProblem(); !problem.isEmpty()) {
        Messages::inform(this, problem);
        return;
    }
    Dataset *carne = dataset();
    const Money sale = moneyOf(carne, QStringLiteral("VALORVENDA"));
    const Money entry = moneyOf(carne, QStringLiteral("VALORENTRADA"));
    // The down payment may equal the sale total; only an amount above it is refused.
    if (entry > sale) {
        Messages::inform(this, QStringLiteral("O Valor de Entrada não pode ser maior que o Valor Total da Venda!"));
        return;
    }
    const Carnes::Calculation calculation = Carnes::calculate(sale, entry, *rate, *count, m_firstDue->date());
    // The user sees the calculated instalments before anything is written; answering no leaves the
    // dataset untouched.
    if (!Messages::confirm(this, QStringLiteral("Calculo de Parcelas"), Carnes::calculationQuestion(calculation)))
        return;

    Messages::attempt(this, [&] {
        Dataset *rows = instalments();
        const int key = carne->field(QStringLiteral("IDCARNE")).asInteger();
        // Each calculated instalment is appended and posted on its own as an open, unpaid row of
        // this carnê. Like manual rows, it reaches the database only with gravar.
        for (const Carnes::Instalment &instalment : calculation.instalments) {
            rows->append();
            rows->field(QStringLiteral("IDCARNE")).setInteger(key);
            rows->field(QStringLiteral("NPARCELA")).setString(instalment.label);
            rows->field(QStringLiteral("VENCTO")).setDateTime(instalment.due.startOfDay());
            rows->field(QStringLiteral("VALORPARCELA")).setFloat(instalment.amount.toDouble());
            rows->field(QStringLiteral("DATAPAGTO")).clear();
            rows->field(QStringLiteral("SITUACAO")).setString(Carnes::kInstalmentOpen);
            rows->post();
        }
        // The first row becomes current, and the carnê is put in edit if needed so ANOTA can be
        // written. The calculation note replaces any notes typed before.
        rows->first();
        if (!carne->isEditing())
            carne->edit();
        carne->field(QStringLiteral("ANOTA"))
            .setString(Carnes::calculationNote(sale, entry, calculation, m_rate->text().trimmed()));
    });
}

// The new row is appended first so the bound label and amount editors fill it. DATAPAGTO is
// cleared so a new instalment starts unpaid.
void TCadCarneForm::adicionarParcela()
{
    if (m_editingInstalment)
        return;
    if (!Messages::attempt(this, [&] {
            instalments()->append();
            instalments()->field(QStringLiteral("DATAPAGTO")).clear();
        }))
        return;
    setInstalmentEditors(true);
    m_label->setFocus();
}

// Nothing happens while another instalment is being typed or when there is no current row.
void TCadCarneForm::editarParcela()
{
    Dataset *rows = instalments();
    if (m_editingInstalment || rows->isEmpty() || rows->currentRow() < 0)
        return;
    if (!Messages::attempt(this, [&] { rows->edit(); }))
        return;
    // The due picker is not bound, so the row's VENCTO is copied into it by hand. An empty date
    // leaves the picker on its previous date.
    const QDateTime due = rows->field(QStringLiteral("VENCTO")).asDateTime();
    if (due.isValid())
        m_due->setDate(due.date());
    setInstalmentEditors(true);
    m_label->setFocus();
}

// This returns true when no instalment is being typed, so gravar can call it unconditionally
// through its guard. Its checks come before any write, so a refused row stays in edit for
// correction.
bool TCadCarneForm::gravarParcela()
{
    if (!m_editingInstalment)
        return true;
    if (!m_amount->holdsTypedText()) {
        Messages::inform(this, QStringLiteral("Valor desta Parcela inválido!"));
        return false;
    }
    const QString labelProblem = InputCheck::textProblem(QStringLiteral("Nº da Parcela"), m_label->currentText(),
                                                         instalments()->field(QStringLiteral("NPARCELA")).size());
    if (!labelProblem.isEmpty()) {
        Messages::inform(this, labelProblem);
        return false;
    }
    Dataset *rows = instalments();
    const bool written = Messages::attempt(this, [&] {
        // Only the picked due date, the carnê's key and the open situation are written here; the
        // label and the amount are already in the row through their bound editors.
        rows->field(QStringLiteral("IDCARNE")).setInteger(dataset()->field(QStringLiteral("IDCARNE")).asInteger());
        rows->field(QStringLiteral("VENCTO")).setDateTime(m_due->date().startOfDay());
        rows->field(QStringLiteral("SITUACAO")).setString(Carnes::kInstalmentOpen);
        rows->post();
    });
    if (!written)
        return false;
    setInstalmentEditors(false);
    return true;
}

void TCadCarneForm::cancelarParcela()
{
    if (!m_editingInstalment)
        return;
    // Cancelling drops the appended row or undoes the edit of the current one, and the grids are
    // enabled again.
    instalments()->cancel();
    setInstalmentEditors(false);
}

void TCadCarneForm::excluirParcela()
{
    Dataset *rows = instalments();
    if (m_editingInstalment || rows->isEmpty() || rows->currentRow() < 0)
        return;
    if (!Messages::confirm(this, QStringLiteral("Excluir Parcela"),
                           QStringLiteral("Deseja excluir a parcela selecionada ?")))
        return;
    // The deletion waits in ParcelasQuery with the other instalment changes and is lost if the
    // window closes without "Gravar".
    Messages::attempt(this, [&] { rows->deleteRecord(); });
}

// This settles the current ParcelasQuery row, the one selected in the grids, dating the payment
// today. The guards are the same as for editing and deleting.
void TCadCarneForm::quitarParcela()
{
    Dataset *rows = instalments();
    if (m_editingInstalment || rows->isEmpty() || rows->currentRow() < 0)
        return;
    const QDate today = QDate::currentDate();
    if (!Messages::confirm(this, QStringLiteral("Quitar Parcela"), Carnes::settleQuestion(today)))
        return;
    Messages::attempt(this, [&] {
        rows->edit();
        rows->field(QStringLiteral("SITUACAO")).setString(Carnes::kInstalmentPaid);
        rows->field(QStringLiteral("DATAPAGTO")).setDateTime(today.startOfDay());
        rows->post();
    });
}

// The checks run in order: the typed instalment, the down payment, the notes and the situation,
// then every control through allStorable. The first problem stops the save before anything is
// written.
bool TCadCarneForm::gravar()
{
    // An instalment being typed goes with the carnê.
    if (m_editingInstalment && !gravarParcela())
        return false;
    if (const QString problem = entryProblem(); !problem.isEmpty()) {
        Messages::inform(this, problem);
        return false;
    }
    // What cannot be stored as typed is named, on whichever tab it is.
    Dataset *carne = dataset();
    for (const QString &problem : {InputCheck::textProblem(QStringLiteral("Anotações"), m_notes->toPlainText(),
                                                           carne->field(QStringLiteral("ANOTA")).size()),
                                   InputCheck::textProblem(QStringLiteral("Situação do Carnê"), m_state->currentText(),
                                                           carne->field(QStringLiteral("SITUACAO")).size())})
        if (!problem.isEmpty()) {
            Messages::inform(this, problem);
            return false;
        }
    if (!InputCheck::allStorable(this))
        return false;
    // editor().save() writes the carnê and its pending instalment changes in one call.
    if (!Messages::attempt(this, [&] { editor().save(); }))
        return false;
    Messages::inform(this, QStringLiteral("Carnê salvo com sucesso!"));
    // From now on the window changes the carnê it saved, under the same number.
    const int key = editor().currentKey();
    beginExisting(key, carneRecordTexts().goneOnEdit);
    return true;
}

// Changes count as pending while an instalment is being typed or ParcelasQuery still holds unsaved
// updates; imprimirCarne refuses in either case.
bool TCadCarneForm::hasInstalmentChanges() const
{
    return m_editingInstalment || instalments()->hasPendingUpdates();
}

void TCadCarneForm::imprimirCarne()
{
    // The booklet prints what the database holds: a carnê is printed once saved.
    if (editor().isNew() || hasInstalmentChanges()) {
        Messages::inform(this, kSaveFirst);
        return;
    }
    // The carnê is printed by its key, so only the saved rows appear on it.
    TImpCarneForm::of(*DM).imprimir(this, editor().currentKey());
}

void TCadCarneForm::done(int result)
{
    // Whatever closes the window, the instalment changes not saved go with
    // the carnê's.
    Dataset *rows = instalments();
    if (rows->isEditing())
        rows->cancel();
    rows->cancelUpdates();
    setInstalmentEditors(false);
    RecordWindow::done(result);
}

namespace CarneHandOff {

// The window lives only for this call. If beginForSale fails, its message has been shown and no
// window appears.
void registerForSale(QWidget *parent, const SaleForCarne &sale)
{
    auto window = std::make_unique<TCadCarneForm>(parent);
    if (!window->beginForSale(sale))
        return;
    Messages::execModal(window.get());
}

} // namespace CarneHandOff
