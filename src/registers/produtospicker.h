#pragma once

#include "registerpicker.h"
#include "statement.h"

class Dataset;
class QLineEdit;

// The product picker "Produtos": the point of sale chooses the product of the
// sale item it is entering. "OK" or a double click chooses the selected
// product, which the point of sale copies into its item.
class TProdForm2 : public RegisterPicker
{
    Q_OBJECT
public:
    explicit TProdForm2(QWidget *parent = nullptr);

    // The picker's search: every product, or those whose description holds the text.
    static Statement searchStatement(const QString &typed);

public Q_SLOTS:
    void procurar();

private:
    QLineEdit *m_searchBox;
};

namespace ProductPicker {

// What the point of sale's "..." does: with no product at all it says so;
// otherwise every product is listed and the picker shown modally. The chosen
// product's row (every column by name), or nothing.
std::optional<QVariantMap> chooseProduct(QWidget *caller);

// The item's columns from a product's row: number, description, price,
// quantity 1 and its total. False when the items dataset has no item being entered.
bool fillSaleItem(const QVariantMap &product, Dataset &items);

} // namespace ProductPicker
