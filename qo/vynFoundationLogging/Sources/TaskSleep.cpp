/*
 * Turns seconds into whole nanoseconds, so 0.5 becomes 500000000.
 */
#include "vynFoundationLogging/TaskSleep.h"

namespace qo {

std::uint64_t sleepNanoseconds(double seconds)
{
    return static_cast<std::uint64_t>(seconds * 1'000'000'000);
}

} // namespace qo
