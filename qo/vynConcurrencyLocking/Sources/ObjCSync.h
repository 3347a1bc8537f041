#pragma once
// A lock over one process-wide monitor: every ObjCSync excludes every other, and the holding
// thread may enter again.

#include "vynConcurrencyLocking/NonRecursiveLocking.h"

namespace qo {

class ObjCSync : public NonRecursiveLocking {
protected:
    void perform(Invoke invoke, void* body) override;
};

} // namespace qo
