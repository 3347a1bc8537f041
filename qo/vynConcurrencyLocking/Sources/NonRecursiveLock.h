#pragma once
// The factory of the default lock kind.

#include "vynConcurrencyLocking/UnfairLock.h"

#include <memory>

namespace qo {

struct NonRecursiveLock {
    // A new UnfairLock at every call.
    static std::unique_ptr<NonRecursiveLocking> make() { return std::make_unique<UnfairLock>(); }
};

} // namespace qo
