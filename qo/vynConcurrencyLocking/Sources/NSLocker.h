#pragma once
// A lock over a blocking lock object of its own.

#include "vynConcurrencyLocking/NonRecursiveLocking.h"

#include <mutex>

namespace qo {

class NSLocker : public NonRecursiveLocking {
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
