/*
 * Implements the per-client order editor. The current row of ClientesQuery is shown at the top,
 * that client's orders from OrdensQuery fill a grid, and two groups of bound boxes show the
 * current order. The window moves between Browse, Insert and Edit; setEntry makes either the grid
 * and action buttons live, or the data boxes and Gravar/Cancelar. cadastrarOS and editarOS begin
 * an entry through m_editor. gravar writes the client key, the computed total and the voltage and
 * warranty flags, saves, then reloads the client's orders at the saved key; cancelar and closing
 * drop the entry. OrdensQuery is shared with other windows, so noOtherEntry refuses to start while
 * that dataset is being edited from elsewhere. showOrder loads a client and its orders, then opens
 * a new editor.
 */
#include "ordemservform.h"

#include "clientespicker.h"
#include "clientesrecord.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "editcolours.h"
#include "firebird.h"
#include "formlayout.h"
#include "inputcheck.h"
#include "keymap.h"
#include "messages.h"
#include "orderhandoffs.h"
#include "orderprinting.h"
#include "recordconventions.h"
#include "recordeditor.h"
#include "serviceorder.h"
#include "statusviews.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The key column used by the grid, both record editors and every locate.
const QString kIdOrdem = QStringLiteral("IDORDEM");
// Every reload lists just one client's orders, bound to the client key; showOrder uses the same
// statement.
const QString kClientOrders = QStringLiteral("select * from ordemserv where idcliente = ?");

const QString kSelectClient = QStringLiteral("Selecione um Cliente!");
const QString kNoOrder = QStringLiteral("O Cliente não possui nenhuma OS cadastrada!");
const QString kGoneOnEdit = QStringLiteral("Não é possivel editar a OS. A mesma já não se encontra mais no sistema!");
const QString kGoneOnDelete = QStringLiteral("A OS já foi excluida por outro terminal!");
const QString kNoDescription = QStringLiteral("Descrição do Produto não pode estar em branco!");
const QString kClientGone =
    QStringLiteral("O cliente desta OS não se encontra mais no sistema. A OS será mostrada sem cliente.");
const QString kOtherEditorInEntry = QStringLiteral(
    "Há uma OS sendo cadastrada ou editada em outra janela de Ordem de Serviço. Grave ou cancele aquela OS primeiro.");

QColor colour(int r, int g, int b)
{
    return QColor(r, g, b);
}

void setCaptionColour(QWidget *captionedBox, const QColor &colour)
{
    // Only the first QLabel that findChild returns under the captioned box is recoloured; a box
    // with no label is left as it is.
    if (auto *label = captionedBox->findChild<QLabel *>()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
}

QToolButton *hintButton(const QString &hint, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    return b;
}

} // namespace

TOrdemservForm::TOrdemservForm(QWidget *parent)
    : ListWindow(parent, QStringLiteral("Ordem de Serviço")),
      m_clients(DM->ClientesQuery),
      m_orders(DM->OrdensQuery),
      // The editor reloads the client's orders itself after a save.
      m_editor(*m_orders, RecordRules{QString(), kIdOrdem, DM->AuxQuery2, {}, {}})
{
    setResizable(false);
    auto *layout = new QVBoxLayout(this);
    buildClientArea(layout);

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Ordens de Serviço do Cliente"));
    m_grid->bind(m_orders, {{QStringLiteral("Data de Cadastro"), QStringLiteral("DATACAD")},
                            {QStringLiteral("Número SO"), QStringLiteral("NORDEM")},
                            {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")},
                            {QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE")}});
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), kIdOrdem);
    StatusViews::colourRowsByStatus(m_grid);
    m_grid->horizontalHeader()->resizeSection(0, 120);
    m_grid->horizontalHeader()->resizeSection(2, 260);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setFixedHeight(150);

    m_add = FormLayout::button(QStringLiteral("Cadastrar OS"), this);
    m_edit = FormLayout::button(QStringLiteral("Editar OS"), this);
    m_delete = FormLayout::button(QStringLiteral("Excluir OS"), this);
    m_print = FormLayout::button(QStringLiteral("Imprimir OS"), this);
    m_schedule = FormLayout::button(QStringLiteral("Agendar OS"), this);
    m_email = FormLayout::button(QStringLiteral("Enviar por E-mail"), this);
    auto *actions = new QVBoxLayout;
    for (QPushButton *b : {m_add, m_edit, m_delete, m_print, m_schedule, m_email})
        actions->addWidget(b);
    actions->addStretch(1);
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid, 1);
    gridRow->addLayout(actions);
    layout->addLayout(gridRow);

    auto *groups = new QHBoxLayout;
    groups->addWidget(m_intake = buildIntake(), 1);
    groups->addWidget(m_closing = buildClosing(), 1);
    layout->addLayout(groups);

    m_save = FormLayout::button(QStringLiteral("Gravar [F5]"), this);
    m_cancel = FormLayout::button(QStringLiteral("Cancelar [F6]"), this);
    layout->addLayout(FormLayout::buttonRow({}, {m_save, m_cancel}));
    layout->addWidget(FormLayout::keyHelpLine(
        QStringLiteral("F1 - Cadastrar OS | F2 - Editar OS | F3 - Excluir OS | F4 - Imprimir OS | ESC - Fechar Janela"),
        this));
    // SetFixedSize makes the window take the layout's size, which matches setResizable(false).
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_add, &QPushButton::clicked, this, &TOrdemservForm::cadastrarOS);
    connect(m_edit, &QPushButton::clicked, this, &TOrdemservForm::editarOS);
    connect(m_delete, &QPushButton::clicked, this, &TOrdemservForm::excluirOS);
    connect(m_print, &QPushButton::clicked, this, &TOrdemservForm::imprimirOS);
    connect(m_schedule, &QPushButton::clicked, this, &TOrdemservForm::agendarOS);
    connect(m_email, &QPushButton::clicked, this, &TOrdemservForm::enviarPorEmail);
    connect(m_save, &QPushButton::clicked, this, &TOrdemservForm::gravar);
    connect(m_cancel, &QPushButton::clicked, this, &TOrdemservForm::cancelar);
    connect(m_chooseClient, &QPushButton::clicked, this, &TOrdemservForm::chooseClient);
    connect(m_addClient, &QPushButton::clicked, this, &TOrdemservForm::addClient);
    connect(m_cheque, &QToolButton::clicked, this, &TOrdemservForm::cadastrarCheque);
    // The voltage and warranty controls are not bound to the dataset, so they are refreshed here
    // each time the grid shows a selected row.
    connect(m_grid, &DBGrid::selectedRowShown, this, &TOrdemservForm::mirrorSelectedOrder);

    // F1 to F4 act while their buttons do: an order in entry is finished first.
    auto *keys = new KeyMap(this);
    keys->pressWhileEnabled(KeyMap::F1, m_add, m_add);
    keys->pressWhileEnabled(KeyMap::F2, m_edit, m_edit);
    keys->pressWhileEnabled(KeyMap::F3, m_delete, m_delete);
    keys->pressWhileEnabled(KeyMap::F4, m_print, m_print);
    keys->pressWhileEnabled(KeyMap::F5, m_save, m_save);
    // F6 is gated on m_save rather than m_cancel. setEntry enables both together, so the key acts
    // exactly while Cancelar does.
    keys->pressWhileEnabled(KeyMap::F6, m_cancel, m_save);
    keys->run(KeyMap::Esc, [this] { close(); });

    setEntry(Mode::Browse);
    // When OrdensQuery already stands on a row, as it does after showOrder, its flags are copied
    // into the controls at once.
    if (m_grid->selectedRow() >= 0)
        mirrorSelectedOrder(m_grid->selectedRow());
}

TOrdemservForm::~TOrdemservForm()
{
    // Destroyed with its owner without being closed: its pending order goes too.
    if (m_mode != Mode::Browse && DM)
        DM->OrdensQuery->cancel();
}

void TOrdemservForm::buildClientArea(QVBoxLayout *layout)
{
    auto *code = FormLayout::edit(QStringLiteral("Código"), m_clients, QStringLiteral("IDCLIENTE"));
    // The code box is given the non-editable colouring in every mode, and the name box is
    // read-only.
    EditColours::setEditable(code, false);
    code->setFixedWidth(80);
    // The client is shown here, never changed: its own window edits it.
    auto *name = FormLayout::edit(QStringLiteral("Nome do Cliente"), m_clients, QStringLiteral("NOME"));
    name->setReadOnly(true);
    m_chooseClient = FormLayout::button(QStringLiteral("..."), this);
    m_chooseClient->setToolTip(QStringLiteral("Selecionar Cliente"));
    m_chooseClient->setFixedWidth(32);
    m_addClient = new QPushButton(this);
    m_addClient->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_addClient->setToolTip(QStringLiteral("Adicionar Cliente"));
    m_addClient->setAccessibleName(QStringLiteral("Adicionar Cliente"));
    m_addClient->setAutoDefault(false);

    auto *row = new QHBoxLayout;
    row->addWidget(FormLayout::captioned(QStringLiteral("Código"), code));
    row->addWidget(FormLayout::captioned(QStringLiteral("Nome do Cliente"), name), 1);
    row->addWidget(m_chooseClient, 0, Qt::AlignBottom);
    row->addWidget(m_addClient, 0, Qt::AlignBottom);
    layout->addLayout(row);
}

QGroupBox *TOrdemservForm::buildIntake()
{
    auto *group = new QGroupBox(QStringLiteral("Dados de Entrada"), this);
    auto *grid = new QGridLayout(group);
    // The lambda records each box in m_dataBoxes so setEntry switches it. The number box is built
    // outside it and stays non-editable in every mode.
    auto edit = [&](const char *caption, const char *column) {
        DBEdit *box = FormLayout::edit(QString::fromUtf8(caption), m_orders, QLatin1String(column));
        m_dataBoxes << box;
        return box;
    };
    DBEdit *number = FormLayout::edit(QStringLiteral("Número da OS"), m_orders, QStringLiteral("NORDEM"));
    EditColours::setEditable(number, false);
    m_description = edit("Descrição do Produto", "DESCRICAO");
    DBEdit *requester = edit("Solicitante", "SOLICITANTE");
    DBEdit *intake = edit("Data - Hora de Cadastro", "DATACAD");
    DBEdit *delivery = edit(" Data - Hora para Entrega", "DATAENTREGA");
    DBEdit *invoice = edit("Nº da Nota Fiscal", "NFISCAL");
    DBEdit *invoiceDate = edit("Data de Emissão", "DATAEMI");
    // These checkboxes are not bound. mirrorSelectedOrder fills them from VOLTS110/VOLTS220, and
    // gravar writes them back.
    m_volts110 = new QCheckBox(QStringLiteral("110 Volts"), group);
    m_volts110->setAccessibleName(m_volts110->text());
    m_volts220 = new QCheckBox(QStringLiteral("220 Volts"), group);
    m_volts220->setAccessibleName(m_volts220->text());
    auto *complaint = new DBMemo(group);
    complaint->bind(m_orders, QStringLiteral("ANOTA"));
    complaint->setFixedHeight(70);
    m_dataBoxes << complaint;
    auto *status = new DBComboBox(group);
    status->bind(m_orders, QStringLiteral("SITUACAO"));
    status->setItems(ServiceOrder::kStatuses);
    // Only the listed statuses can be chosen; nothing typed outside them is accepted.
    status->setFreeText(false);
    StatusViews::colourStatusList(status);
    m_dataBoxes << status;

    grid->addWidget(FormLayout::captioned(QStringLiteral("Número da OS"), number), 0, 0);
    grid->addWidget(FormLayout::captioned(m_description->accessibleName(), m_description), 0, 1, 1, 2);
    grid->addWidget(FormLayout::captioned(requester->accessibleName(), requester), 1, 0, 1, 3);
    grid->addWidget(FormLayout::captioned(intake->accessibleName(), intake), 2, 0, 1, 2);
    grid->addWidget(FormLayout::captioned(delivery->accessibleName(), delivery), 2, 2);
    grid->addWidget(FormLayout::captioned(invoice->accessibleName(), invoice), 3, 0);
    grid->addWidget(FormLayout::captioned(invoiceDate->accessibleName(), invoiceDate), 3, 1);
    auto *volts = new QVBoxLayout;
    volts->addWidget(m_volts110);
    volts->addWidget(m_volts220);
    grid->addLayout(volts, 3, 2);
    grid->addWidget(FormLayout::captioned(QStringLiteral("Defeito Reclamado / Anotações Gerais"), complaint), 4, 0, 1,
                    3);
    grid->addWidget(FormLayout::captioned(QStringLiteral("Situação"), status), 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    return group;
}

QGroupBox *TOrdemservForm::buildClosing()
{
    auto *group = new QGroupBox(QStringLiteral("Dados do Fechamento"), this);
    auto *grid = new QGridLayout(group);
    auto *repair = new DBMemo(group);
    repair->bind(m_orders, QStringLiteral("REPARO"));
    repair->setFixedHeight(70);
    DBEdit *technician = FormLayout::edit(QStringLiteral("Técnico Responsável"), m_orders, QStringLiteral("TECNICO"));
    m_dataBoxes << repair << technician;

    auto *values = new QGroupBox(QStringLiteral("Valores"), group);
    auto *valuesGrid = new QGridLayout(values);
    struct Amount {
        const char *caption;
        const char *column;
        int row, col;
    };
    // row and col place each box in the Valores grid; the order of the table is the order the
    // boxes are created.
    const Amount amounts[] = {{"Mão de Obra", "VALORSERV", 0, 0},
                              {"Peças", "VALORPECAS", 0, 1},
                              {"Deslocamento", "VALORDESLOC", 0, 2},
                              {"Desconto", "DESCONTO", 1, 0},
                              {"Valor Total", "VALORTOT", 1, 1}};
    for (const Amount &a : amounts) {
        const QString caption = QString::fromUtf8(a.caption);
        DBEdit *box = FormLayout::edit(caption, m_orders, QLatin1String(a.column));
        m_dataBoxes << box;
        QWidget *captioned = FormLayout::captioned(caption, box);
        valuesGrid->addWidget(captioned, a.row, a.col);
        if (caption == QLatin1String("Desconto"))
            setCaptionColour(captioned, colour(0, 128, 0));
        // m_total is set only by the "Valor Total" entry of the table, and the filter installed
        // below depends on that entry being present.
        if (caption == QLatin1String("Valor Total")) {
            setCaptionColour(captioned, colour(255, 0, 0));
            m_total = box;
        }
    }
    m_total->installEventFilter(this);
    DBEdit *payment = FormLayout::edit(QStringLiteral("Forma de Pagamento"), m_orders, QStringLiteral("FORMAPAGTO"));
    m_dataBoxes << payment;
    m_cheque = hintButton(QStringLiteral("Cadastrar Cheque"), QStyle::SP_FileIcon, values);
    auto *paymentRow = new QHBoxLayout;
    paymentRow->addWidget(FormLayout::captioned(payment->accessibleName(), payment), 1);
    paymentRow->addWidget(m_cheque, 0, Qt::AlignBottom);
    valuesGrid->addLayout(paymentRow, 1, 2);

    m_warranty = new QRadioButton(QStringLiteral("Garantia"), group);
    m_warranty->setAccessibleName(m_warranty->text());
    m_noWarranty = new QRadioButton(QStringLiteral("Fora de Garantia"), group);
    m_noWarranty->setAccessibleName(m_noWarranty->text());
    auto *warrantyChoice = new QButtonGroup(group);
    warrantyChoice->addButton(m_warranty);
    warrantyChoice->addButton(m_noWarranty);
    m_warrantyTerms = new DBMemo(group);
    m_warrantyTerms->bind(m_orders, QStringLiteral("GARANTIA"));
    m_warrantyTerms->setAccessibleName(QStringLiteral("Termos da Garantia"));
    m_warrantyTerms->setFixedHeight(50);
    // Toggling the warranty radio rechecks whether the terms may be typed.
    connect(m_warranty, &QRadioButton::toggled, this, &TOrdemservForm::showWarrantyChoice);

    grid->addWidget(FormLayout::captioned(QStringLiteral("Reparos / Manutenção"), repair), 0, 0, 1, 2);
    grid->addWidget(FormLayout::captioned(technician->accessibleName(), technician), 1, 0, 1, 2);
    grid->addWidget(values, 2, 0, 1, 2);
    grid->addWidget(m_warranty, 3, 0);
    grid->addWidget(m_noWarranty, 3, 1);
    grid->addWidget(m_warrantyTerms, 4, 0, 1, 2);
    return group;
}

// ---- states ------------------------------------------------------------------

void TOrdemservForm::setEntry(Mode mode)
{
    // m_mode is set before the controls change because showWarrantyChoice reads it.
    m_mode = mode;
    const bool entry = mode != Mode::Browse;
    m_intake->setEnabled(entry);
    m_closing->setEnabled(entry);
    for (QWidget *box : std::as_const(m_dataBoxes))
        EditColours::setEditable(box, entry);
    m_volts110->setEnabled(entry);
    m_volts220->setEnabled(entry);
    m_warranty->setEnabled(entry);
    m_noWarranty->setEnabled(entry);
    m_cheque->setEnabled(entry);
    showWarrantyChoice();
    // The grid is disabled during entry so the current row cannot move away from the order being
    // entered.
    m_grid->setEnabled(!entry);
    // m_email is not in this list, so "Enviar por E-mail" stays enabled during entry.
    for (QPushButton *b : {m_add, m_edit, m_delete, m_print, m_schedule})
        b->setEnabled(!entry);
    m_save->setEnabled(entry);
    m_cancel->setEnabled(entry);
    // Choosing or adding a client reloads the orders: it waits until the
    // order in entry is saved or cancelled.
    m_chooseClient->setEnabled(!entry);
    m_addClient->setEnabled(!entry);
}

// The warranty terms are typed only under warranty; out of it they are kept as they are.
void TOrdemservForm::showWarrantyChoice()
{
    EditColours::setEditable(m_warrantyTerms, m_mode != Mode::Browse && m_warranty->isChecked());
}

void TOrdemservForm::mirrorSelectedOrder(int row)
{
    // During entry the controls keep what the user set. A negative row means no selection.
    if (m_mode != Mode::Browse || row < 0)
        return;
    const DatasetModel *model = m_grid->datasetModel();
    // flagValue gives an empty optional for an unreadable flag, and the checkbox then keeps its
    // current state.
    if (const auto ticked = ServiceOrder::flagValue(model->value(row, QStringLiteral("VOLTS110"))))
        m_volts110->setChecked(*ticked);
    if (const auto ticked = ServiceOrder::flagValue(model->value(row, QStringLiteral("VOLTS220"))))
        m_volts220->setChecked(*ticked);
    if (const auto under = ServiceOrder::flagValue(model->value(row, QStringLiteral("GARANTIAITEM"))))
        (*under ? m_warranty : m_noWarranty)->setChecked(true);
}

// ---- checks ------------------------------------------------------------------

int TOrdemservForm::clientKey() const
{
    // Gives 0 when ClientesQuery has no row; a reload then binds 0 as the client key.
    return m_clients->currentRow() >= 0 ? m_clients->field(QStringLiteral("IDCLIENTE")).asInteger() : 0;
}

int TOrdemservForm::currentOrderKey() const
{
    return m_orders->currentRow() >= 0 ? m_orders->field(kIdOrdem).asInteger() : 0;
}

bool TOrdemservForm::clientChosen()
{
    // A client row whose NOME is empty counts as no client.
    if (m_clients->currentRow() >= 0 && !m_clients->field(QStringLiteral("NOME")).asString().isEmpty())
        return true;
    Messages::inform(this, kSelectClient);
    return false;
}

bool TOrdemservForm::noOtherEntry()
{
    // The orders are shared: another editor's pending order is its own to save or cancel.
    if (m_mode != Mode::Browse || !m_orders->isEditing())
        return true;
    // Reached only in Browse while OrdensQuery is being edited, which means another window has an
    // order pending.
    Messages::inform(this, kOtherEditorInEntry);
    return false;
}

bool TOrdemservForm::orderChosen()
{
    if (!noOtherEntry())
        return false;
    // A key of 0 means OrdensQuery stands on no row: the client has no orders.
    if (currentOrderKey() != 0)
        return true;
    Messages::inform(this, kNoOrder);
    return false;
}

void TOrdemservForm::reloadCurrentClientOrders()
{
    // Reopening replaces every listed row, so any row position held before this call is lost.
    m_orders->reopen(kClientOrders, {clientKey()});
}

bool TOrdemservForm::reloadClientOrdersAt(int orderKey)
{
    reloadCurrentClientOrders();
    // A false result means the order the grid listed has been deleted by another workstation
    // since.
    return m_orders->locate(kIdOrdem, orderKey);
}

// ---- actions -----------------------------------------------------------------

void TOrdemservForm::cadastrarOS()
{
    if (!clientChosen() || !noOtherEntry())
        return;
    const bool begun = Messages::attempt(this, [this] {
        // The orders may never have been loaded for this client; they are loaded first so beginNew
        // has an open dataset to append to.
        if (!m_orders->isOpen())
            reloadCurrentClientOrders();
        m_editor.beginNew();
    });
    if (!begun)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // DESCONTO starts at 0, so typedTotal counts no discount until one is typed.
    m_orders->field(QStringLiteral("DESCONTO")).setFloat(0);
    // DATACAD is stored as text: day/month/year, then " - ", then hours:minutes.
    m_orders->field(QStringLiteral("DATACAD"))
        .setString(now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                   + now.toString(QStringLiteral("hh:mm")));
    // The requester defaults to the client's name and can be changed during entry.
    m_orders->field(QStringLiteral("SOLICITANTE")).setValue(m_clients->field(QStringLiteral("NOME")).value());
    setEntry(Mode::Insert);
    m_noWarranty->setChecked(true);
    m_volts110->setChecked(false);
    m_volts220->setChecked(false);
    // If Garantia was already unchecked, checking Fora de Garantia fires no toggled signal on
    // m_warranty, so the terms' state is set explicitly here.
    showWarrantyChoice();
    m_description->setFocus();
}

void TOrdemservForm::editarOS()
{
    if (!clientChosen() || !orderChosen())
        return;
    // The key is read before the reload because reopen replaces the rows the selection refers to.
    const int key = selectedKey();
    try {
        // Reloading and locating makes the edit start on the stored row, and an order deleted
        // elsewhere is reported instead of edited.
        if (!reloadClientOrdersAt(key)) {
            Messages::inform(this, kGoneOnEdit);
            return;
        }
        m_editor.beginChangeOfCurrent();
    } catch (const fb::Error &e) {
        Messages::error(this, e);
        return;
    }
    // The voltage boxes and the warranty choice keep what they mirror of this order.
    mirrorSelectedOrder(m_orders->currentRow());
    setEntry(Mode::Edit);
    m_description->setFocus();
}

void TOrdemservForm::excluirOS()
{
    if (!clientChosen() || !orderChosen())
        return;
    const int key = selectedKey();
    // The reload, the confirmation and the removal share one attempt. A decline or a missing order
    // only returns from the lambda.
    Messages::attempt(this, [&] {
        if (!reloadClientOrdersAt(key)) {
            Messages::inform(this, kGoneOnDelete);
            return;
        }
        const QString number = m_orders->field(QStringLiteral("NORDEM")).asString();
        if (!Messages::confirm(this, QStringLiteral("Excluir OS"),
                               QStringLiteral("Deseja excluir a OS [ ") + number + QStringLiteral(" ] ?")))
            return;
        // A temporary RecordEditor built with the same rules as m_editor removes the current row.
        RecordEditor(*m_orders, RecordRules{QString(), kIdOrdem, DM->AuxQuery2, {}, {}}).removeCurrent();
    });
}

void TOrdemservForm::imprimirOS()
{
    if (!clientChosen() || !orderChosen())
        return;
    OrderPrinting::preview(this, clientKey(), currentOrderKey());
}

void TOrdemservForm::agendarOS()
{
    if (!clientChosen() || !orderChosen())
        return;
    OrderHandOffs::scheduleOrder(this);
}

void TOrdemservForm::enviarPorEmail()
{
    if (!clientChosen() || !orderChosen())
        return;
    // The path of the first page image written is what the e-mail hand-off receives.
    const QString firstPage = OrderPrinting::writePageImages(this, clientKey(), currentOrderKey());
    OrderHandOffs::emailOrder(this, firstPage);
}

Money TOrdemservForm::typedTotal() const
{
    // Each amount read rounded to four decimals; an empty one is zero.
    auto amount = [this](const char *column) {
        return Money::fromDouble(m_orders->field(QLatin1String(column)).asFloat());
    };
    return ServiceOrder::total({amount("VALORPECAS"), amount("VALORSERV"), amount("VALORDESLOC"), amount("DESCONTO")});
}

bool TOrdemservForm::gravar()
{
    // Saves only an entry this window began and that OrdensQuery still holds in edit.
    if (m_mode == Mode::Browse || !m_orders->isEditing())
        return false;
    // Only a truly empty description is refused; one made of spaces passes this check.
    if (m_orders->field(QStringLiteral("DESCRICAO")).asString().isEmpty()) {
        Messages::inform(this, kNoDescription);
        return false;
    }
    if (!InputCheck::allStorable(this))
        return false;
    // The total is computed from the amounts, so any value typed by hand into VALORTOT is
    // replaced.
    const Money total = typedTotal();
    // IDCLIENTE is written at save time with the client shown now.
    m_orders->field(QStringLiteral("IDCLIENTE")).setInteger(clientKey());
    m_orders->field(QStringLiteral("VALORTOT")).setFloat(total.toDouble());
    m_orders->field(QStringLiteral("VOLTS110")).setInteger(ServiceOrder::flag(m_volts110->isChecked()));
    m_orders->field(QStringLiteral("VOLTS220")).setInteger(ServiceOrder::flag(m_volts220->isChecked()));
    // GARANTIAITEM is written only when one of the radios is checked; with neither checked, the
    // column keeps its current value.
    if (m_warranty->isChecked() || m_noWarranty->isChecked())
        m_orders->field(QStringLiteral("GARANTIAITEM")).setInteger(ServiceOrder::flag(m_warranty->isChecked()));

    try {
        // A new order's number follows the key it is saved under, which may
        // move on when another workstation took the one allocated first.
        m_editor.save([this] {
            if (m_editor.isNew())
                m_orders->field(QStringLiteral("NORDEM"))
                    .setString(ServiceOrder::number(m_orders->field(kIdOrdem).asInteger()));
        });
    } catch (const fb::Error &e) {
        // The order stays in entry with what was typed.
        Messages::error(this, e);
        return false;
    }
    // The key is taken before setEntry and the reload, because reopening replaces the rows; the
    // saved order is relocated with it.
    const int key = currentOrderKey();
    setEntry(Mode::Browse);
    // A failed reload is reported, but the save already stands and true is still returned.
    Messages::attempt(this, [&] { reloadClientOrdersAt(key); });
    if (m_grid->selectedRow() >= 0)
        mirrorSelectedOrder(m_grid->selectedRow());
    return true;
}

void TOrdemservForm::cancelar()
{
    if (m_mode == Mode::Browse)
        return;
    // After cancelling, the controls are refreshed from the row the grid is left showing.
    m_editor.cancel();
    setEntry(Mode::Browse);
    if (m_grid->selectedRow() >= 0)
        mirrorSelectedOrder(m_grid->selectedRow());
}

void TOrdemservForm::chooseClient()
{
    if (m_mode != Mode::Browse)
        return;
    // The picker returns true when a client was chosen.
    if (TClientesForm2::pick(this, QStringLiteral("ordem")))
        return; // the picker listed the chosen client's orders
    // No client chosen: the client dataset may stand elsewhere now; the grid
    // lists the orders of the client shown, never another one's.
    Messages::attempt(this, [this] { reloadCurrentClientOrders(); });
}

void TOrdemservForm::addClient()
{
    if (m_mode != Mode::Browse)
        return;
    TClientesForm::addFromOtherScreen(this);
    // The orders are reloaded for whichever client ClientesQuery now stands on, which may be the
    // newly added one.
    Messages::attempt(this, [this] { reloadCurrentClientOrders(); });
}

void TOrdemservForm::cadastrarCheque()
{
    if (m_mode == Mode::Browse)
        return;
    // Reads VALORTOT as the row holds it, which eventFilter refreshes each time the total box
    // gains focus during entry.
    const Money total = Money::fromDouble(m_orders->field(QStringLiteral("VALORTOT")).asFloat());
    OrderHandOffs::recordReceivedCheque(this, m_clients->field(QStringLiteral("NOME")).asString(), total);
}

// ---- events ------------------------------------------------------------------

bool TOrdemservForm::eventFilter(QObject *watched, QEvent *event)
{
    // Entering "Valor Total" shows the total of the amounts typed so far.
    if (watched == m_total && event->type() == QEvent::FocusIn && m_orders->isEditing()) {
        // The total is recomputed only while OrdensQuery is editing, so in Browse the stored total
        // is shown unchanged.
        m_orders->field(QStringLiteral("VALORTOT")).setFloat(typedTotal().toDouble());
    }
    // The event is passed on rather than consumed, so the box still receives its focus.
    return ListWindow::eventFilter(watched, event);
}

void TOrdemservForm::closeEvent(QCloseEvent *event)
{
    // Closing drops this window's pending order, never another window's.
    if (m_mode != Mode::Browse) {
        // The pending order is cancelled before the base close runs, so the shared dataset is not
        // left in edit.
        m_editor.cancel();
        setEntry(Mode::Browse);
    }
    ListWindow::closeEvent(event);
}

bool TOrdemservForm::showOrder(QWidget *opener, int clientKey, const QString &column, const QVariant &value, bool modal)
{
    const bool read = Messages::attempt(opener, [&] {
        // ClientesQuery is narrowed to the one client, and OrdensQuery to that client's orders.
        DM->ClientesQuery->reopen(QStringLiteral("select * from clientes where idcliente = ?"), {clientKey});
        DM->OrdensQuery->reopen(kClientOrders, {clientKey});
        // When the value is not found, the first row is taken; if the client has no orders, there
        // is no row at all.
        if (!DM->OrdensQuery->locate(column, value))
            DM->OrdensQuery->first();
    });
    if (!read)
        return false;
    // An empty ClientesQuery does not stop the order from being shown; the user is only told the
    // client is gone.
    if (DM->ClientesQuery->isEmpty())
        Messages::inform(opener, kClientGone);
    // The editor is built after both datasets are positioned, so its constructor mirrors the
    // located order's flags.
    auto *editor = new TOrdemservForm(opener);
    if (modal) {
        editor->setMinimizable(false);
        Messages::execModalWindow(editor);
    } else {
        editor->show();
    }
    return true;
}
