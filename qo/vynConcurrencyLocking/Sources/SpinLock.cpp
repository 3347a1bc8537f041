/*
 * Takes an atomic flag, runs the body and clears the flag in a guard's destructor; acquire and
 * release pair up, so each body sees its predecessor's writes.
 */
#include "vynConcurrencyLocking/SpinLock.h"

#include <thread>

namespace qo {

void SpinLock::perform(Invoke invoke, void* body)
{
    while (lock_.test_and_set(std::memory_order_acquire)) {
        while (lock_.test(std::memory_order_relaxed))
            std::this_thread::yield();
    }
    struct Release {
        std::atomic_flag& flag;
        ~Release() { flag.clear(std::memory_order_release); }
    } release{lock_};
    invoke(body);
}

} // namespace qo
