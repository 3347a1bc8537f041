#include "vynConcurrencyLocking/ObjCSync.h"

#include <mutex>

namespace qo {

namespace {

// Every instance keys the monitor of the same number, 0.
std::recursive_mutex& sharedMonitor()
{
    static std::recursive_mutex monitor;
    return monitor;
}

} // namespace

void ObjCSync::perform(Invoke invoke, void* body)
{
    std::lock_guard guard(sharedMonitor());
    invoke(body);
}

} // namespace qo
