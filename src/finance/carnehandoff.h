#pragma once

#include "money.h"

#include <QDate>
#include <QString>

class QWidget;

// What the point of sale knows of a sale paid by carnê.
struct SaleForCarne {
    int saleKey;
    QString clientName;
    Money saleTotal;
    QDate saleDate;
};

namespace CarneHandOff {
// "Cadastrar Carnê" of the point of sale: a new carnê for the sale, prefilled as the point of sale prepares it,
// completed and saved in the carnê window (modal).
void registerForSale(QWidget *parent, const SaleForCarne &sale);
} // namespace CarneHandOff
