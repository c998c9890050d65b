#pragma once

#include <QList>
#include <QString>

namespace fb {
class Connection;
}

// The products' quantity in stock (PRODFORNE.QTDEDISP) follows the sales: a
// finished sale takes its items out of stock, a deleted sale puts them back.
// Both run inside the caller's transaction (its savepoint when it has one)
// and land whole or change nothing; the caller commits.
namespace SaleStock {

// One item of a sale as far as the stock is concerned.
struct Item {
    int productKey = 0;  // PRODFORNE.IDPROD
    QString description; // named in NotAvailable
    double quantity = 0; // units sold, up to four decimals
};

// Thrown by take() when a product has fewer units available than the sale's
// items of it (or is no longer registered); nothing is changed.
struct NotAvailable {
    QString description;
};

// Lowers each product's QTDEDISP by its items; several items of one product
// add up. Every product row is read again and held until the caller's
// transaction ends, so a sale made meanwhile at another workstation is seen
// and no change of another workstation is lost. A row another workstation is
// still writing fails at once with its fb::Error (an update conflict).
void take(fb::Connection &db, const QList<Item> &items);

// Puts back the quantities of the sale's IVENDAS rows, holding each product
// row in the same way. Products deleted since the sale have no stock to
// return to and are passed over.
void giveBack(fb::Connection &db, int saleKey);

} // namespace SaleStock
