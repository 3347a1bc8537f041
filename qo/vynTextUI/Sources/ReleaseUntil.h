#pragma once
// Freeing a long list a few values at a time, for work that must leave the main thread free between its steps.

#include <chrono>
#include <cstddef>
#include <vector>

namespace qo {

// Lets the values go from the end until the vector is empty or the deadline has passed, reading the clock every
// few values; tells whether some are left.
template <class Value>
bool releaseUntil(std::vector<Value>& values, std::chrono::steady_clock::time_point deadline)
{
    constexpr std::size_t valuesBetweenClockReadings = 64;
    while (!values.empty()) {
        for (std::size_t count = 0; count < valuesBetweenClockReadings && !values.empty(); ++count) values.pop_back();
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return !values.empty();
}

}  // namespace qo
