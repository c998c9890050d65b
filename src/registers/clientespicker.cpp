/*
 * Client picker built on RegisterPicker over the clients dataset, with a search bar that filters
 * by name. The static pick runs chooseClient and then acts on the chosen row by caller tag. It
 * writes the key and name into the sale, the name into the cheque, or reopens the orders on that
 * client. All of it runs inside Messages::attempt, so a database error is reported rather than
 * thrown.
 */
#include "clientespicker.h"

#include "dataset.h"
#include "dm.h"
#include "firebird.h"
#include "formlayout.h"
#include "messages.h"
#include "recordconventions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// The statement chooseClient opens the picker with, also handed to the search statement.
const QString kAllClients = QStringLiteral("select * from clientes");

// Writes into the caller's record, which the caller has in insert or edit; a
// record merely shown is put in edit, as a data control would do.
void writeIntoCallerRecord(Dataset *dataset, const QString &column, const QVariant &value)
{
    // A record already in insert or edit is written at once. Otherwise it is put in edit only when
    // open with a current row; with none, the value is dropped without a word.
    if (!dataset->isEditing()) {
        if (!dataset->isOpen() || dataset->currentRow() < 0)
            return;
        dataset->edit();
    }
    dataset->field(column).setValue(value);
}

} // namespace

TClientesForm2::TClientesForm2(QWidget *parent)
    : RegisterPicker(DM->ClientesQuery, QStringLiteral("Clientes"),
                     {{QStringLiteral("Cod. Cliente"), QStringLiteral("IDCLIENTE")},
                      {QStringLiteral("Nome"), QStringLiteral("NOME")}},
                     parent)
{
    auto *label = new QLabel(QStringLiteral("Busca por cliente:"), this);
    m_searchBox = new QLineEdit(this);
    // The label's text also names the box for screen readers, and the buddy ties the label to it.
    m_searchBox->setAccessibleName(label->text());
    label->setBuddy(m_searchBox);
    QPushButton *searchButton = FormLayout::button(QStringLiteral("Procurar"), this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(m_searchBox, 1);
    bar->addWidget(searchButton);
    topLayout()->addLayout(bar);
    connect(searchButton, &QPushButton::clicked, this, &TClientesForm2::search);
}

std::optional<QVariantMap> TClientesForm2::chooseClient(QWidget *caller, const QString &callerTag)
{
    // The clients dataset is checked before any picker is built, so with no client nothing is
    // created.
    if (!hasRecord(caller, DM->ClientesQuery, QStringLiteral("IDCLIENTE"),
                   QStringLiteral("Não existe cliente cadastrado!")))
        return std::nullopt;
    auto picker = std::make_unique<TClientesForm2>(caller);
    picker->setCallerTag(callerTag);
    return chooseFrom(std::move(picker), caller, kAllClients);
}

bool TClientesForm2::pick(QWidget *caller, const QString &callerTag)
{
    const std::optional<QVariantMap> client = chooseClient(caller, callerTag);
    if (!client)
        return false;
    const int key = client->value(QStringLiteral("IDCLIENTE")).toInt();
    const QString name = client->value(QStringLiteral("NOME")).toString();
    Messages::attempt(caller, [&] {
        // A tag other than these three writes nothing, yet pick still returns true because a
        // client was chosen.
        if (callerTag == QLatin1String("vendas")) {
            writeIntoCallerRecord(DM->VendasQuery, QStringLiteral("IDCLIENTE"), key);
            writeIntoCallerRecord(DM->VendasQuery, QStringLiteral("NOMECLI"), name);
        } else if (callerTag == QLatin1String("ordem")) {
            // The service order editor then lists this client's orders.
            DM->OrdensQuery->reopen(QStringLiteral("select * from ordemserv where idcliente=?"), {key});
        } else if (callerTag == QLatin1String("cheque")) {
            writeIntoCallerRecord(DM->ChequesQuery, QStringLiteral("NOMECLIENTE"), name);
        }
    });
    return true;
}

void TClientesForm2::search()
{
    Messages::attempt(this, [this] {
        const Statement s = Sql::searchStatement(dataset()->connection(),
                                                 {QStringLiteral("select * from clientes"), QStringLiteral("clientes"),
                                                  QStringLiteral("nome"), QStringLiteral("order by nome"), kAllClients},
                                                 m_searchBox->text());
        dataset()->reopen(s.sql, s.params);
    });
}
