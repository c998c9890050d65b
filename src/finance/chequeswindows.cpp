#include "financewindows.h"

namespace Finance {

void registerChequeWindows() {}

} // namespace Finance
