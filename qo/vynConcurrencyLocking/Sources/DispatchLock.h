#pragma once
// A lock that runs each body as one work item of a serial queue of its own, waiting for it.

#include "vynConcurrencyLocking/NonRecursiveLocking.h"

#include "Dispatch/DispatchQueue.h"

namespace qo {

class DispatchLock : public NonRecursiveLocking {
public:
    DispatchLock();

protected:
    void perform(Invoke invoke, void* body) override;

private:
    DispatchQueue lockQueue_;
};

} // namespace qo
