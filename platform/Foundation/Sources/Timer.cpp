/*
 * Runs timers and queued blocks on the loop of a thread. The main thread's loop has no core of its
 * own and passes its work to the main dispatch queue; another thread's loop keeps blocks and due
 * times under a mutex and works only while runUntilDate is running. A due timer is fired and, if
 * still valid, scheduled again. Actions and blocks run with no lock of this code held, so they may
 * invalidate timers or add new work.
 */
#include "Foundation/Timer.h"

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/MainLoop.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <algorithm>
#include <vector>

std::shared_ptr<Timer> Timer::timerWithTimeInterval(double interval, bool repeats, std::any userInfo, Action action)
{
    return std::make_shared<Timer>(interval, repeats, std::move(userInfo), std::move(action));
}

std::shared_ptr<Timer> Timer::scheduledTimerWithTimeInterval(double interval, bool repeats, Action action)
{
    auto timer = timerWithTimeInterval(interval, repeats, {}, std::move(action));
    RunLoop::current().addTimer(timer);
    return timer;
}

// An interval that is zero, negative or not a number becomes 0.0001 seconds, so a repeating timer
// always has some delay.
Timer::Timer(double interval, bool repeats, std::any userInfo, Action action)
    : interval_(interval > 0 ? interval : 0.0001), repeats_(repeats), userInfo_(std::move(userInfo)),
      action_(std::move(action))
{
}

bool Timer::isValid() const
{
    std::lock_guard guard(lock_);
    return isValid_;
}

void Timer::fire()
{
    // Copied under the lock and called outside it, so the action can invalidate its own timer
    // without deadlock, and the copy keeps it alive while it runs.
    Action action;
    {
        std::lock_guard guard(lock_);
        if (!isValid_) return;
        action = action_;
    }
    if (action) action(*this);
    if (!repeats_) invalidate();
}

void Timer::invalidate()
{
    // Destroying the action may run destructors that call back into this timer, which would
    // deadlock under the lock.
    Action released;
    {
        std::lock_guard guard(lock_);
        isValid_ = false;
        released = std::move(action_);
        action_ = nullptr;
    }
    // `released` goes here, outside the lock, with whatever it holds.
}

// A thread's own loop: queued blocks and timers by due time.
struct RunLoop::Core {
    using Clock = std::chrono::steady_clock;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> blocks;
    // Sorted by due time, so the first entry is the next one due; timers with equal times are all
    // kept.
    std::multimap<Clock::time_point, std::shared_ptr<Timer>> timers;
};

// A null core marks the main loop.
RunLoop::RunLoop(std::shared_ptr<Core> core) : core_(std::move(core)) {}

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::current()
{
    if (MainLoop::isMainThread())
        return main();
    thread_local RunLoop loop(std::make_shared<Core>());
    return loop;
}

RunLoop& RunLoop::main()
{
    static RunLoop loop(nullptr);
    return loop;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer)
{
    {
        std::lock_guard guard(timer->lock_);
        // A timer is accepted once; adding it again, to this loop or another, does nothing.
        if (!timer->isValid_ || timer->isScheduled_) return;
        timer->isScheduled_ = true;
    }
    schedule(timer);
}

// The timer may have been invalidated while it waited, or by its own action, hence the two checks.
// The next interval starts after the action ends: one second with an action of 0.2 seconds fires
// about every 1.2 seconds.
void RunLoop::fireAndReschedule(const std::shared_ptr<Timer>& timer)
{
    if (!timer->isValid()) return;
    timer->fire();
    if (timer->isValid()) schedule(timer);
}

void RunLoop::schedule(const std::shared_ptr<Timer>& timer)
{
    if (!core_) {
        DispatchQueue::main().asyncAfter(DispatchTime::now() + timer->timeInterval(),
                                         [this, timer] { fireAndReschedule(timer); });
        return;
    }
    auto due = Core::Clock::now() + std::chrono::duration_cast<Core::Clock::duration>(
                                        std::chrono::duration<double>(timer->timeInterval()));
    std::lock_guard lock(core_->mutex);
    core_->timers.emplace(due, timer);
    core_->changed.notify_all();
}

void RunLoop::perform(std::function<void()> block)
{
    if (!core_) {
        DispatchQueue::main().async(std::move(block));
        return;
    }
    std::lock_guard lock(core_->mutex);
    core_->blocks.push_back(std::move(block));
    core_->changed.notify_all();
}

void RunLoop::runUntilDate(Date limit)
{
    // The limit is a calendar date, converted once to the steady clock so that later clock changes
    // do not move the end. A limit in the past counts as now.
    auto secondsLeft = limit.timeIntervalSinceReferenceDate() - Date::now().timeIntervalSinceReferenceDate();
    auto end = Core::Clock::now() +
               std::chrono::duration_cast<Core::Clock::duration>(std::chrono::duration<double>(std::max(0.0, secondsLeft)));
    if (!core_) {
        MainLoop::runFor(std::chrono::duration_cast<std::chrono::milliseconds>(end - Core::Clock::now()));
        return;
    }
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            std::unique_lock lock(core_->mutex);
            auto isDue = [&] {
                return !core_->blocks.empty() ||
                       (!core_->timers.empty() && core_->timers.begin()->first <= Core::Clock::now());
            };
            // Woken early by new work; a new timer may be due sooner than the one waited for.
            if (!isDue())
                core_->changed.wait_until(lock, core_->timers.empty() ? end : std::min(end, core_->timers.begin()->first));
            // Work is taken out under the lock and run after it is released. Blocks go before due
            // timers, and anything the batch adds waits for the next round.
            for (auto& block : core_->blocks)
                batch.push_back(std::move(block));
            core_->blocks.clear();
            auto now = Core::Clock::now();
            while (!core_->timers.empty() && core_->timers.begin()->first <= now) {
                batch.push_back([this, timer = core_->timers.begin()->second] { fireAndReschedule(timer); });
                core_->timers.erase(core_->timers.begin());
            }
        }
        for (auto& work : batch) {
            work();
            work = nullptr;  // release what it captured before the next one runs
        }
        // Tested only after a batch, so work that is already due runs at least once even with a
        // past limit, and a long block can overrun it.
        if (Core::Clock::now() >= end)
            return;
    }
}
