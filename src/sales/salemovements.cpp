/*
 * Reads the sold items from the sale's items dataset and writes one stock exit per item into
 * PRODENT on the caller's connection. Each exit carries the sale's key and date, a note from
 * SaleRules and the product's supplier name.
 */
#include "salemovements.h"

#include "dataset.h"
#include "firebird.h"
#include "keytaken.h"
#include "recordeditor.h"
#include "salerules.h"

#include <QDateTime>

namespace SaleMovements {

QList<SoldItem> itemsOf(Dataset &items)
{
    QList<SoldItem> sold;
    // A closed dataset gives no items, so write then writes nothing.
    if (!items.isOpen())
        return sold;
    // Fetched in full, so rowCount covers every item and not only the rows loaded so far.
    items.fetchAll();
    const int product = items.columnIndex(QStringLiteral("IDPRODUTO"));
    const int number = items.columnIndex(QStringLiteral("NPROD"));
    const int description = items.columnIndex(QStringLiteral("DESCRICAO"));
    const int quantity = items.columnIndex(QStringLiteral("QTDE"));
    for (int row = 0; row < items.rowCount(); ++row)
        sold.append({items.value(row, product).toInt(), items.value(row, number).toString(),
                     items.value(row, description).toString(), items.value(row, quantity).toDouble()});
    return sold;
}

void write(fb::Connection &db, const SaleHeader &sale, const QList<SoldItem> &items)
{
    const QString note = SaleRules::movementNote(sale.client, sale.saleKey, sale.seller);
    const QDateTime date = sale.date.startOfDay();
    for (const SoldItem &item : items) {
        // The movement keeps the first 100 characters of the product's supplier name.
        constexpr int kSupplierSize = 100; // PRODENT.NOMEFORNE
        QVariant supplier =
            db.scalar(QStringLiteral("select nomeforne from prodforne where idprod = ?"), {item.productKey});
        if (!supplier.isNull())
            supplier = supplier.toString().left(kSupplierSize);
        // The key is read again for each item, then raised by one for each taken key: with a
        // maximum of 40 it tries 41, then 42, up to kKeyTries attempts; any other error is
        // rethrown at once.
        int key = db.scalar(QStringLiteral("select max(idprodent) from prodent")).toInt() + 1;
        for (int attempt = 1;; ++attempt, ++key) {
            try {
                db.execute(
                    QStringLiteral("insert into prodent (idprodent, idvenda, idprod, descricao, datacad, "
                                   "qtdeent, tipo, nomeforne, nprod, obs) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {key, sale.saleKey, item.productKey, item.description, date, item.quantity, QStringLiteral("saida"),
                     supplier, item.number, note});
                break;
            } catch (const fb::Error &e) {
                if (!Records::keyTaken(e) || attempt == RecordEditor::kKeyTries)
                    throw;
            }
        }
    }
}

} // namespace SaleMovements
