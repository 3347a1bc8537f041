#include "Foundation/Timer.h"

#include "Dispatch/DispatchQueue.h"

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
    Action released;
    {
        std::lock_guard guard(lock_);
        isValid_ = false;
        released = std::move(action_);
        action_ = nullptr;
    }
    // `released` goes here, outside the lock, with whatever it holds.
}

void Timer::scheduleNext()
{
    auto self = shared_from_this();
    DispatchQueue::main().asyncAfter(DispatchTime::now() + interval_, [self] {
        if (!self->isValid()) return;
        self->fire();
        if (self->isValid()) self->scheduleNext();
    });
}

RunLoop& RunLoop::current()
{
    return main();
}

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer)
{
    {
        std::lock_guard guard(timer->lock_);
        if (!timer->isValid_ || timer->isScheduled_) return;
        timer->isScheduled_ = true;
    }
    timer->scheduleNext();
}
