/*
 * Deletes a sale and its dependants inside one savepoint, then commits with commitRetaining.
 */
#include "saledeletion.h"

#include "firebird.h"
#include "recordconventions.h"
#include "salestock.h"
#include "savepoint.h"

namespace Sales {

Deletion deleteSale(fb::Connection &db, int saleKey)
{
    Savepoint deletion(db);
    // A failed lock is reported as the sale already gone, before anything is written or given
    // back.
    if (!Records::lockRow(db, QStringLiteral("vendas"), QStringLiteral("idvenda"), saleKey))
        return Deletion::Gone;
    SaleStock::giveBack(db, saleKey);
    db.execute(QStringLiteral("delete from ivendas where idvendas = ?"), {saleKey});
    db.execute(QStringLiteral("delete from prodent where idvenda = ?"), {saleKey});
    db.execute(QStringLiteral("delete from vendas where idvenda = ?"), {saleKey});
    deletion.release();
    db.commitRetaining();
    return Deletion::Deleted;
}

} // namespace Sales
