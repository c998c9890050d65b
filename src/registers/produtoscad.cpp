/*
 * Builds the product record window and the entry point for adding a product. GroupCombo is an
 * editable list of groups that signals when the user comes into it, so the window reloads the
 * groups from their file each time. TCadProdForm binds most edits to the products dataset, but
 * keeps the group and the two supplier boxes unbound: readUnboundControls copies them from the
 * row, and writeUnboundControls copies them back. gravar checks a new product's number against the
 * other products, keeps only its digits, and passes keepStockMovedElsewhere to
 * RecordSequences::saveRecord as a step run inside the save. Products::addProduct starts a new row
 * with a provisional key and a proposed number, then shows the window modally.
 */
#include "produtoscad.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "dm.h"
#include "editcolours.h"
#include "estoquedigitos.h"
#include "firebird.h"
#include "formlayout.h"
#include "keymap.h"
#include "messages.h"
#include "modules.h"
#include "produtoscodigo.h"
#include "produtosgrupos.h"
#include "produtostextos.h"
#include "produtosui.h"
#include "recordconventions.h"
#include "recordsequences.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

GroupCombo::GroupCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // Typed text is never added as an item, yet it still becomes GRUPO, because
    // writeUnboundControls takes currentText.
    setInsertPolicy(QComboBox::NoInsert);
    // The groups are read when the box is entered: it is sized for a long one
    // ("Peças de Reposição") from the start, and grows for a longer one.
    setMinimumContentsLength(20);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

// The base handler runs first, so the box already has focus when entered triggers a reload.
void GroupCombo::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // Coming back from a message box or from the drop-down is not coming into the list.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT entered();
}

// The products dataset is DM->ProdForneQuery, the same one the product list grid shows, so the row
// in edit is the row the list has current.
TCadProdForm::TCadProdForm(QWidget *parent) : RecordWindow(DM->ProdForneQuery, ProductTexts::recordTexts(), parent)
{
    setWindowTitle(ProductTexts::kNewCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    Dataset *products = DM->ProdForneQuery;

    auto *grid = new QGridLayout;
    m_code = new DBEdit;
    m_code->bind(products, QStringLiteral("NPROD"));
    // The code box is disabled for every product that is not new (readUnboundControls calls
    // setCodeEditable(false)), and this keeps it readable.
    ProductUi::keepWhiteWhenDisabled(m_code);
    ProductUi::captioned(grid, 0, 0, QStringLiteral("Cod. Produto"), m_code);
    m_description = new DBEdit;
    m_description->bind(products, QStringLiteral("DESCRICAO"));
    ProductUi::captioned(grid, 0, 1, QStringLiteral("Descrição (Nome do Produto)"), m_description, 2);

    m_group = new GroupCombo;
    auto *editGroups = ProductUi::pictureButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                                QStringLiteral("Editar Grupos"));
    auto *groupRow = new QWidget;
    auto *groupLayout = new QHBoxLayout(groupRow);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addWidget(m_group, 1);
    groupLayout->addWidget(editGroups);
    auto *groupLabel = ProductUi::captioned(grid, 2, 0, QStringLiteral("Grupo"), groupRow);
    // The caption's buddy is the combo itself, not the row that also holds the edit-groups button;
    // the name given to the row by captioned is cleared and moved to the combo.
    groupLabel->setBuddy(m_group);
    m_group->setAccessibleName(QStringLiteral("Grupo"));
    groupRow->setAccessibleName(QString());
    auto *brand = new DBEdit;
    brand->bind(products, QStringLiteral("MARCA"));
    ProductUi::captioned(grid, 2, 1, QStringLiteral("Marca / Fabricante"), brand, 2);

    auto *values = new QGroupBox(QStringLiteral("Valores R$"));
    auto *valuesGrid = new QGridLayout(values);
    auto *purchase = new DBEdit;
    purchase->bind(products, QStringLiteral("CUSTOCOMPRA"));
    ProductUi::captioned(valuesGrid, 0, 0, QStringLiteral("Custo de Compra"), purchase);
    auto *sale = new DBEdit;
    sale->bind(products, QStringLiteral("CUSTOVENDA"));
    ProductUi::captioned(valuesGrid, 0, 1, QStringLiteral("Custo de Venda"), sale);
    grid->addWidget(values, 4, 0, 1, 2);

    auto *quantities = new QGroupBox(QStringLiteral("Quantidade"));
    auto *quantitiesGrid = new QGridLayout(quantities);
    auto *inStock = new DBEdit;
    inStock->bind(products, QStringLiteral("QTDEDISP"));
    // Both quantities accept digits only, so whole counts are typed.
    DigitsOnly::install(inStock);
    ProductUi::captioned(quantitiesGrid, 0, 0, QStringLiteral("Qtde Disponível"), inStock);
    auto *minimum = new DBEdit;
    minimum->bind(products, QStringLiteral("QTDEMIN"));
    DigitsOnly::install(minimum);
    ProductUi::captioned(quantitiesGrid, 0, 1, QStringLiteral("Qtde Mínima"), minimum);
    grid->addWidget(quantities, 4, 2);

    // The two supplier boxes are unbound: readUnboundControls fills them, the picker opened by
    // "..." fills them, and writeUnboundControls copies them into IDFORNECE and NOMEFORNE. The
    // picker's opener finds them by the accessible names "Cod. Fornecedor" and "Nome do
    // Fornecedor" and does nothing if either is missing.
    m_supplierCode = new QLineEdit;
    EditColours::setEditable(m_supplierCode, false);
    ProductUi::captioned(grid, 5, 0, QStringLiteral("Cod. Fornecedor"), m_supplierCode);
    m_supplierName = new QLineEdit;
    m_supplierName->setEnabled(false);
    ProductUi::keepWhiteWhenDisabled(m_supplierName);
    ProductUi::captioned(grid, 5, 1, QStringLiteral("Nome do Fornecedor"), m_supplierName);
    auto *pick = FormLayout::button(QStringLiteral("..."), this);
    pick->setMaximumWidth(30);
    auto *addSupplier = ProductUi::pictureButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                                                 QStringLiteral("Adicionar Fornecedor"));
    auto *supplierButtons = new QHBoxLayout;
    supplierButtons->addWidget(pick);
    supplierButtons->addWidget(addSupplier);
    supplierButtons->addStretch();
    grid->addLayout(supplierButtons, 6, 2);

    auto *notes = new DBMemo;
    notes->bind(products, QStringLiteral("ANOTA"));
    notes->setMaximumHeight(70);
    ProductUi::captioned(grid, 7, 0, QStringLiteral("Anotações sobre o produto"), notes, 3);

    auto *save = FormLayout::button(QStringLiteral("Gravar"), this);
    auto *cancelButton = FormLayout::button(QStringLiteral("Cancelar [ESC]"), this);
    auto *date = new DBDateEdit;
    date->bind(products, QStringLiteral("DATACAD"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(save);
    bottom->addWidget(cancelButton);
    bottom->addStretch();
    auto *dateLabel = new QLabel(QStringLiteral("Data de Cadastro"));
    dateLabel->setBuddy(date);
    date->setAccessibleName(QStringLiteral("Data de Cadastro"));
    bottom->addWidget(dateLabel);
    bottom->addWidget(date);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    // The window takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    grid->setColumnMinimumWidth(1, 260);

    connect(save, &QPushButton::clicked, this, &TCadProdForm::gravar);
    connect(cancelButton, &QPushButton::clicked, this, &RecordWindow::cancel);
    (new KeyMap(this))->press(KeyMap::Esc, cancelButton);
    // Each time the user comes into the group box the list is read again, so groups just added to
    // the file through "Editar Grupos" show up without reopening the window.
    connect(m_group, &GroupCombo::entered, this, &TCadProdForm::reloadGroups);
    connect(editGroups, &QToolButton::clicked, this, [] { ProductGroups::openForEditing(); });
    connect(pick, &QPushButton::clicked, this, &TCadProdForm::pickSupplier);
    // Goes through the "TCadForneForm" opener, which adds the supplier from another screen with
    // this window as the opener.
    connect(addSupplier, &QToolButton::clicked, this, [this] { Modules::open(QStringLiteral("TCadForneForm"), this); });
}

// Only addProduct turns the code on, so a product's number can be typed only while it is new.
void TCadProdForm::setCodeEditable(bool editable)
{
    m_code->setEnabled(editable);
}

void TCadProdForm::setSupplier(const QString &code, const QString &name)
{
    m_supplierCode->setText(code);
    m_supplierName->setText(name);
}

void TCadProdForm::readUnboundControls()
{
    Dataset *products = dataset();
    // The quantity as read is kept so keepStockMovedElsewhere can tell whether the user typed a
    // new stock count.
    m_stockAsRead = products->field(QStringLiteral("QTDEDISP")).value();
    setCodeEditable(false);
    m_group->setEditText(products->field(QStringLiteral("GRUPO")).asString());
    const Field supplier = products->field(QStringLiteral("IDFORNECE"));
    // A null IDFORNECE shows as an empty box rather than "0".
    setSupplier(supplier.isNull() ? QString() : QString::number(supplier.asInteger()),
                products->field(QStringLiteral("NOMEFORNE")).asString());
}

void TCadProdForm::writeUnboundControls()
{
    Dataset *products = dataset();
    // When Sql::integer gives no value for the box's text, IDFORNECE is cleared to null instead of
    // being set to 0, matching how readUnboundControls shows a null supplier.
    const std::optional<qint64> supplier = Sql::integer(m_supplierCode->text());
    if (supplier)
        products->field(QStringLiteral("IDFORNECE")).setInteger(int(*supplier));
    else
        products->field(QStringLiteral("IDFORNECE")).clear();
    products->field(QStringLiteral("NOMEFORNE")).setString(m_supplierName->text());
    // The edit text is taken, so a group typed but absent from the file is still saved.
    products->field(QStringLiteral("GRUPO")).setString(m_group->currentText());
}

QString TCadProdForm::validationMessage() const
{
    // Trimmed, so a description of blanks only is refused.
    if (dataset()->field(QStringLiteral("DESCRICAO")).asString().trimmed().isEmpty())
        return QStringLiteral("Descrição (Nome do Produto) não pode estar em branco!");
    return {};
}

void TCadProdForm::gravar()
{
    if (isNewRecord()) {
        // numberIsFree has already refused text for which ProductCode::digits gives no value, so
        // the dereference on the next line always has one.
        if (!numberIsFree())
            return;
        // The number is kept as its digits, without blanks typed around them.
        dataset()->field(QStringLiteral("NPROD")).setString(*ProductCode::digits(m_code->text()));
    } else if (editor().mode() != RecordEditor::Mode::Change) {
        return;
    }
    // The stock step runs inside the save, so its locked read and the write of QTDEDISP go to the
    // database together.
    RecordSequences::saveRecord(*this, [this] { keepStockMovedElsewhere(); });
}

// Another workstation may have moved this product's stock while the window
// was open. Unless the user typed a new quantity, a change writes the stock as
// the database holds it now, read inside the save and locked until it
// commits (or its savepoint is rolled back), instead of the quantity read
// when the window opened. Another workstation holding the row fails the save
// with its conflict, and the lock goes with it.
void TCadProdForm::keepStockMovedElsewhere()
{
    // A new product has no row in the database yet to read.
    if (isNewRecord())
        return;
    Field inStock = dataset()->field(QStringLiteral("QTDEDISP"));
    const int key = dataset()->field(QStringLiteral("IDPROD")).asInteger();
    auto cursor = dataset()->connection().openCursor(
        QStringLiteral("select qtdedisp from prodforne where idprod = ? with lock"), {key});
    std::vector<QVariant> row;
    // No row comes back when the product is no longer in the database; the quantity in the window
    // is then left as it is.
    if (!cursor->fetch(row))
        return;
    // A quantity the user typed is a count of the shelf and stands.
    if (inStock.value() == m_stockAsRead)
        inStock.setValue(row[0]);
    // The fetched value is passed to takeAsRead whether or not the field was replaced by it.
    dataset()->takeAsRead(QStringLiteral("QTDEDISP"), row[0]);
}

// The duplicate test: the typed number may not belong to another product,
// however many leading zeros either of them carries.
bool TCadProdForm::numberIsFree()
{
    const QString typed = m_code->text();
    // Text that yields no digits, such as letters only, cannot be a product number.
    if (!ProductCode::digits(typed)) {
        Messages::inform(this, QStringLiteral("Cod. Produto inválido! Digite somente números."));
        m_code->setFocus();
        return false;
    }
    Dataset *lookup = DM->AuxProd;
    try {
        // A match counts as taken only if it has a description; a product found with an empty
        // description does not block the number.
        if (ProductCode::find(*lookup, typed)) {
            const QString existing = lookup->field(QStringLiteral("DESCRICAO")).asString();
            // The lookup dataset is closed on every path that does not throw, before any message
            // box is shown.
            lookup->close();
            if (!existing.isEmpty()) {
                Messages::warn(this,
                               QStringLiteral("Escolha outro código.\n") + typed + QStringLiteral(" - ") + existing,
                               QStringLiteral("Código já em uso!"));
                m_code->setFocus();
                return false;
            }
        }
        lookup->close();
    } catch (const fb::Error &e) {
        Messages::error(this, e);
        return false;
    }
    return true;
}

void TCadProdForm::reloadGroups()
{
    // The typed text is kept across clear and addItems and put back afterwards, so a reload never
    // loses what the user typed; a failure to read the file goes through Messages::attempt.
    Messages::attempt(this, [this] {
        const QStringList groups = ProductGroups::load();
        const QString typed = m_group->currentText();
        m_group->clear();
        m_group->addItems(groups);
        m_group->setEditText(typed);
    });
}

// The supplier picker fills "Cod. Fornecedor" and "Nome do Fornecedor" itself,
// or says there is no supplier to choose.
void TCadProdForm::pickSupplier()
{
    Modules::open(QStringLiteral("TForneForm2"), this);
}

namespace Products {

bool addProduct(QWidget *opener)
{
    // The new row is begun in DM->ProdForneQuery, the dataset the window's controls are bound to.
    Dataset *products = DM->ProdForneQuery;
    std::unique_ptr<TCadProdForm> window(new TCadProdForm(opener));
    // beginNew, the key allocation and both field writes run as one attempt; if any of them fails,
    // the pending row is cancelled and no window is shown.
    const bool begun = Messages::attempt(opener, [&] {
        window->editor().beginNew(false);
        // A provisional key, so the proposed number can be shown; the save allocates again.
        const int key = Records::allocateKey(*DM->AuxQuery4, QStringLiteral("prodforne"), QStringLiteral("idprod"));
        products->field(QStringLiteral("IDPROD")).setInteger(key);
        products->field(QStringLiteral("NPROD")).setString(ProductCode::proposed(key));
    });
    if (!begun) {
        window->editor().cancel();
        return false;
    }
    window->setWindowTitle(ProductTexts::kNewCaption);
    window->setCodeEditable(true);
    // Returns true only when the window closed accepted; the unique_ptr destroys the window on
    // every return.
    return Messages::execModal(window.get()) == QDialog::Accepted;
}

} // namespace Products
