/*
 * Forwards the point of sale's requests to the cheque record, the carnê window and the receipt
 * preview.
 */
#include "salehandoffs.h"

#include "carnehandoff.h"
#include "chequesrecord.h"
#include "dm.h"
#include "firebird.h"
#include "messages.h"
#include "salereceipt.h"

namespace SaleHandOffs {

void registerCheque(QWidget *pointOfSale, const SaleForPayment &sale)
{
    TCadChequeForm::registerReceived(pointOfSale, ReceivedCheque{sale.clientName, sale.saleTotal});
}

QList<int> registerCarne(QWidget *pointOfSale, const SaleForPayment &sale)
{
    fb::Connection &db = DM->Database();
    // Carnês saved afterwards for this sale have keys above this maximum, and the query run after
    // registerForSale returns them: with a maximum of 120, carnês 121 and 122 saved for the sale
    // come back. If this read fails, the carnê window is not opened and the list is empty.
    int before = 0;
    if (!Messages::attempt(pointOfSale,
                           [&] { before = db.scalar(QStringLiteral("select max(idcarne) from carnes")).toInt(); }))
        return {};
    CarneHandOff::registerForSale(pointOfSale,
                                  SaleForCarne{sale.saleKey, sale.clientName, sale.saleTotal, sale.saleDate});
    QList<int> saved;
    Messages::attempt(pointOfSale, [&] {
        auto cursor = db.openCursor(QStringLiteral("select idcarne from carnes where idcarne > ? and idvenda = ?"),
                                    {before, sale.saleKey});
        std::vector<QVariant> row;
        while (cursor->fetch(row))
            saved.append(row[0].toInt());
    });
    return saved;
}

void previewReceipt(QWidget *pointOfSale, int saleKey)
{
    SaleReceipt::preview(pointOfSale, saleKey);
}

} // namespace SaleHandOffs
