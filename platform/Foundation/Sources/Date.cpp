/*
 * Reads the system clock as fractional seconds since 1970 and shifts them to the reference date.
 */
#include "Foundation/Date.h"

#include <chrono>

Date Date::now() {
    using namespace std::chrono;
    auto since1970 = duration_cast<duration<double>>(system_clock::now().time_since_epoch());
    return fromTimeIntervalSince1970(since1970.count());
}
