#pragma once
// Timers and run loops. A timer fires once or repeatedly, until invalidated, on the run loop it was
// added to; a scheduled timer is kept alive by its run loop while it is valid, and invalidating it
// drops its action and whatever that holds.
//
// The main thread's run loop is the main queue (run by MainLoop or the application's event loop).
// Every other thread has a run loop of its own, made on first use, that runs only while the thread
// runs it (runUntilDate); blocks and timers may be added to it from any thread.

#include "Foundation/Date.h"
#include "Foundation/NSObject.h"

#include <any>
#include <functional>
#include <memory>
#include <mutex>

class RunLoop;

class Timer : public NSObject, public std::enable_shared_from_this<Timer> {
public:
    using Action = std::function<void(Timer&)>;

    // Unscheduled; add it to a run loop.
    static std::shared_ptr<Timer> timerWithTimeInterval(double interval, bool repeats, std::any userInfo,
                                                        Action action);
    // Made and added to the current thread's run loop.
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

    const double interval_;
    const bool repeats_;
    const std::any userInfo_;
    mutable std::mutex lock_;
    Action action_;
    bool isValid_ = true;
    bool isScheduled_ = false;
};

class RunLoop {
public:
    // The modes are names only: every source runs in every mode.
    static constexpr const char* defaultMode = "kCFRunLoopDefaultMode";

    // The calling thread's run loop: the main one on the main thread.
    static RunLoop& current();
    static RunLoop& main();

    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Any thread may call these two.
    void addTimer(const std::shared_ptr<Timer>& timer);
    // Runs the block once, soon, on this loop.
    void perform(std::function<void()> block);

    // Runs blocks and due timers on the calling thread, which must be this loop's own, until the date
    // has passed; sleeps while nothing is due.
    void runUntilDate(Date limit);

    struct Core;

private:
    explicit RunLoop(std::shared_ptr<Core> core);

    // Queues the timer's next firing `interval` from now.
    void schedule(const std::shared_ptr<Timer>& timer);
    void fireAndReschedule(const std::shared_ptr<Timer>& timer);

    // None for the main loop, which is the main queue.
    std::shared_ptr<Core> core_;
};
