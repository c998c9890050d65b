/*
 * Registers the point of sale and the sales list, in that order.
 */
#include "saleswindows.h"

namespace Sales {

void registerWindows()
{
    registerPointOfSaleWindows();
    registerSalesListWindows();
}

} // namespace Sales
