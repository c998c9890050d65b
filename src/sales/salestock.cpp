#include "salestock.h"

#include "firebird.h"
#include "money.h"
#include "recordconventions.h"
#include "savepoint.h"

#include <map>
#include <optional>

namespace SaleStock {

namespace {

// Quantities are added up in ten-thousandths, as the point of sale rounds
// them, so 0,1 + 0,2 units never fall short of 0,3 in stock.
struct ProductTotal {
    QString description;
    Money quantity;
};

// Holds the product's row; its quantity in stock as it is now, or nothing
// when the product is no longer registered.
std::optional<Money> lockedQuantity(fb::Connection &db, int productKey)
{
    if (!Records::lockRow(db, QStringLiteral("prodforne"), QStringLiteral("idprod"), productKey))
        return std::nullopt;
    const QVariant inStock = db.scalar(QStringLiteral("select qtdedisp from prodforne where idprod = ?"), {productKey});
    return Money::fromDouble(inStock.isNull() ? 0.0 : inStock.toDouble());
}

void store(fb::Connection &db, int productKey, Money quantity)
{
    db.execute(QStringLiteral("update prodforne set qtdedisp = ? where idprod = ?"), {quantity.toDouble(), productKey});
}

} // namespace

void take(fb::Connection &db, const QList<Item> &items)
{
    // In key order, the same order at every workstation.
    std::map<int, ProductTotal> byProduct;
    for (const Item &item : items) {
        ProductTotal &total = byProduct[item.productKey];
        if (total.description.isEmpty())
            total.description = item.description;
        total.quantity += Money::fromDouble(item.quantity);
    }
    atomically(db, [&] {
        for (const auto &[productKey, total] : byProduct) {
            if (total.quantity.isZero())
                continue;
            const std::optional<Money> available = lockedQuantity(db, productKey);
            if (!available || *available < total.quantity)
                throw NotAvailable{total.description};
            store(db, productKey, *available - total.quantity);
        }
    });
}

void giveBack(fb::Connection &db, int saleKey)
{
    std::map<int, Money> byProduct;
    {
        auto cursor = db.openCursor(
            QStringLiteral("select idproduto, qtde from ivendas where idvendas = ? and idproduto is not null"),
            {saleKey});
        std::vector<QVariant> row;
        while (cursor->fetch(row))
            byProduct[row[0].toInt()] += Money::fromDouble(row[1].isNull() ? 0.0 : row[1].toDouble());
    }
    atomically(db, [&] {
        for (const auto &[productKey, quantity] : byProduct) {
            if (quantity.isZero())
                continue;
            if (const std::optional<Money> inStock = lockedQuantity(db, productKey))
                store(db, productKey, *inStock + quantity);
        }
    });
}

} // namespace SaleStock
