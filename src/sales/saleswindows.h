#pragma once

// The sales windows the main window opens: the point of sale and the sales
// list, with the receipt and the sales report they print.
namespace Sales {

// Registers every opener of this folder with Modules; main() calls it once.
void registerWindows();

// One per kind of window, each in the file of its windows.
void registerPointOfSaleWindows();
void registerSalesListWindows();

} // namespace Sales
