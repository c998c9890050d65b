/*
 * Runs the three registrations: cheques, payables, then carnês.
 */
#include "financewindows.h"

namespace Finance {

void registerWindows()
{
    registerChequeWindows();
    registerPayableWindows();
    registerCarneWindows();
}

} // namespace Finance
