#include "saleswindows.h"

namespace Sales {

// The point of sale "TVendasForm" registers here.
void registerPointOfSaleWindows() {}

} // namespace Sales
