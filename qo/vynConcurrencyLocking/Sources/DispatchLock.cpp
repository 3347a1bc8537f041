#include "vynConcurrencyLocking/DispatchLock.h"

namespace qo {

DispatchLock::DispatchLock() : lockQueue_("com.qo.concurrency.DispatchLock") {}

void DispatchLock::perform(Invoke invoke, void* body)
{
    // The queue hands the body's exception back to this thread.
    lockQueue_.sync([invoke, body] { invoke(body); });
}

} // namespace qo
