/*
 * Finishes a sale through the record editor's single save. finalise first writes the header's
 * date, total and payment into the sale row and copies the sale's client onto each item row. It
 * then hands the editor a callback that runs inside the save: the callback takes the stock, writes
 * the movements and moves the carnês to the key just stored. findProduct and quantityInStock serve
 * the item line before any of this happens.
 */
#include "salesave.h"

#include "dataset.h"
#include "firebird.h"
#include "produtoscodigo.h"
#include "recordeditor.h"
#include "salemovements.h"
#include "salestock.h"

namespace SaleSave {

bool findProduct(Dataset &lookup, const QString &typed)
{
    // A code made only of digits goes to ProductCode::find. Any other text is matched exactly
    // against NPROD after trimming.
    if (ProductCode::digits(typed))
        return ProductCode::find(lookup, typed);
    const QString text = typed.trimmed();
    // A blank code closes the query, so the query stands on no product and nothing stale is left
    // to read.
    if (text.isEmpty()) {
        lookup.close();
        return false;
    }
    lookup.reopen(QStringLiteral("select * from prodforne where nprod = ?"), {text});
    return !lookup.isEmpty();
}

double quantityInStock(fb::Connection &db, int productKey)
{
    return db.scalar(QStringLiteral("select qtdedisp from prodforne where idprod = ?"), {productKey}).toDouble();
}

void finalise(RecordEditor &sale, Dataset &items, const Header &header)
{
    Dataset &row = sale.dataset();
    row.field(QStringLiteral("DATAVENDA")).setString(header.date.toString(QStringLiteral("dd/MM/yyyy")));
    row.field(QStringLiteral("TOTALVENDA")).setFloat(header.netTotal.toDouble());
    row.field(QStringLiteral("FORMAPAGTO")).setString(header.payment);
    // Every item of the sale belongs to the sale's client, picked before or after it was included.
    const QVariant client = row.field(QStringLiteral("IDCLIENTE")).value();
    // Every item row is edited and posted again, because the client may have been picked or
    // cleared after an item was included.
    for (int r = 0; r < items.rowCount(); ++r) {
        items.moveTo(r);
        items.edit();
        items.field(QStringLiteral("IDCLIENTE")).setValue(client);
        items.post();
    }
    // The items are collected before the save, from the rows just posted. SaleStock receives only
    // each item's key, description and quantity.
    const QList<SoldItem> sold = SaleMovements::itemsOf(items);
    QList<SaleStock::Item> taken;
    for (const SoldItem &item : sold)
        taken.append({item.productKey, item.description, item.quantity});
    fb::Connection &db = row.connection();
    try {
        sale.save([&] {
            // The key is read inside the callback, after the editor has stored the row, so the
            // stock exits and carnês carry the number actually saved and not the one shown.
            const int key = row.field(QStringLiteral("IDVENDA")).asInteger();
            SaleStock::take(db, taken);
            SaleMovements::write(db, {key, header.date, header.client, header.seller}, sold);
            for (int carne : header.carnes)
                db.execute(QStringLiteral("update carnes set idvenda = ? where idcarne = ?"), {key, carne});
        });
    } catch (const SaleStock::NotAvailable &missing) {
        throw Refused{kNotAvailable + QStringLiteral("\n\nProduto: ") + missing.description};
    }
}

} // namespace SaleSave
