#pragma once

#include "money.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

// Where the point of sale hands a sale to the windows of other subsystems:
// the cheque record, the carnê window and the receipt. Each hand-off is one
// function, so the windows it opens can change without the point of sale.
namespace SaleHandOffs {

// What the cheque and the carnê are registered for: the sale's number
// (provisional until the sale is saved), client, total and date.
struct SaleForPayment {
    int saleKey = 0;
    QString clientName;
    Money saleTotal;
    QDate saleDate;
};

// "Cadastrar Cheque": a new received cheque of the sale's client for its total.
void registerCheque(QWidget *pointOfSale, const SaleForPayment &sale);

// "Cadastrar Carnê": a new carnê for the sale, in the carnê window. The keys
// of the carnês saved there for the sale's number, so that a sale saved
// under another number than the one shown can take them along.
QList<int> registerCarne(QWidget *pointOfSale, const SaleForPayment &sale);

// Yes to "Imprimir Recibo": the receipt of a saved sale, previewed.
void previewReceipt(QWidget *pointOfSale, int saleKey);

} // namespace SaleHandOffs
