#pragma once
// The default lock kind: a plain non-recursive mutex.

#include "vynConcurrencyLocking/NonRecursiveLocking.h"

#include <mutex>

namespace qo {

class UnfairLock : public NonRecursiveLocking {
protected:
    void perform(Invoke invoke, void* body) override
    {
        std::lock_guard guard(lock_);
        invoke(body);
    }

private:
    std::mutex lock_;
};

} // namespace qo
