#include "salehandoffs.h"

#include "carnehandoff.h"
#include "chequesrecord.h"
#include "salereceipt.h"

namespace SaleHandOffs {

void registerCheque(QWidget *pointOfSale, const SaleForPayment &sale)
{
    TCadChequeForm::registerReceived(pointOfSale, ReceivedCheque{sale.clientName, sale.saleTotal});
}

void registerCarne(QWidget *pointOfSale, const SaleForPayment &sale)
{
    CarneHandOff::registerForSale(pointOfSale,
                                  SaleForCarne{sale.saleKey, sale.clientName, sale.saleTotal, sale.saleDate});
}

void previewReceipt(QWidget *pointOfSale, int saleKey)
{
    SaleReceipt::preview(pointOfSale, saleKey);
}

} // namespace SaleHandOffs
