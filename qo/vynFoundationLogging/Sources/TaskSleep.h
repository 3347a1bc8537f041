#pragma once
// A sleep in seconds that a stop request ends early.

#include <cstdint>
#include <exception>
#include <stop_token>

namespace qo {

class CancellationError : public std::exception {
public:
    const char* what() const noexcept override { return "CancellationError"; }
};

// The seconds as whole nanoseconds, truncated; seconds must be finite, not negative and below 2^64 ns.
std::uint64_t sleepNanoseconds(double seconds);

// Sleeps that long; throws CancellationError when a stop is requested first.
void taskSleep(double seconds, std::stop_token stop = {});

} // namespace qo
