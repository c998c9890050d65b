/*
 * Runs the point-of-sale window. The user opens a sale, enters items one at a time on an item line
 * bound to IVENDAS, and saves everything at once through SaleSave::finalise. Three states, Idle,
 * SaleOpen and ItemEntry, decide which boxes and buttons are live; setState and applyListRule run
 * again after every change of state or of the item list. Until the save, the sale and its items
 * exist only in the VENDAS and IVENDAS datasets, so cancelling or closing the window drops them.
 * An event filter turns leaving certain boxes into look-ups and totals.
 */
#include "vendasform.h"

#include "artwork.h"
#include "clientespicker.h"
#include "clientesrecord.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "editcolours.h"
#include "estoquedigitos.h"
#include "firebird.h"
#include "formlayout.h"
#include "messages.h"
#include "produtoscad.h"
#include "produtoscodigo.h"
#include "produtospicker.h"
#include "recordconventions.h"
#include "recordeditor.h"
#include "salehandoffs.h"
#include "salerules.h"
#include "salesave.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The condition 1 = 0 opens the datasets with their columns and no rows, so a new sale can be
// inserted without reading the stored ones.
const QString kNoSale = QStringLiteral("select * from vendas where 1 = 0");
const QString kNoItems = QStringLiteral("select * from ivendas where 1 = 0");

const QString kNotFound = QStringLiteral("Produto não encontrado");
const QString kNamesRequired = QStringLiteral("Nome do VENDEDOR e do CLIENTE devem ser preenchidos!");
const QString kItemInEntry = QStringLiteral("Há um produto sendo incluído. Clique em \"Incluir item na venda\" "
                                            "ou em \"Cancelar inclusão do produto\" antes de finalizar a venda.");
const QString kCancelQuestion = QStringLiteral("Cancelar a Venda?\nATENCÃO - Se você cadastrou algum cheque ou carnê "
                                               "desta venda não se esqueça de excluí-lo.");

// Both roles are set in all three colour groups, so the colour holds for labels (WindowText) and
// edits (Text), whether they are disabled or out of focus.
void paint(QWidget *box, const QColor &text, bool bold)
{
    QPalette p = box->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::WindowText, text);
    }
    box->setPalette(p);
    QFont f = box->font();
    f.setBold(bold);
    box->setFont(f);
}

// With text, the button shows that text and the icon argument goes unused. The hint is both the
// tooltip and the accessible name.
QToolButton *hintButton(QWidget *parent, const QString &hint, const QString &text, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(parent);
    if (text.isEmpty())
        b->setIcon(parent->style()->standardIcon(icon));
    else
        b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    return b;
}

// The boxes the user reads a number from are plain line edits here.
QLineEdit *plainAmountBox(const QString &caption)
{
    // These boxes are bound to no field, so what they show is never stored in VENDAS. DigitsOnly
    // is given "," as the extra character allowed.
    auto *box = new QLineEdit;
    box->setAccessibleName(caption);
    DigitsOnly::install(box, QStringLiteral(","));
    return box;
}

const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);

} // namespace

// m_keys is a scratch query kept for allocating sale numbers, and m_lookup is a separate one for
// product codes, so a look-up never disturbs a key query.
TVendasForm::TVendasForm(QWidget *mainWindow)
    : ListWindow(mainWindow, kCaption),
      m_sale(DM->createTableDataset(QStringLiteral("VENDAS"), this)),
      m_items(DM->createTableDataset(QStringLiteral("IVENDAS"), this)),
      m_keys(DM->createScratchQuery(this)),
      m_lookup(DM->createScratchQuery(this))
{
    setResizable(false);
    m_sale->setSql(kNoSale);
    m_items->setSql(kNoItems);
    // The editor keys the sale on IDVENDA and allocates it through m_keys. Its detail loads items
    // by IDVENDAS, so the sale and its items are saved or cancelled together.
    m_editor =
        std::make_unique<RecordEditor>(*m_sale, RecordRules{QString(), QStringLiteral("IDVENDA"), m_keys, {}, {}});
    m_editor->addDetail(
        {m_items, QStringLiteral("IDVENDAS"), QStringLiteral("select * from ivendas where idvendas=?")});

    m_novaVenda = FormLayout::button(QStringLiteral("Nova Venda"), this);
    m_fechar = FormLayout::button(QStringLiteral("Fechar Janela"), this);
    QHBoxLayout *top = FormLayout::buttonRow({m_novaVenda, m_fechar}, {});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildHeader());
    layout->addWidget(buildItemLine());

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Itens da Venda"));
    m_grid->bind(m_items, {{QStringLiteral("Cod. Produto"), QStringLiteral("NPROD")},
                           {QStringLiteral("Descriçao"), QStringLiteral("DESCRICAO")},
                           {QStringLiteral("Valor do Produto"), QStringLiteral("VALORPROD")},
                           {QStringLiteral("Quantidade"), QStringLiteral("QTDE")},
                           {QStringLiteral("Valor Total"), QStringLiteral("TOTALPROD")}});
    // Widens column 1, the description, and lets the last column, the item total, take the rest of
    // the width.
    m_grid->horizontalHeader()->resizeSection(1, 300);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setFixedHeight(160);
    layout->addWidget(m_grid);

    m_excluirItem = FormLayout::button(QStringLiteral("Excluir item da venda"), this);
    auto *totalCaption = new QLabel(QStringLiteral("TOTAL S/ DESCONTO:"), this);
    m_runningTotal = new QLabel(QStringLiteral("R$ 0,00"), this);
    m_runningTotal->setAccessibleName(totalCaption->text());
    paint(totalCaption, kNavy, true);
    paint(m_runningTotal, kNavy, true);
    layout->addLayout(FormLayout::buttonRow({m_excluirItem}, {totalCaption, m_runningTotal}));
    layout->addWidget(buildBottom());
    // SetFixedSize holds the window at its layout's size, matching the setResizable(false) above.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_novaVenda, &QPushButton::clicked, this, &TVendasForm::novaVenda);
    connect(m_fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_incluirProduto, &QPushButton::clicked, this, &TVendasForm::incluirProduto);
    connect(m_incluirItem, &QPushButton::clicked, this, &TVendasForm::incluirItem);
    connect(m_cancelarItem, &QPushButton::clicked, this, &TVendasForm::cancelarInclusao);
    connect(m_excluirItem, &QPushButton::clicked, this, &TVendasForm::excluirItem);
    connect(m_salvar, &QPushButton::clicked, this, &TVendasForm::salvarEFinalizar);
    connect(m_cancelarVenda, &QPushButton::clicked, this, &TVendasForm::cancelarVenda);
    connect(m_pickProduct, &QToolButton::clicked, this, &TVendasForm::buscarProduto);
    connect(m_addProduct, &QToolButton::clicked, this, &TVendasForm::adicionarProduto);
    connect(m_pickClient, &QToolButton::clicked, this, &TVendasForm::buscarCliente);
    connect(m_addClient, &QToolButton::clicked, this, &TVendasForm::adicionarCliente);
    connect(m_register, &QPushButton::clicked, this, &TVendasForm::cadastrarPagamento);
    connect(m_payment, &QComboBox::currentIndexChanged, this, &TVendasForm::showPaymentChoice);
    // A name typed by hand is not the client the picker chose.
    connect(m_client, &QLineEdit::textEdited, this, [this] {
        if (m_sale->isEditing())
            m_sale->field(QStringLiteral("IDCLIENTE")).clear();
    });
    // These five boxes report their focus-out events to eventFilter, which runs the look-up, the
    // totals or the change.
    for (QWidget *box :
         {static_cast<QWidget *>(m_code), static_cast<QWidget *>(m_price), static_cast<QWidget *>(m_quantity),
          static_cast<QWidget *>(m_discount), static_cast<QWidget *>(m_paid)})
        box->installEventFilter(this);

    // Starting in Idle makes every box read-only. The register button and the free-text box stay
    // hidden until showPaymentChoice shows them.
    setState(State::Idle);
    m_register->hide();
    m_paymentText->hide();
}

TVendasForm::~TVendasForm() = default;

QWidget *TVendasForm::buildHeader()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    m_number = FormLayout::edit(QStringLiteral("Nº da Venda"), m_sale, QStringLiteral("IDVENDA"));
    m_number->setFixedWidth(90);
    paint(m_number, kMaroon, true);
    m_date = new QDateEdit(panel);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setCalendarPopup(true);
    m_seller = FormLayout::edit(QStringLiteral("VENDEDOR"), m_sale, QStringLiteral("VENDEDOR"));
    m_seller->setUpperCase(true);
    m_incluirProduto = FormLayout::button(QStringLiteral("Incluir Produto"), panel);
    row->addWidget(FormLayout::captioned(m_number->accessibleName(), m_number));
    row->addWidget(FormLayout::captioned(QStringLiteral("Data da Venda"), m_date));
    row->addWidget(FormLayout::captioned(m_seller->accessibleName(), m_seller), 1);
    row->addWidget(m_incluirProduto, 0, Qt::AlignBottom);
    return panel;
}

QWidget *TVendasForm::buildItemLine()
{
    auto *group = new QGroupBox(QStringLiteral("Produto"), this);
    auto *grid = new QGridLayout(group);
    m_code = FormLayout::edit(QStringLiteral("Cod. Produto"), m_items, QStringLiteral("NPROD"));
    m_code->setFixedWidth(110);
    m_pickProduct = hintButton(group, QStringLiteral("Buscar Produto"), QStringLiteral("..."), QStyle::SP_CustomBase);
    m_addProduct = hintButton(group, QStringLiteral("Adicionar Produto"), QString(), QStyle::SP_FileDialogNewFolder);
    m_description = FormLayout::edit(QStringLiteral("Descrição"), m_items, QStringLiteral("DESCRICAO"));
    m_price = FormLayout::edit(QStringLiteral("Valor [R$]"), m_items, QStringLiteral("VALORPROD"));
    m_quantity = FormLayout::edit(QStringLiteral("Quantidade"), m_items, QStringLiteral("QTDE"));
    m_itemTotal = FormLayout::edit(QStringLiteral("TOTAL"), m_items, QStringLiteral("TOTALPROD"));
    for (DBEdit *amount : {m_price, m_quantity, m_itemTotal}) {
        DigitsOnly::install(amount, QStringLiteral(","));
        amount->setFixedWidth(90);
    }
    m_incluirItem = FormLayout::button(QStringLiteral("Incluir item na venda"), group);
    m_incluirItem->setToolTip(QStringLiteral("Incluir produto na venda"));
    m_cancelarItem = FormLayout::button(QStringLiteral("Cancelar inclusão do produto"), group);

    auto *line = new QHBoxLayout;
    line->addWidget(FormLayout::captioned(m_code->accessibleName(), m_code));
    line->addWidget(m_pickProduct, 0, Qt::AlignBottom);
    line->addWidget(m_addProduct, 0, Qt::AlignBottom);
    line->addWidget(FormLayout::captioned(m_description->accessibleName(), m_description), 1);
    line->addWidget(FormLayout::captioned(m_price->accessibleName(), m_price));
    line->addWidget(new QLabel(QStringLiteral("X"), group), 0, Qt::AlignBottom);
    line->addWidget(FormLayout::captioned(m_quantity->accessibleName(), m_quantity));
    line->addWidget(new QLabel(QStringLiteral("="), group), 0, Qt::AlignBottom);
    line->addWidget(FormLayout::captioned(m_itemTotal->accessibleName(), m_itemTotal));
    grid->addLayout(line, 0, 0, 1, 3);
    grid->addWidget(m_incluirItem, 1, 0);
    grid->addWidget(m_cancelarItem, 1, 1);
    grid->setColumnStretch(2, 1);
    return group;
}

QWidget *TVendasForm::buildBottom()
{
    auto *panel = new QGroupBox(this);
    auto *grid = new QGridLayout(panel);

    m_client = FormLayout::edit(QStringLiteral("Nome do Cliente"), m_sale, QStringLiteral("NOMECLI"));
    m_pickClient = hintButton(panel, QStringLiteral("Buscar Cliente"), QStringLiteral("..."), QStyle::SP_CustomBase);
    m_addClient = hintButton(panel, QStringLiteral("Adicionar Cliente"), QString(), QStyle::SP_FileDialogNewFolder);
    auto *clientRow = new QHBoxLayout;
    clientRow->addWidget(FormLayout::captioned(m_client->accessibleName(), m_client), 1);
    clientRow->addWidget(m_pickClient, 0, Qt::AlignBottom);
    clientRow->addWidget(m_addClient, 0, Qt::AlignBottom);
    grid->addLayout(clientRow, 0, 0, 1, 2);

    m_payment = new QComboBox(panel);
    m_payment->setEditable(true);
    m_payment->setInsertPolicy(QComboBox::NoInsert);
    m_payment->addItems(SaleRules::kPaymentForms);
    m_paymentText = new QLineEdit(panel);
    m_paymentText->setAccessibleName(QStringLiteral("Outra Forma de Pagamento"));
    EditColours::setEditable(m_paymentText, true);
    m_register = FormLayout::button(QStringLiteral("Cadastrar ..."), panel);
    auto *paymentRow = new QHBoxLayout;
    paymentRow->addWidget(FormLayout::captioned(QStringLiteral("Forma de Pagamento"), m_payment), 1);
    paymentRow->addWidget(m_paymentText, 1, Qt::AlignBottom);
    grid->addLayout(paymentRow, 1, 0, 1, 2);
    grid->addWidget(m_register, 2, 0);

    m_discount = FormLayout::edit(QStringLiteral("DESCONTO [R$]"), m_sale, QStringLiteral("DESCONTO"));
    DigitsOnly::install(m_discount, QStringLiteral(","));
    paint(m_discount, Qt::red, true);
    m_netTotal = plainAmountBox(QStringLiteral("TOTAL C/ DESC."));
    paint(m_netTotal, kNavy, true);
    auto *amounts = new QHBoxLayout;
    amounts->addWidget(FormLayout::captioned(m_discount->accessibleName(), m_discount));
    amounts->addWidget(FormLayout::captioned(m_netTotal->accessibleName(), m_netTotal));
    grid->addLayout(amounts, 0, 2);

    auto *changeGroup = new QGroupBox(QStringLiteral("Calcular Troco"), panel);
    auto *changeRow = new QHBoxLayout(changeGroup);
    m_paid = plainAmountBox(QStringLiteral("VALOR PAGO"));
    paint(m_paid, kMaroon, true);
    m_change = plainAmountBox(QStringLiteral("TROCO"));
    paint(m_change, kGreen, true);
    changeRow->addWidget(FormLayout::captioned(m_paid->accessibleName(), m_paid));
    changeRow->addWidget(FormLayout::captioned(m_change->accessibleName(), m_change));
    grid->addWidget(changeGroup, 1, 2, 2, 1);

    m_salvar = FormLayout::button(QStringLiteral("Salvar e Finalizar Venda"), panel);
    m_cancelarVenda = FormLayout::button(QStringLiteral("Cancelar Venda"), panel);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_salvar);
    buttons->addWidget(m_cancelarVenda);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 3, 3, 1);

    auto *picture = new QLabel(panel);
    picture->setPixmap(Artwork::icon(Artwork::Icon::Vendas, false));
    grid->addWidget(picture, 0, 4, 3, 1, Qt::AlignCenter);
    return panel;
}

// ---- states ------------------------------------------------------------------

void TVendasForm::setState(State state)
{
    // open covers both SaleOpen and ItemEntry. entry is true only while an item row is being
    // inserted.
    m_state = state;
    const bool open = state != State::Idle;
    const bool entry = state == State::ItemEntry;
    m_novaVenda->setEnabled(!open);
    EditColours::setEditable({m_date, m_seller, m_client, m_payment, m_discount, m_netTotal, m_paid, m_change}, open);
    EditColours::setEditable(m_paymentText, open);
    // The sale number and the product description are never typed: one comes from key allocation
    // and the other from the product look-up.
    EditColours::setEditable(m_number, false);
    EditColours::setEditable(m_description, false);
    m_pickClient->setEnabled(open);
    m_cancelarVenda->setEnabled(open);
    // Incluir Produto is live only in SaleOpen, so at most one item row is inserted at a time.
    m_incluirProduto->setEnabled(state == State::SaleOpen);
    EditColours::setEditable({m_code, m_price, m_quantity, m_itemTotal}, entry);
    m_pickProduct->setEnabled(entry);
    m_incluirItem->setEnabled(entry);
    m_cancelarItem->setEnabled(entry);
    // The grid is disabled during item entry, so the user cannot move the dataset off the row
    // being inserted.
    m_grid->setEnabled(!entry);
    applyListRule();
}

void TVendasForm::applyListRule()
{
    // Included items carry the sale's number; a sale without any cannot be saved.
    const bool hasItems =
        m_items->isOpen() && m_items->rowCount() > (m_items->state() == Dataset::State::Insert ? 1 : 0);
    m_excluirItem->setEnabled(m_state == State::SaleOpen && hasItems);
    // Saving stays enabled during item entry, but salvarEFinalizar refuses there with
    // kItemInEntry.
    m_salvar->setEnabled(m_state != State::Idle && hasItems);
}

void TVendasForm::showPaymentChoice()
{
    const int index = m_payment->currentIndex();
    const bool register_ = index == SaleRules::Cheque || index == SaleRules::Carne;
    // The caption changes only for cheque or carnê. For the other entries the button is hidden and
    // keeps its old text.
    if (register_)
        m_register->setText(index == SaleRules::Cheque ? QStringLiteral("Cadastrar Cheque")
                                                       : QStringLiteral("Cadastrar Carnê"));
    m_register->setAccessibleName(m_register->text());
    m_register->setVisible(register_);
    // The free-text box appears only under "Outra", the one entry whose stored form of payment
    // comes from it.
    m_paymentText->setVisible(index == SaleRules::Other);
}

Money TVendasForm::runningTotal() const
{
    Money total;
    if (!m_items->isOpen())
        return total;
    const int column = m_items->columnIndex(QStringLiteral("TOTALPROD"));
    // The row being inserted is skipped. Posted rows of 10,00 and 5,50 with an insert row of 3,00
    // give 15,50.
    const int entered = m_items->state() == Dataset::State::Insert ? m_items->currentRow() : -1;
    for (int row = 0; row < m_items->rowCount(); ++row)
        if (row != entered)
            total += Money::fromDouble(m_items->value(row, column).toDouble());
    return total;
}

void TVendasForm::showTotals()
{
    const Money total = runningTotal();
    // TOTALVENDA is written only while the sale row is being edited. The label and the net total
    // are refreshed either way.
    if (m_sale->isEditing())
        m_sale->field(QStringLiteral("TOTALVENDA")).setFloat(total.toDouble());
    m_runningTotal->setText(QStringLiteral("R$ ") + SaleRules::amountText(total));
    computeNetTotal();
}

void TVendasForm::computeNetTotal()
{
    if (!m_sale->isEditing())
        return;
    // The net total is the item total less DESCONTO, recomputed from the items and never taken
    // from the box text: 15,50 less 0,50 shows 15,00.
    const Money discount = Money::fromDouble(m_sale->field(QStringLiteral("DESCONTO")).asFloat());
    m_netTotal->setText(SaleRules::amountText(runningTotal() - discount));
}

void TVendasForm::clearBottomBoxes()
{
    for (QLineEdit *box : {m_netTotal, m_paid, m_change})
        box->clear();
}

// ---- the sale ----------------------------------------------------------------

void TVendasForm::novaVenda()
{
    // This check keeps a second sale from replacing one that is open, including when the call
    // comes from somewhere other than the button.
    if (m_state != State::Idle)
        return;
    // The datasets are reopened empty and the editor begins an insert. If any step fails, the
    // insert is cancelled and the window stays Idle.
    const bool begun = Messages::attempt(this, [this] {
        m_sale->reopen(kNoSale);
        m_items->reopen(kNoItems);
        m_editor->beginNew(false);
        m_carnes.clear();
        // Shown now; the save allocates the number again.
        m_sale->field(QStringLiteral("IDVENDA"))
            .setInteger(Records::allocateKey(*m_keys, QStringLiteral("vendas"), QStringLiteral("idvenda")));
        // DESCONTO and TOTALVENDA start at 0, so computeNetTotal and the save read numbers from
        // the first moment.
        m_sale->field(QStringLiteral("DESCONTO")).setFloat(0);
        m_sale->field(QStringLiteral("TOTALVENDA")).setFloat(0);
    });
    if (!begun) {
        m_editor->cancel();
        return;
    }
    m_date->setDate(QDate::currentDate());
    m_payment->setCurrentIndex(SaleRules::Cash);
    m_paymentText->clear();
    showPaymentChoice();
    clearBottomBoxes();
    m_runningTotal->setText(QStringLiteral("R$ ") + SaleRules::amountText(Money()));
    setState(State::SaleOpen);
    m_seller->setFocus();
}

void TVendasForm::discardSale()
{
    // The carnê list, the editor's insert and the pending item rows are dropped before both
    // datasets close. applyListRule then sees closed items and disables saving.
    m_carnes.clear();
    m_editor->cancel();
    m_items->cancelUpdates();
    m_items->close();
    m_sale->close();
}

void TVendasForm::cancelarVenda()
{
    if (m_state == State::Idle)
        return;
    // Carnês and cheques registered for the sale are not touched here. The question tells the user
    // to delete them by hand.
    if (!Messages::confirm(this, QStringLiteral("Cancelar Venda"), kCancelQuestion))
        return;
    discardSale();
    // The payment controls go back to "Dinheiro à vista". setState(Idle) alone would not hide the
    // register button or the free-text box.
    m_payment->setCurrentIndex(SaleRules::Cash);
    m_paymentText->clear();
    clearBottomBoxes();
    setState(State::Idle);
    m_register->hide();
    m_paymentText->hide();
}

void TVendasForm::closeEvent(QCloseEvent *event)
{
    // Closing drops this window's sale in progress; nothing of it was written.
    if (m_state != State::Idle) {
        // Whatever the sale held is dropped without the cancel question, and the window closes in
        // Idle.
        discardSale();
        setState(State::Idle);
    }
    ListWindow::closeEvent(event);
}

bool TVendasForm::salvarEFinalizar()
{
    // The enabled check repeats applyListRule, so a call for a sale without included items does
    // nothing.
    if (m_state == State::Idle || !m_salvar->isEnabled())
        return false;
    if (m_state == State::ItemEntry) {
        Messages::inform(this, kItemInEntry);
        return false;
    }
    if (m_seller->text().trimmed().isEmpty() || m_client->text().trimmed().isEmpty()) {
        Messages::inform(this, kNamesRequired);
        return false;
    }
    // Only the discount is checked here. Price and quantity were checked when each item was
    // included.
    if (!amountsReadable({m_discount}))
        return false;
    const QString payment = SaleRules::storedPayment(m_payment->currentText(), m_paymentText->text());
    if (const QString problem = SaleRules::paymentProblem(payment); !problem.isEmpty()) {
        Messages::inform(this, problem);
        return false;
    }

    const Money total = runningTotal();
    const Money discount = Money::fromDouble(m_sale->field(QStringLiteral("DESCONTO")).asFloat());
    SaleSave::Header header;
    header.date = m_date->date();
    header.client = m_sale->field(QStringLiteral("NOMECLI")).asString();
    header.seller = m_sale->field(QStringLiteral("VENDEDOR")).asString();
    header.payment = payment;
    // The net total comes from the items and DESCONTO, never from the text in the net-total box.
    header.netTotal = total - discount;
    header.carnes = m_carnes;
    try {
        SaleSave::finalise(*m_editor, *m_items, header);
    } catch (const SaleSave::Refused &refused) {
        Messages::error(this, refused.message, QStringLiteral("ERRO"));
        // The sale stays open after a refusal. The totals are refreshed from the item rows still
        // pending.
        showTotals();
        return false;
    } catch (const fb::Error &e) {
        // Nothing was written; the sale stays on screen for another try.
        Messages::error(this, e);
        showTotals();
        return false;
    }
    setState(State::Idle);
    EditColours::setEditable(m_paymentText, false);
    // The number read after the save is the one stored, which may differ from the number shown
    // when the sale opened.
    const int key = m_sale->field(QStringLiteral("IDVENDA")).asInteger();
    if (Messages::confirm(this, QStringLiteral("Imprimir Recibo"),
                          QStringLiteral("Venda Concluida! Deseja imprimir um recibo da venda?")))
        SaleHandOffs::previewReceipt(this, key);
    return true;
}

// ---- items -------------------------------------------------------------------

void TVendasForm::incluirProduto()
{
    if (m_state != State::SaleOpen)
        return;
    // append starts an unposted item row. If it fails, the state stays SaleOpen.
    if (!Messages::attempt(this, [this] { m_items->append(); }))
        return;
    // Clearing m_codeFound makes sure the first code typed for this item is looked up.
    m_codeFound.clear();
    setState(State::ItemEntry);
    m_code->setFocus(Qt::OtherFocusReason);
}

void TVendasForm::clearItem()
{
    if (m_items->state() != Dataset::State::Insert)
        return;
    // Every product field, the hidden IDPRODUTO included, is cleared, and the row stays in insert
    // so a new code can be typed.
    for (const char *column : {"NPROD", "DESCRICAO", "VALORPROD", "QTDE", "TOTALPROD", "IDPRODUTO"})
        m_items->field(QLatin1String(column)).clear();
    m_codeFound.clear();
}

void TVendasForm::lookUpCode()
{
    if (m_state != State::ItemEntry || m_items->state() != Dataset::State::Insert)
        return;
    const QString typed = m_code->text().trimmed();
    // The code of the product already in the item (found or picked) is not looked up again.
    if (!typed.isEmpty() && typed == m_codeFound)
        return;
    // A blank code closes the look-up and leaves any product already in the item as it is.
    if (typed.isEmpty()) {
        m_lookup->close();
        return;
    }
    bool found = false;
    if (!Messages::attempt(this, [&] {
            // A product with an empty description counts as not found. incluirItem relies on this
            // when it refuses an item without a description.
            found = SaleSave::findProduct(*m_lookup, typed)
                    && !m_lookup->field(QStringLiteral("DESCRICAO")).asString().isEmpty();
        }))
        return;
    if (!found) {
        Messages::error(this, kNotFound);
        clearItem();
        m_code->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The current look-up row is copied into a map keyed by column name, the same form the product
    // picker hands to fillSaleItem.
    QVariantMap product;
    for (int column = 0; column < m_lookup->columnCount(); ++column)
        product.insert(m_lookup->columnName(column), m_lookup->currentValue(column));
    ProductPicker::fillSaleItem(product, *m_items);
    computeItemTotal();
    // The code is remembered as fillSaleItem wrote it, so leaving the box again with that text
    // does not look the product up again.
    m_codeFound = m_items->field(QStringLiteral("NPROD")).asString();
}

void TVendasForm::computeItemTotal()
{
    if (m_items->state() != Dataset::State::Insert)
        return;
    // Quantity and price come from the item row. For example, 2 × 12,50 gives 25,00, which is
    // stored back into TOTALPROD.
    const Money total = SaleRules::itemTotal(m_items->field(QStringLiteral("QTDE")).asFloat(),
                                             m_items->field(QStringLiteral("VALORPROD")).asFloat());
    m_items->field(QStringLiteral("TOTALPROD")).setFloat(total.toDouble());
}

bool TVendasForm::amountsReadable(std::initializer_list<DBEdit *> boxes)
{
    for (DBEdit *box : boxes) {
        // The first box whose text cannot be read as a number gets the message, named by its
        // accessible name, and the focus. The boxes after it are not checked.
        if (!box->holdsTypedText()) {
            Messages::inform(this, SaleRules::kNotANumber.arg(box->accessibleName()));
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

double TVendasForm::quantityInSale(int productKey) const
{
    const int product = m_items->columnIndex(QStringLiteral("IDPRODUTO"));
    const int quantity = m_items->columnIndex(QStringLiteral("QTDE"));
    // The row being inserted is left out, so the quantity being added is never counted twice.
    const int entered = m_items->state() == Dataset::State::Insert ? m_items->currentRow() : -1;
    double held = 0;
    for (int row = 0; row < m_items->rowCount(); ++row)
        if (row != entered && m_items->value(row, product).toInt() == productKey)
            held += m_items->value(row, quantity).toDouble();
    return held;
}

void TVendasForm::incluirItem()
{
    if (m_state != State::ItemEntry || m_items->state() != Dataset::State::Insert)
        return;
    if (m_items->field(QStringLiteral("DESCRICAO")).asString().isEmpty())
        return;
    if (!amountsReadable({m_price, m_quantity}))
        return;
    const int product = m_items->field(QStringLiteral("IDPRODUTO")).asInteger();
    const double quantity = m_items->field(QStringLiteral("QTDE")).asFloat();
    // The quantity in stock as the database holds it now, less what this sale already takes.
    double inStock = 0;
    if (!Messages::attempt(this, [&] { inStock = SaleSave::quantityInStock(m_items->connection(), product); }))
        return;
    // With 5 in stock and 3,5 already in this sale, a quantity of 2 is refused, since 1,5 < 2.
    // SaleStock checks the stock again when the sale is saved.
    if (inStock - quantityInSale(product) < quantity) {
        Messages::error(this, SaleSave::kNotAvailable, QStringLiteral("ERRO"));
        return;
    }
    // The total is recomputed here because the price or quantity may have changed without the box
    // losing focus.
    computeItemTotal();
    // The item takes the number shown for the sale and the client picked so far. finalise sets
    // IDCLIENTE again at the save.
    m_items->field(QStringLiteral("IDVENDAS")).setInteger(m_sale->field(QStringLiteral("IDVENDA")).asInteger());
    m_items->field(QStringLiteral("IDCLIENTE")).setValue(m_sale->field(QStringLiteral("IDCLIENTE")).value());
    // post keeps the row in the dataset; nothing reaches the database before finalise.
    m_items->post();
    setState(State::SaleOpen);
    showTotals();
    // Answering yes starts the next item straight away, in the state just set.
    if (Messages::confirm(this, QStringLiteral("Incluir Produto"),
                          QStringLiteral("Produto incluso. Deseja incluir mais?")))
        incluirProduto();
}

void TVendasForm::cancelarInclusao()
{
    if (m_state != State::ItemEntry)
        return;
    // cancel drops the inserted row, so the grid and the totals go back to the posted items.
    m_items->cancel();
    m_codeFound.clear();
    setState(State::SaleOpen);
}

void TVendasForm::excluirItem()
{
    if (m_state != State::SaleOpen || !m_excluirItem->isEnabled())
        return;
    const int row = m_grid->selectedRow();
    // selectedRow gives -1 when no row is selected, and moveTo fails when the row is gone; either
    // way nothing is deleted.
    if (row < 0 || !m_items->moveTo(row))
        return;
    m_items->deleteRecord();
    // The totals are recomputed without the deleted row, and applyListRule disables saving once
    // the last item is gone.
    showTotals();
    applyListRule();
}

// ---- pickers and other windows -------------------------------------------------

void TVendasForm::buscarProduto()
{
    if (m_state != State::ItemEntry)
        return;
    const std::optional<QVariantMap> product = ProductPicker::chooseProduct(this);
    // The insert state is checked again because the modal picker ran in between.
    if (!product || m_items->state() != Dataset::State::Insert)
        return;
    ProductPicker::fillSaleItem(*product, *m_items);
    computeItemTotal();
    m_codeFound = m_items->field(QStringLiteral("NPROD")).asString();
}

void TVendasForm::adicionarProduto()
{
    Products::addProduct(this);
}

void TVendasForm::buscarCliente()
{
    if (m_state == State::Idle)
        return;
    const std::optional<QVariantMap> client = TClientesForm2::chooseClient(this, QStringLiteral("vendas"));
    // The editing check is repeated after the modal picker, which may have returned after the sale
    // was saved or dropped.
    if (!client || !m_sale->isEditing())
        return;
    // Key and name are set together. Only typing in the name box clears the key.
    m_sale->field(QStringLiteral("IDCLIENTE")).setValue(client->value(QStringLiteral("IDCLIENTE")));
    m_sale->field(QStringLiteral("NOMECLI")).setValue(client->value(QStringLiteral("NOME")));
}

void TVendasForm::adicionarCliente()
{
    TClientesForm::addFromOtherScreen(this);
}

void TVendasForm::cadastrarPagamento()
{
    // Registering needs a current sale row, either one being entered or one just saved and still
    // open.
    if (!m_sale->isOpen() || m_sale->currentRow() < 0)
        return;
    SaleHandOffs::SaleForPayment sale;
    sale.saleKey = m_sale->field(QStringLiteral("IDVENDA")).asInteger();
    sale.clientName = m_sale->field(QStringLiteral("NOMECLI")).asString();
    // The sale total handed over is TOTALVENDA, the items' sum before the discount.
    sale.saleTotal = Money::fromDouble(m_sale->field(QStringLiteral("TOTALVENDA")).asFloat());
    sale.saleDate = m_date->date();
    // Cheque or carnê is told apart by the button's caption, which showPaymentChoice sets from the
    // chosen entry.
    if (m_register->text() == QLatin1String("Cadastrar Cheque"))
        SaleHandOffs::registerCheque(this, sale);
    else if (m_state == State::Idle)
        SaleHandOffs::registerCarne(this, sale); // a saved sale's number is final
    else
        m_carnes += SaleHandOffs::registerCarne(this, sale);
}

// ---- leaving boxes --------------------------------------------------------------

void TVendasForm::computeChange()
{
    const SaleRules::Change change = SaleRules::changeFor(m_paid->text(), m_netTotal->text());
    // A message is shown with nothing changed: the paid and change boxes keep their text.
    if (!change.message.isEmpty()) {
        Messages::inform(this, change.message);
        return;
    }
    // A blank paid box asks nothing and gives no change.
    if (!change.change)
        return;
    m_change->setText(SaleRules::amountText(*change.change));
    m_paid->setText(change.paid);
}

bool TVendasForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or a menu taking the focus for a moment is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == m_code)
                lookUpCode();
            else if (watched == m_price || watched == m_quantity)
                computeItemTotal();
            else if (watched == m_discount)
                computeNetTotal();
            else if (watched == m_paid)
                computeChange();
        }
    }
    // The filter only reacts and never consumes the event, so every box still gets its own
    // focus-out.
    return ListWindow::eventFilter(watched, event);
}
