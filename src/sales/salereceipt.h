#pragma once

class QWidget;

// Every use the sales windows make of the printed receipt, in one place.
namespace SaleReceipt {

// The receipt filled for the sale, in the modal preview from which it is
// printed or saved. A database error is shown instead of the preview.
void preview(QWidget *parent, int saleKey);

} // namespace SaleReceipt
