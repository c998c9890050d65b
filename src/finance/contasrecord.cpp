#include "contasrecord.h"

#include "contasfiltro.h"
#include "contastextos.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dm.h"
#include "editcolours.h"
#include "formlayout.h"
#include "messages.h"
#include "money.h"
#include "recordsequences.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A caption in a colour of its own over its control, in a grid cell.
QLabel *captioned(QGridLayout *grid, int row, int column, const QString &caption, QWidget *control,
                  const QColor &colour = QColor(), int columnSpan = 1)
{
    auto *label = new QLabel(caption);
    label->setBuddy(control);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    control->setAccessibleName(caption);
    grid->addWidget(label, row, column, 1, columnSpan);
    grid->addWidget(control, row + 1, column, 1, columnSpan);
    return label;
}

// The picker's day, or nothing when it is blank.
QVariant dayOf(const DBDateEdit *picker)
{
    const QDate day = picker->shownDate();
    return day.isValid() ? QVariant(day.startOfDay()) : QVariant();
}

// Shows a stored date in a picker; an empty one leaves it blank.
void showDay(DBDateEdit *picker, const Field &field)
{
    const QDateTime value = field.asDateTime();
    picker->setDate(value.isValid() ? value.date() : picker->minimumDate());
}

} // namespace

TCadFinForm::TCadFinForm(QWidget *parent) : RecordWindow(DM->ContasPagQuery, PayableTexts::recordTexts(), parent)
{
    setWindowTitle(PayableTexts::kNewCaption);
    Dataset *accounts = DM->ContasPagQuery;

    auto *grid = new QGridLayout;
    m_name = new DBEdit;
    m_name->bind(accounts, QStringLiteral("NOMECONTA"));
    captioned(grid, 0, 0, QStringLiteral("Nome da Conta"), m_name, {}, 3);

    auto *document = new DBEdit;
    document->bind(accounts, QStringLiteral("NDOC"));
    captioned(grid, 2, 0, QStringLiteral("Nº do Documento"), document);
    m_documentDate = new DBDateEdit;
    captioned(grid, 2, 1, QStringLiteral("Data do Documento"), m_documentDate);

    m_amount = new DBEdit;
    m_amount->bind(accounts, QStringLiteral("VALOR"));
    captioned(grid, 4, 0, QStringLiteral("Valor - R$"), m_amount, QColor(0, 128, 0));
    m_dueDate = new DBDateEdit;
    captioned(grid, 4, 1, QStringLiteral("Data de Vencimento"), m_dueDate, QColor(255, 0, 0));

    m_description = new DBMemo;
    m_description->bind(accounts, QStringLiteral("DESCRICAO"));
    m_description->setFixedHeight(70);
    captioned(grid, 6, 0, QStringLiteral("Descrição"), m_description, {}, 3);

    m_status = new QComboBox;
    m_status->addItems({Payables::kOpen, Payables::kPaid});
    m_status->setCurrentIndex(-1);
    captioned(grid, 8, 0, QStringLiteral("Situação"), m_status);
    m_paymentDate = new DBDateEdit;
    m_paymentCaption = captioned(grid, 8, 1, QStringLiteral("Data do Pagamento"), m_paymentDate);
    showPaymentDate(false);

    auto *registered = new DBDateEdit;
    registered->bind(accounts, QStringLiteral("DATACAD"));
    captioned(grid, 8, 2, QStringLiteral("Data de Cadastro"), registered);

    // A new account's dates start on today; a change shows its own.
    for (DBDateEdit *picker : {m_documentDate, m_dueDate})
        picker->setDate(QDate::currentDate());

    EditColours::setEditable(
        {m_name, document, m_documentDate, m_amount, m_dueDate, m_description, m_status, m_paymentDate, registered},
        true);

    auto *save = FormLayout::button(QStringLiteral("Gravar"), this);
    auto *cancelButton = FormLayout::button(QStringLiteral("Cancelar"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    grid->setColumnMinimumWidth(0, 170);
    grid->setColumnMinimumWidth(1, 130);
    grid->setColumnMinimumWidth(2, 130);

    connect(save, &QPushButton::clicked, this, &TCadFinForm::gravar);
    connect(cancelButton, &QPushButton::clicked, this, &RecordWindow::cancel);
    // Only a change of status proposes today's payment: choosing "Quitado"
    // again keeps the date shown.
    connect(m_status, &QComboBox::currentIndexChanged, this, &TCadFinForm::statusChosen);
}

void TCadFinForm::showPaymentDate(bool shown)
{
    m_paymentCaption->setVisible(shown);
    m_paymentDate->setVisible(shown);
}

// The user's choice: a paid account is paid today unless told otherwise.
void TCadFinForm::statusChosen(int index)
{
    showPaymentDate(index == Quitado);
    if (index == Quitado)
        m_paymentDate->setDate(QDate::currentDate());
}

void TCadFinForm::readUnboundControls()
{
    Dataset *accounts = dataset();
    showDay(m_documentDate, accounts->field(QStringLiteral("DATADOC")));
    showDay(m_dueDate, accounts->field(QStringLiteral("DATAVENCTO")));
    const QString status = accounts->field(QStringLiteral("SITUACAO")).asString();
    const QSignalBlocker loading(m_status);
    if (status == Payables::kOpen) {
        m_status->setCurrentIndex(EmAberto);
        showPaymentDate(false);
    } else if (status == Payables::kPaid) {
        m_status->setCurrentIndex(Quitado);
        showPaymentDate(true);
        showDay(m_paymentDate, accounts->field(QStringLiteral("DATAPAGTO")));
    } else {
        m_status->setCurrentIndex(-1);
        showPaymentDate(false);
    }
}

void TCadFinForm::writeUnboundControls()
{
    Dataset *accounts = dataset();
    accounts->field(QStringLiteral("DATADOC")).setValue(dayOf(m_documentDate));
    accounts->field(QStringLiteral("DATAVENCTO")).setValue(dayOf(m_dueDate));
    // Without a choice the status and the payment date stay as they are.
    if (m_status->currentIndex() == EmAberto) {
        accounts->field(QStringLiteral("SITUACAO")).setString(Payables::kOpen);
        accounts->field(QStringLiteral("DATAPAGTO")).clear();
    } else if (m_status->currentIndex() == Quitado) {
        accounts->field(QStringLiteral("SITUACAO")).setString(Payables::kPaid);
        accounts->field(QStringLiteral("DATAPAGTO")).setValue(dayOf(m_paymentDate));
    }
}

QString TCadFinForm::validationMessage() const
{
    if (dataset()->field(QStringLiteral("NOMECONTA")).asString().trimmed().isEmpty())
        return PayableTexts::kNameMissing;
    // An amount is a number of reais with at most four decimals, as the
    // shop's money is kept.
    const QString amount = m_amount->text().trimmed();
    if (!m_amount->holdsTypedText() || (!amount.isEmpty() && !Money::parse(amount)))
        return PayableTexts::kAmountUnreadable;
    if (!m_description->fitsField())
        return PayableTexts::kDescriptionTooLong.arg(dataset()->field(QStringLiteral("DESCRICAO")).size());
    return {};
}

void TCadFinForm::gravar()
{
    if (!isNewRecord() && !stillInDatabase())
        return;
    RecordSequences::saveRecord(*this);
}

// Another workstation may have deleted the account while it was being
// changed: saving would then write nothing. The user is told and the typing
// stays, to be copied or cancelled.
bool TCadFinForm::stillInDatabase()
{
    int found = 0;
    const bool asked = Messages::attempt(this, [&] {
        const int key = dataset()->field(PayableTexts::kKeyColumn).asInteger();
        found = dataset()
                    ->connection()
                    .scalar(QStringLiteral("select count(*) from contaspagar where idconta = ?"), {key})
                    .toInt();
    });
    if (asked && found == 0)
        Messages::inform(this, PayableTexts::kGoneOnEdit);
    return asked && found > 0;
}
