#include "saleswindows.h"

namespace Sales {

// The sales list "TListaVendasForm" registers here.
void registerSalesListWindows() {}

} // namespace Sales
