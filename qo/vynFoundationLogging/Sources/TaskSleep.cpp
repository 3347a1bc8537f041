#include "vynFoundationLogging/TaskSleep.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qo {

std::uint64_t sleepNanoseconds(double seconds)
{
    return static_cast<std::uint64_t>(seconds * 1'000'000'000);
}

void taskSleep(double seconds, std::stop_token stop)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    const auto ns = std::min<std::uint64_t>(sleepNanoseconds(seconds), std::chrono::hours(24 * 365 * 100) / std::chrono::nanoseconds(1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::nanoseconds(ns);
    if (wake.wait_until(lock, stop, deadline, [] { return false; }) || stop.stop_requested())
        throw CancellationError();
}

} // namespace qo
