#include "financewindows.h"

namespace Finance {

void registerPayableWindows() {}

} // namespace Finance
