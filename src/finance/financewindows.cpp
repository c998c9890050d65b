#include "financewindows.h"

namespace Finance {

void registerWindows()
{
    registerChequeWindows();
    registerPayableWindows();
}

} // namespace Finance
