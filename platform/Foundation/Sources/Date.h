/*
 * Wraps one double and converts between the two epochs by adding or subtracting a fixed offset.
 */
#pragma once
// A point in time: seconds since the reference date, 2001-01-01 00:00:00 UTC.

#include <compare>

class Date {
public:
    // 11323 days of 86400 seconds.
    static constexpr double timeIntervalBetween1970AndReferenceDate = 978307200.0;

    constexpr Date() = default;
    constexpr explicit Date(double timeIntervalSinceReferenceDate) : seconds_(timeIntervalSinceReferenceDate) {}
    // 978307200 gives 0, and 0 gives -978307200: earlier dates are negative.
    static constexpr Date fromTimeIntervalSince1970(double seconds) {
        return Date(seconds - timeIntervalBetween1970AndReferenceDate);
    }
    static Date now();

    constexpr double timeIntervalSinceReferenceDate() const { return seconds_; }
    constexpr double timeIntervalSince1970() const { return seconds_ + timeIntervalBetween1970AndReferenceDate; }

    // The order is partial, as for double: a NaN date is unordered.
    friend constexpr auto operator<=>(const Date&, const Date&) = default;

private:
    double seconds_ = 0;
};
