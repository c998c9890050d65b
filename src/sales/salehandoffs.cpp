#include "salehandoffs.h"

#include "chequesrecord.h"
#include "messages.h"

namespace SaleHandOffs {

void registerCheque(QWidget *pointOfSale, const SaleForPayment &sale)
{
    TCadChequeForm::registerReceived(pointOfSale, ReceivedCheque{sale.clientName, sale.saleTotal});
}

void registerCarne(QWidget *pointOfSale, const SaleForPayment &sale)
{
    Q_UNUSED(sale);
    Messages::inform(pointOfSale, QStringLiteral("O cadastro de carnês ainda não está disponível nesta versão."));
}

void previewReceipt(QWidget *pointOfSale, int saleKey)
{
    Q_UNUSED(saleKey);
    Messages::inform(pointOfSale, QStringLiteral("A impressão do recibo ainda não está disponível nesta versão."));
}

} // namespace SaleHandOffs
