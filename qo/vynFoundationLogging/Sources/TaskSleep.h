#pragma once
// An asynchronous sleep in seconds, for tasks: `co_await taskSleep(0.5);`. The thread is not held
// meanwhile; a cancelled task's sleep ends early with CancellationError.

#include "Foundation/Task.h"

#include <cstdint>

namespace qo {

using ::CancellationError;

// The seconds as whole nanoseconds, truncated; seconds must be finite, not negative and below 2^64 ns.
std::uint64_t sleepNanoseconds(double seconds);

inline Task::Sleep taskSleep(double seconds) { return Task::sleep(sleepNanoseconds(seconds)); }

} // namespace qo
