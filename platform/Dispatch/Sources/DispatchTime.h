#pragma once

#include <chrono>

// A point on the monotonic clock at which dispatched work falls due.
struct DispatchTime {
    using Clock = std::chrono::steady_clock;

    Clock::time_point uptime;

    static DispatchTime now() { return {Clock::now()}; }
    static DispatchTime distantFuture() { return {Clock::time_point::max()}; }

    // Adds a number of seconds; saturates instead of overflowing.
    friend DispatchTime operator+(DispatchTime time, double seconds)
    {
        return time + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }

    friend DispatchTime operator+(DispatchTime time, Clock::duration interval)
    {
        if (interval > Clock::duration::zero() && time.uptime > Clock::time_point::max() - interval)
            return distantFuture();
        return {time.uptime + interval};
    }

    friend auto operator<=>(const DispatchTime&, const DispatchTime&) = default;
};

enum class DispatchTimeoutResult { success, timedOut };
