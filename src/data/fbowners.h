#pragma once

// Owners for the Firebird client's interfaces, for the few sources that talk
// to the client directly (the connection wrapper, the backup's service
// manager). Every interface and parameter block taken from the client is held
// by one of these from the moment it is obtained, so it is given back on
// every path, a thrown error included.

#include <firebird/Interface.h>

#include <memory>

namespace fb {

struct ReleaseInterface {
    template <typename T>
    void operator()(T *p) const
    {
        p->release();
    }
};

struct DisposeInterface {
    template <typename T>
    void operator()(T *p) const
    {
        p->dispose();
    }
};

// A reference-counted interface: provider, attachment, service, transaction,
// statement, result set, metadata and its builder.
template <typename T>
using Ref = std::unique_ptr<T, ReleaseInterface>;

// An object the client disposes of: a status or a parameter block builder.
template <typename T>
using Disposable = std::unique_ptr<T, DisposeInterface>;

// Ends an interface with a call that releases it when it succeeds (detach,
// commit, free, close). When the call throws, the owner still holds the
// interface and releases it.
template <typename T, typename Call>
void finish(Ref<T> &owner, Call &&call)
{
    call(owner.get());
    [[maybe_unused]] T *released = owner.release();
}

} // namespace fb
