#pragma once
// A lock that spins (yielding the processor) while it waits.

#include "vynConcurrencyLocking/NonRecursiveLocking.h"

#include <atomic>

namespace qo {

class SpinLock : public NonRecursiveLocking {
protected:
    void perform(Invoke invoke, void* body) override;

private:
    std::atomic_flag lock_;
};

} // namespace qo
