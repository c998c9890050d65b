/*
 * Dialog that records a stock entry or exit on the movements dataset while the products dataset
 * holds the product in edit. StockMovementWindow::open re-reads the chosen product, creates the
 * dialog, begins a new movement, puts the product in edit and runs the dialog modally. gravar
 * hands both to StockMovement::save and closes or reports by outcome. done abandons whatever is
 * still in edit, so every way out releases both datasets. setMode switches the title, captions and
 * picture between entry and exit.
 */
#include "estoqueent.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "dm.h"
#include "editcolours.h"
#include "estoquedigitos.h"
#include "firebird.h"
#include "formlayout.h"
#include "inputcheck.h"
#include "listwindow.h"
#include "messages.h"
#include "produtosui.h"
#include "recordconventions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kEntryTitle = QStringLiteral("Entrada de Produto");
const QString kExitTitle = QStringLiteral("Saída de Produto");

QString productGoneMessage(StockMovement::Kind kind)
{
    return kind == StockMovement::Kind::Entry
               ? QStringLiteral("Não é possivel dar entrada no produto o mesmo foi excluido por outro terminal!")
               : QStringLiteral("Não é possivel dar saída no produto o mesmo foi excluido por outro terminal!");
}

} // namespace

TProdEntForm::TProdEntForm(QWidget *parent)
    : QDialog(parent), m_movement(StockMovement::movementEditor(*DM->ProdEntQuery, *DM->AuxQuery5))
{
    setWindowTitle(kEntryTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    Dataset *products = DM->ProdForneQuery;
    Dataset *movements = DM->ProdEntQuery;

    auto *grid = new QGridLayout;
    // Each product box is bound to the products dataset and locked, since the product is only
    // shown here; span widens a box over several columns.
    auto readOnly = [&](int row, int column, const QString &caption, const QString &field, int span = 1) {
        auto *box = new DBEdit;
        box->bind(products, field);
        EditColours::setEditable(box, false);
        ProductUi::captioned(grid, row, column, caption, box, span);
    };
    readOnly(0, 0, QStringLiteral("Cod. Produto"), QStringLiteral("NPROD"));
    readOnly(0, 1, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 2);
    readOnly(2, 0, QStringLiteral("Fornecedor"), QStringLiteral("NOMEFORNE"), 2);
    // QTDEDISP comes from the product row that open has just read again, so it shows the stock as
    // it is now.
    readOnly(2, 2, QStringLiteral("Quantidade Disponível\n em Estoque"), QStringLiteral("QTDEDISP"));

    m_quantity = new DBEdit;
    m_quantity->bind(movements, QStringLiteral("QTDEENT"));
    EditColours::setEditable(m_quantity, true);
    // Only digits can be typed, so the quantity is a whole number.
    DigitsOnly::install(m_quantity);
    // The caption starts empty; setMode writes the entry or exit wording.
    m_quantityLabel = ProductUi::captioned(grid, 4, 0, QString(), m_quantity);
    auto *date = new DBDateEdit;
    date->bind(movements, QStringLiteral("DATACAD"));
    EditColours::setEditable(date, true);
    m_date = date;
    m_dateLabel = ProductUi::captioned(grid, 4, 1, QString(), date);

    m_entryPicture = new QLabel;
    m_entryPicture->setPixmap(ProductUi::entryPicture().pixmap(48, 48));
    m_exitPicture = new QLabel;
    m_exitPicture->setPixmap(ProductUi::exitPicture().pixmap(48, 48));
    // Both pictures share one cell two rows high; setMode shows one and hides the other.
    grid->addWidget(m_entryPicture, 4, 2, 2, 1, Qt::AlignCenter);
    grid->addWidget(m_exitPicture, 4, 2, 2, 1, Qt::AlignCenter);

    auto *notes = new DBMemo;
    notes->bind(movements, QStringLiteral("OBS"));
    EditColours::setEditable(notes, true);
    notes->setMaximumHeight(60);
    ProductUi::captioned(grid, 6, 0, QStringLiteral("Observação"), notes, 3);
    grid->setColumnMinimumWidth(1, 220);

    const QList<QPushButton *> buttons =
        FormLayout::layOutWithButtons(this, grid, {QStringLiteral("Gravar"), QStringLiteral("Cancelar [ESC]")});
    connect(buttons[0], &QPushButton::clicked, this, &TProdEntForm::gravar);
    connect(buttons[1], &QPushButton::clicked, this, &QDialog::reject);
    // The dialog starts as an entry; open switches it to exit only after the movement has begun.
    setMode(StockMovement::Kind::Entry);
}

void TProdEntForm::setMode(StockMovement::Kind kind)
{
    m_kind = kind;
    const bool entry = kind == StockMovement::Kind::Entry;
    setWindowTitle(entry ? kEntryTitle : kExitTitle);
    const QString quantity = entry ? QStringLiteral("Quantidade de Entrada") : QStringLiteral("Quantidade de Saída");
    m_quantityLabel->setText(quantity + QStringLiteral("\nde Produto"));
    m_quantity->setAccessibleName(quantity + QStringLiteral(" de Produto"));
    const QString date = entry ? QStringLiteral("Data de Entrada") : QStringLiteral("Data de Saida");
    m_dateLabel->setText(date);
    m_date->setAccessibleName(date);
    m_entryPicture->setVisible(entry);
    m_exitPicture->setVisible(!entry);
}

void TProdEntForm::gravar()
{
    // Nothing is saved unless a movement is being edited and every box holds a value it can store.
    if (!m_movement.isEditing() || !InputCheck::allStorable(this))
        return;
    StockMovement::Outcome outcome = StockMovement::Outcome::Abandoned;
    // A database error is reported by attempt, and the dialog stays open.
    if (!Messages::attempt(this, [&] { outcome = StockMovement::save(m_kind, *DM->ProdForneQuery, m_movement); }))
        return;
    switch (outcome) {
    case StockMovement::Outcome::Saved: accept(); break;
    case StockMovement::Outcome::Abandoned: reject(); break;
    // The dialog and both edits stay open, and focus returns to the quantity so it can be
    // corrected.
    case StockMovement::Outcome::NotEnoughStock:
        Messages::inform(this, QStringLiteral("Quantidade de item a retirar é menor que a quantidade de item "
                                              "disponível em estoque!"));
        m_quantity->setFocus();
        break;
    // The vanished product is reported, and the dialog stays open.
    case StockMovement::Outcome::ProductGone: Messages::inform(this, productGoneMessage(m_kind)); break;
    }
}

void TProdEntForm::done(int result)
{
    // Runs on accept and reject alike, so Cancel, Esc and the close button all abandon pending
    // edits. When neither dataset is still editing, nothing is abandoned.
    if (DM->ProdForneQuery->isEditing() || DM->ProdEntQuery->isEditing())
        StockMovement::abandon(*DM->ProdForneQuery, m_movement);
    QDialog::done(result);
}

void TProdEntForm::keyPressEvent(QKeyEvent *event)
{
    // Enter in a box presses no button; Esc cancels.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TProdEntForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    // Focus starts on the quantity, the first thing to type.
    m_quantity->setFocus();
}

namespace StockMovementWindow {

void open(QWidget *list, StockMovement::Kind kind, int selectedKey)
{
    Dataset *products = DM->ProdForneQuery;
    // With no open products, no current row or a key of 0, nothing opens and nothing is said.
    if (!products->isOpen() || products->currentRow() < 0 || products->field(QStringLiteral("IDPROD")).asInteger() == 0)
        return;
    bool found = false;
    if (!Messages::attempt(list, [&] {
            // The product read again by its key, with the quantity in stock as
            // it is now; the list keeps the rows it shows.
            found = Records::findAgain(*products, QStringLiteral("IDPROD"), selectedKey);
        }))
        return;
    // A product deleted meanwhile by another terminal is reported with the verb for this kind.
    if (!found) {
        Messages::inform(list, productGoneMessage(kind));
        return;
    }
    // Held in a unique_ptr, so the dialog is destroyed on every return, including a failed begin.
    std::unique_ptr<TProdEntForm> window(new TProdEntForm(list));
    const bool begun = Messages::attempt(list, [&] {
        window->movement().beginNew(false);
        products->edit();
    });
    if (!begun) {
        // Either step may have succeeded before the failure, so both the movement and the product
        // edit are abandoned.
        StockMovement::abandon(*products, window->movement());
        return;
    }
    // The mode is set only once both edits have begun, just before the dialog runs.
    window->setMode(kind);
    Messages::execModal(window.get());
}

} // namespace StockMovementWindow
