/*
 * Supplies the cheque texts the record sequences use, and the edit window for one row of
 * DM->ChequesQuery. Number, amount, client and notes are bound straight to their columns. The
 * kind, bank, due date and cleared mark are plain controls: readUnboundControls fills them from
 * TIPO, BANCO, DATA and QUITADO, and writeUnboundControls copies them back. Other screens use
 * registerReceived, which starts a new row, fills client and amount, and shows the window modally.
 */
#include "chequesrecord.h"

#include "brformat.h"
#include "chequesfiltro.h"
#include "clientespicker.h"
#include "clientesrecord.h"
#include "dbcontrols.h"
#include "dm.h"
#include "editcolours.h"
#include "firebird.h"
#include "formlayout.h"
#include "messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kNewCaption = QStringLiteral("Cadastro de Cheque");
// Item indices of the kind radio group and the cleared combo box; they must follow the order of
// the items added in the constructor, since reading and writing translate TIPO and QUITADO through
// them.
constexpr int kIssuedItem = 0;   // "Cheque Emitido"
constexpr int kReceivedItem = 1; // "Cheque Recebido"
constexpr int kYesItem = 0;      // "Sim"
constexpr int kNoItem = 1;       // "Não"

// A caption in a colour of its own above a control.
QWidget *colouredCaption(const QString &caption, QWidget *control, const QColor &colour)
{
    // The first QLabel found under the captioned box gets the colour through its WindowText role;
    // with no label the box is returned unchanged.
    QWidget *box = FormLayout::captioned(caption, control);
    if (auto *label = box->findChild<QLabel *>()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return box;
}

} // namespace

RecordTexts chequeRecordTexts()
{
    RecordTexts t;
    t.wholeTable = QStringLiteral("select * from cheques");
    t.keyColumn = QStringLiteral("IDCHEQUE");
    // The key column is the same IDCHEQUE the list shows as its selected key.
    t.scratch = DM->AuxQuery7;
    t.newCaption = kNewCaption;
    t.changeCaption = QStringLiteral("Alteração de Cheque");
    t.goneOnEdit = QStringLiteral("Não é possivel editar o cheque, o mesmo já não se encontra mais no sistema.");
    t.goneOnDelete = QStringLiteral("Cheque já foi excluido por outro terminal!");
    t.deleteTitle = QStringLiteral("Excluir Cheque");
    // Built from the row being deleted: a cheque numbered 000123 asks "Deseja excluir o cheque de
    // número [ 000123 ] ?".
    t.deleteQuestion = [](Dataset &cheques) {
        return QStringLiteral("Deseja excluir o cheque de número [ ")
               + cheques.field(QStringLiteral("NCHEQUE")).asString() + QStringLiteral(" ] ?");
    };
    return t;
}

QStringList TCadChequeForm::banks()
{
    return {QStringLiteral("Banco do Brasil"), QStringLiteral("Banco Real"),      QStringLiteral("BESC"),
            QStringLiteral("Bradesco"),        QStringLiteral("Caixa Econômica"), QStringLiteral("Itau"),
            QStringLiteral("Santander"),       QStringLiteral("Unibanco"),        QStringLiteral("HSBC"),
            QStringLiteral("Panamericano")};
}

TCadChequeForm::TCadChequeForm(QWidget *parent) : RecordWindow(DM->ChequesQuery, chequeRecordTexts(), parent)
{
    using FormLayout::captioned;
    using FormLayout::edit;
    Dataset *cheques = DM->ChequesQuery;
    setWindowTitle(kNewCaption);

    m_kind = new RadioGroup(QStringLiteral("Tipo de Cheque"), this);
    m_kind->setItems({QStringLiteral("Cheque Emitido"), QStringLiteral("Cheque Recebido")}, 2);
    m_kind->setItemIndex(kIssuedItem);

    m_bank = new QComboBox(this);
    // Editable with NoInsert: a typed bank is saved through currentText when writing, but is never
    // added to the offered list.
    m_bank->setEditable(true);
    m_bank->setInsertPolicy(QComboBox::NoInsert);
    m_bank->addItems(banks());
    // Starts blank so a new cheque does not take the first bank; readUnboundControls puts BANCO's
    // text here for an existing one.
    m_bank->setCurrentIndex(-1);
    m_bank->setEditText(QString());
    // BANCO holds 30 characters; a longer name is refused while typing.
    m_bank->lineEdit()->setMaxLength(Schema::table(QStringLiteral("CHEQUES"))->column(QStringLiteral("BANCO"))->size);

    DBEdit *number = edit(QStringLiteral("Número do Cheque"), cheques, QStringLiteral("NCHEQUE"));
    DBEdit *amount = edit(QStringLiteral("Valor [R$]"), cheques, QStringLiteral("VALOR"));
    DBEdit *client = edit(QStringLiteral("Nome do Cliente"), cheques, QStringLiteral("NOMECLIENTE"));

    m_pickClient = FormLayout::button(QStringLiteral("..."), this);
    m_pickClient->setToolTip(QStringLiteral("Buscar Cliente"));
    m_pickClient->setFixedWidth(32);
    m_addClient = new QPushButton(this);
    m_addClient->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_addClient->setAccessibleName(QStringLiteral("Adicionar Cliente"));
    m_addClient->setToolTip(QStringLiteral("Adicionar Cliente"));
    m_addClient->setAutoDefault(false);

    m_dueDate = new QDateEdit(this);
    m_dueDate->setLocale(BrFormat::locale());
    m_dueDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dueDate->setCalendarPopup(true);
    // Today remains the due date of a new cheque and of any row whose DATA is not a valid date,
    // since readUnboundControls overwrites it only for a valid one.
    m_dueDate->setDate(QDate::currentDate());

    auto *notes = new DBMemo(this);
    notes->bind(cheques, QStringLiteral("ANOTA"));

    m_cleared = new QComboBox(this);
    m_cleared->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    // With no choice, writeUnboundControls leaves QUITADO untouched, so the cheque keeps whatever
    // the row already held there.
    m_cleared->setCurrentIndex(-1);

    for (QWidget *box : std::initializer_list<QWidget *>{m_bank, number, amount, client, m_dueDate, notes, m_cleared})
        EditColours::setEditable(box, true);

    auto *clientRow = new QHBoxLayout;
    clientRow->setContentsMargins(0, 0, 0, 0);
    clientRow->addWidget(captioned(QStringLiteral("Nome do Cliente"), client), 1);
    clientRow->addWidget(m_pickClient, 0, Qt::AlignBottom);
    clientRow->addWidget(m_addClient, 0, Qt::AlignBottom);

    auto *grid = new QGridLayout;
    grid->addWidget(m_kind, 0, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("Banco"), m_bank), 1, 0);
    grid->addWidget(captioned(QStringLiteral("Número do Cheque"), number), 1, 1);
    grid->addWidget(colouredCaption(QStringLiteral("Valor [R$]"), amount, QColor(255, 0, 0)), 2, 0);
    grid->addWidget(colouredCaption(QStringLiteral("Data de Vencimento"), m_dueDate, QColor(0, 128, 0)), 2, 1);
    grid->addLayout(clientRow, 3, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("Anotações Gerais"), notes), 4, 0, 1, 2);
    grid->addWidget(captioned(QStringLiteral("Este cheque já foi quitado"), m_cleared), 5, 0);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 200);
    notes->setFixedHeight(80);

    FormLayout::layOutRecordWindow(this, grid, QStringLiteral("Cancelar"));
    connect(m_pickClient, &QPushButton::clicked, this, &TCadChequeForm::pickClient);
    connect(m_addClient, &QPushButton::clicked, this, &TCadChequeForm::addClient);
}

bool TCadChequeForm::registerReceived(QWidget *opener, const ReceivedCheque &cheque)
{
    // The unique_ptr owns the window, so it is destroyed on every return: saved, cancelled or
    // never begun.
    auto window = std::make_unique<TCadChequeForm>(opener);
    Dataset *cheques = window->dataset();
    // beginNew starts the new row before NOMECLIENTE and VALOR are set on it; the amount goes in
    // as a double taken from Money.
    const bool begun = Messages::attempt(opener, [&] {
        window->editor().beginNew();
        cheques->field(QStringLiteral("NOMECLIENTE")).setString(cheque.clientName);
        cheques->field(QStringLiteral("VALOR")).setFloat(cheque.amount.toDouble());
    });
    // If any step failed, the half-begun row is cancelled and the window is never shown.
    if (!begun) {
        window->editor().cancel();
        return false;
    }
    window->setWindowTitle(kNewCaption);
    // Set after the constructor's defaults: kind Received, client buttons off because the client
    // comes from the calling screen, due date today.
    window->m_kind->setItemIndex(kReceivedItem);
    window->setClientButtonsEnabled(false);
    window->m_dueDate->setDate(QDate::currentDate());
    return Messages::execModal(window.get()) == QDialog::Accepted;
}

void TCadChequeForm::setClientButtonsEnabled(bool enabled)
{
    m_pickClient->setEnabled(enabled);
    m_addClient->setEnabled(enabled);
}

void TCadChequeForm::readUnboundControls()
{
    Dataset *cheques = dataset();
    const QDateTime due = cheques->field(QStringLiteral("DATA")).asDateTime();
    if (due.isValid())
        m_dueDate->setDate(due.date());
    const QString kind = cheques->field(QStringLiteral("TIPO")).asString();
    // Only "REC" selects Cheque Recebido; an empty or any other TIPO shows as Cheque Emitido and
    // is saved back as "EMI".
    m_kind->setItemIndex(kind == Cheques::kReceived ? kReceivedItem : kIssuedItem);
    const QString cleared = cheques->field(QStringLiteral("QUITADO")).asString();
    // "sim" and "nao" select Sim and Não; anything else, empty included, clears the choice to -1.
    m_cleared->setCurrentIndex(cleared == Cheques::kCleared      ? kYesItem
                               : cleared == Cheques::kNotCleared ? kNoItem
                                                                 : -1);
    m_bank->setEditText(cheques->field(QStringLiteral("BANCO")).asString());
}

void TCadChequeForm::writeUnboundControls()
{
    Dataset *cheques = dataset();
    // The fields are written directly, so the row is put in edit state first when it is not
    // already being edited.
    if (!cheques->isEditing())
        cheques->edit();
    cheques->field(QStringLiteral("TIPO"))
        .setString(m_kind->itemIndex() == kReceivedItem ? Cheques::kReceived : Cheques::kIssued);
    if (m_cleared->currentIndex() == kYesItem)
        cheques->field(QStringLiteral("QUITADO")).setString(Cheques::kCleared);
    else if (m_cleared->currentIndex() == kNoItem)
        cheques->field(QStringLiteral("QUITADO")).setString(Cheques::kNotCleared);
    cheques->field(QStringLiteral("BANCO")).setString(m_bank->currentText());
    // Stored at midnight; the list's filter takes each day from its midnight to the next, so a
    // cheque due on any day of a chosen range falls inside it.
    cheques->field(QStringLiteral("DATA")).setDateTime(QDateTime(m_dueDate->date(), QTime(0, 0)));
}

QString TCadChequeForm::validationMessage() const
{
    // Only the cheque number is checked, and a number of spaces alone counts as empty; an empty
    // return means no complaint.
    if (dataset()->field(QStringLiteral("NCHEQUE")).asString().trimmed().isEmpty())
        return QStringLiteral("Número do Cheque não pode estar em branco!");
    return {};
}

void TCadChequeForm::pickClient()
{
    // The picker writes the chosen client's name into this cheque.
    TClientesForm2::pick(this, QStringLiteral("cheque"));
}

void TCadChequeForm::addClient()
{
    // The new client is only registered; this cheque's client name stays as typed.
    TClientesForm::addFromOtherScreen(this);
}
