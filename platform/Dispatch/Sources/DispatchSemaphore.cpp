/*
 * Keeps a count under a mutex, shared by all copies through state_, with a condition variable for
 * those waiting. A signal adds one and wakes one waiter; a wait takes one away once the count is
 * above zero.
 */
#include "Dispatch/DispatchSemaphore.h"

#include <condition_variable>
#include <mutex>

struct DispatchSemaphore::State {
    std::mutex mutex;
    std::condition_variable signalled;
    long value;
};

DispatchSemaphore::DispatchSemaphore(long value) : state_(std::make_shared<State>())
{
    state_->value = value;
}

void DispatchSemaphore::signal() const
{
    std::lock_guard lock(state_->mutex);
    ++state_->value;
    state_->signalled.notify_one();
}

void DispatchSemaphore::wait() const
{
    std::unique_lock lock(state_->mutex);
    // The condition is tested again on each wake-up, since another thread may have taken the count
    // first.
    state_->signalled.wait(lock, [this] { return state_->value > 0; });
    --state_->value;
}

DispatchTimeoutResult DispatchSemaphore::wait(DispatchTime timeout) const
{
    std::unique_lock lock(state_->mutex);
    // The result is the condition's value at the end, so a timeout already past is a plain test
    // without waiting. Timing out leaves the count as it was.
    if (!state_->signalled.wait_until(lock, timeout.uptime, [this] { return state_->value > 0; }))
        return DispatchTimeoutResult::timedOut;
    --state_->value;
    return DispatchTimeoutResult::success;
}
