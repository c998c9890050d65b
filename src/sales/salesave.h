#pragma once

#include "money.h"

#include <QDate>
#include <QList>
#include <QString>

class Dataset;
class RecordEditor;
namespace fb {
class Connection;
}

// Finishing a sale at the counter, apart from the window: the product an
// item's code names, the quantity in stock, and the one save that writes the
// sale, its items, their stock exits and the lower quantities in stock, all
// of them or none.
namespace SaleSave {

// Looks a typed product code up on a look-up query: digits as the product
// number, with or without leading zeros (42, 042, 0000042); any other text
// as the exact number stored. True when the query stands on a product.
bool findProduct(Dataset &lookup, const QString &typed);

// The quantity in stock of a product as the database holds it now (0 when
// the product is gone).
double quantityInStock(fb::Connection &db, int productKey);

// What the header of the sale being finished says.
struct Header {
    QDate date;
    QString client;
    QString seller;
    QString payment;
    Money netTotal; // the items' sum less the discount
    // Carnês registered for the sale while it was open, under the number
    // then shown: they follow the sale to its final number.
    QList<int> carnes = {};
};

// The save was refused for a reason the user can act on (a product sold out
// at another workstation meanwhile); nothing was written.
struct Refused {
    QString message;
};
inline const QString kNotAvailable =
    QStringLiteral("Quantidade de item a vender é menor que a quantidade de item disponível em estoque!");

// Writes the sale the editor holds in insert, with the items dataset's
// included items: the sale row under a final number (the next free one),
// each item under it with the sale's client, one stock exit per item and
// each product's quantity in stock lowered by its items, in one savepoint,
// then commits. Throws Refused or fb::Error with nothing written and the
// sale and its items still pending for another try.
void finalise(RecordEditor &sale, Dataset &items, const Header &header);

} // namespace SaleSave
