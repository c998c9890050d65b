#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Dataset;
namespace fb {
class Connection;
}

// One item of a sale as the stock sees it.
struct SoldItem {
    int productKey = 0; // PRODFORNE.IDPROD
    QString number;     // NPROD as typed or picked
    QString description;
    double quantity = 0;
};

// The stock exits a finished sale writes into PRODENT, one per item, inside
// the sale's own save.
namespace SaleMovements {

// The items the sale holds in its items dataset, in the order entered.
QList<SoldItem> itemsOf(Dataset &items);

// What the sale's header puts into each exit.
struct SaleHeader {
    int saleKey = 0;
    QDate date;
    QString client;
    QString seller;
};

// Writes one exit per item, from the first, each under the next free
// IDPRODENT; a key another workstation holds meanwhile is passed over. The
// product's supplier name is read from the product. Throws fb::Error; the
// caller's savepoint then takes back whatever was written.
void write(fb::Connection &db, const SaleHeader &sale, const QList<SoldItem> &items);

} // namespace SaleMovements
