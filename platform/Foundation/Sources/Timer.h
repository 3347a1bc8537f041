#pragma once
// Timers of the main run loop: once or repeatedly, until invalidated. A scheduled timer is kept alive
// by the run loop while it is valid; invalidating it drops its action and whatever that holds.

#include "Foundation/NSObject.h"

#include <any>
#include <functional>
#include <memory>
#include <mutex>

class Timer : public NSObject, public std::enable_shared_from_this<Timer> {
public:
    using Action = std::function<void(Timer&)>;

    // Unscheduled; add it to a run loop.
    static std::shared_ptr<Timer> timerWithTimeInterval(double interval, bool repeats, std::any userInfo,
                                                        Action action);
    // Made and added to the current run loop.
    static std::shared_ptr<Timer> scheduledTimerWithTimeInterval(double interval, bool repeats, Action action);

    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    const std::any& userInfo() const { return userInfo_; }
    bool isValid() const;

    // Runs the action now; a one-shot timer is then invalidated.
    void fire();
    void invalidate();

    Timer(double interval, bool repeats, std::any userInfo, Action action);

private:
    friend class RunLoop;
    void scheduleNext();

    const double interval_;
    const bool repeats_;
    const std::any userInfo_;
    mutable std::mutex lock_;
    Action action_;
    bool isValid_ = true;
    bool isScheduled_ = false;
};

// The main thread's run loop; timers fire on the main queue.
class RunLoop {
public:
    static RunLoop& current();
    static RunLoop& main();

    void addTimer(const std::shared_ptr<Timer>& timer);
};
