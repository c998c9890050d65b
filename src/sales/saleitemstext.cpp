/*
 * Renders the items panel's text from the items dataset, walking it from its first row to its
 * last.
 */
#include "saleitemstext.h"

#include "brformat.h"
#include "dataset.h"
#include "money.h"

#include <QStringList>

namespace Sales {

QString itemsText(Dataset &items)
{
    QStringList lines{QStringLiteral("Cod. Produto - Produto - Valor - Quantidade - Valor Total"), QString(58, u'-')};
    // Prices go through Money with two decimals, as in 1234,50.
    const auto amount = [](const Field &f) { return Money::fromDouble(f.asFloat()).toString(2, false); };
    for (bool more = items.first(); more; more = items.next()) {
        lines << QStringList{items.field(QStringLiteral("IDPRODUTO")).asString(),
                             items.field(QStringLiteral("DESCRICAO")).asString(),
                             amount(items.field(QStringLiteral("VALORPROD"))),
                             BrFormat::plainNumber(items.field(QStringLiteral("QTDE")).asFloat()),
                             amount(items.field(QStringLiteral("TOTALPROD")))}
                     .join(QStringLiteral(" - "));
    }
    // Back on the first row for the caller; with no items, only the title and hyphen lines are
    // returned.
    items.first();
    return lines.join(u'\n');
}

} // namespace Sales
