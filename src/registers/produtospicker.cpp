/*
 * Builds the product picker over the shared dataset DM->ProdForneQuery, with a search bar above
 * its grid, and the two point-of-sale helpers that use it. chooseProduct first checks that the
 * dataset stands on a product. It then reloads every product into that dataset, shows the picker
 * modally and returns the accepted row. fillSaleItem copies such a row into the sale item being
 * entered. Searching reopens the same shared dataset that the product list opens on, so what a
 * search finds stays in that dataset after the picker closes.
 */
#include "produtospicker.h"

#include "dataset.h"
#include "dbgrid.h"
#include "dm.h"
#include "firebird.h"
#include "formlayout.h"
#include "messages.h"
#include "produtostextos.h"
#include "recordconventions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

// The grid shows only the product number and description of the shared dataset. The search bar
// goes into the layout that RegisterPicker reserves above the grid.
TProdForm2::TProdForm2(QWidget *parent)
    : RegisterPicker(DM->ProdForneQuery, QStringLiteral("Produtos"),
                     {{QStringLiteral("Cod. Produto"), QStringLiteral("NPROD")},
                      {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")}},
                     parent)
{
    // Only a close box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *label = new QLabel(QStringLiteral("Busca por produto:"));
    m_searchBox = new QLineEdit;
    m_searchBox->setAccessibleName(QStringLiteral("Busca por produto:"));
    label->setBuddy(m_searchBox);
    auto *search = FormLayout::button(QStringLiteral("Procurar"), this);
    auto *searchBar = new QHBoxLayout;
    searchBar->addWidget(label);
    searchBar->addWidget(m_searchBox, 1);
    searchBar->addWidget(search);
    topLayout()->addLayout(searchBar);
    // Column 1 is the description, widened to 300 so that long descriptions stay readable.
    grid()->setColumnWidth(1, 300);

    connect(search, &QPushButton::clicked, this, &TProdForm2::procurar);
}

Statement TProdForm2::searchStatement(const QString &typed)
{
    // ProductTexts::kAll serves as the base statement. The table prodforne and the column
    // descricao are named for the search, and the results are ordered by description.
    return Sql::searchStatement(DM->Database(),
                                {ProductTexts::kAll, QStringLiteral("prodforne"), QStringLiteral("descricao"),
                                 QStringLiteral("order by descricao"), ProductTexts::kAll},
                                typed);
}

void TProdForm2::procurar()
{
    // A failing reopen is reported over the picker instead of escaping the slot.
    Messages::attempt(this, [this] {
        const Statement s = searchStatement(m_searchBox->text());
        DM->ProdForneQuery->reopen(s.sql, s.params);
    });
}

namespace ProductPicker {

bool fillSaleItem(const QVariantMap &product, Dataset &items)
{
    // Nothing is written unless the dataset is in an edit or insert state, and false tells the
    // caller that no item took the product.
    if (!items.isEditing())
        return false;
    items.field(QStringLiteral("NPROD")).setValue(product.value(QStringLiteral("NPROD")));
    items.field(QStringLiteral("DESCRICAO")).setValue(product.value(QStringLiteral("DESCRICAO")));
    // The price comes from CUSTOVENDA. The total is read back from the fields just set, so a price
    // of 12.50 with quantity 1 gives a TOTALPROD of 12.50.
    items.field(QStringLiteral("VALORPROD")).setFloat(product.value(QStringLiteral("CUSTOVENDA")).toDouble());
    items.field(QStringLiteral("QTDE")).setFloat(1);
    items.field(QStringLiteral("TOTALPROD"))
        .setFloat(items.field(QStringLiteral("VALORPROD")).asFloat() * items.field(QStringLiteral("QTDE")).asFloat());
    // IDPROD, the product's key, links the sale item to its product.
    items.field(QStringLiteral("IDPRODUTO")).setInteger(product.value(QStringLiteral("IDPROD")).toInt());
    return true;
}

std::optional<QVariantMap> chooseProduct(QWidget *caller)
{
    // The check runs before any reopen. An empty product table, or a current row whose IDPROD is
    // 0, stops here with the message.
    if (!RegisterPicker::hasRecord(caller, DM->ProdForneQuery, QStringLiteral("IDPROD"),
                                   QStringLiteral("Não existe produto cadastrado!")))
        return std::nullopt;
    // The picker is owned by the unique_ptr and is destroyed inside chooseFrom once its row has
    // been copied out.
    return RegisterPicker::chooseFrom(std::make_unique<TProdForm2>(caller), caller, ProductTexts::kAll);
}

} // namespace ProductPicker
