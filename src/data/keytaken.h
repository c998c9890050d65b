#pragma once

#include "firebird.h"

namespace Records {

// An insert found its key taken: by a row another workstation committed, or
// by one it has written and not yet committed (which, without waiting, the
// database reports as a conflict over the key). Saving under the next key is
// then the way on.
inline bool keyTaken(const fb::Error &e)
{
    return e.isKeyViolation() || (e.isUpdateConflict() && e.message().contains(QLatin1String("PRIMARY or UNIQUE KEY")));
}

} // namespace Records
