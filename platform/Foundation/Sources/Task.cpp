#include "Foundation/Task.h"

#include "Foundation/Timer.h"

#include <functional>

// Resumes the waiting coroutine once: from its timer or from a cancellation, whichever comes first.
struct Task::Sleep::Wake {
    std::coroutine_handle<> handle;
    RunLoop* loop = nullptr;
    std::atomic<bool> isUsed{false};
    std::shared_ptr<Timer> timer;
    std::optional<std::stop_callback<std::function<void()>>> onStop;

    void resume()
    {
        if (isUsed.exchange(true))
            return;
        handle.resume();
    }
};

void Task::Sleep::await_suspend(std::coroutine_handle<promise_type> handle)
{
    state_ = handle.promise().state;
    wake_ = std::make_shared<Wake>();
    wake_->handle = handle;
    wake_->loop = &RunLoop::current();
    std::weak_ptr<Wake> wake = wake_;
    wake_->timer = Timer::timerWithTimeInterval(static_cast<double>(nanoseconds_) / 1e9, false, {}, [wake](Timer&) {
        if (auto alive = wake.lock())
            alive->resume();
    });
    RunLoop& loop = *wake_->loop;
    loop.addTimer(wake_->timer);
    // Runs at once when the task is already cancelled; the coroutine goes on from the loop, not here.
    wake_->onStop.emplace(state_->stop.get_token(), [wake, &loop] {
        loop.perform([wake] {
            if (auto alive = wake.lock())
                alive->resume();
        });
    });
}

void Task::Sleep::await_resume()
{
    if (wake_) {
        wake_->timer->invalidate();
        wake_->onStop.reset();
    }
    if (state_ && state_->stop.stop_requested())
        throw CancellationError();
}
