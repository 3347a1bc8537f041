#pragma once
// Timer factories that keep a timer's closure apart from the timer's owner: the closure lives in a
// target object the timer holds, or the timer holds its owner only weakly.

#include "Foundation/Timer.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qo {

// Calls its block when its timer fires; writes memory-trace lines through the "timer" logger.
class TimerTarget : public NSObject {
public:
    using Block = std::function<void(Timer&)>;

    TimerTarget(std::optional<std::string> id, Block block);
    ~TimerTarget() override;

    const std::optional<std::string>& id() const { return id_; }
    void timerDidFired(Timer& timer);

private:
    std::optional<std::string> id_;
    Block block_;
};

// An unscheduled timer whose new target runs the block; invalidating the timer releases them.
std::shared_ptr<Timer> makeTimer(double interval, bool repeats, std::any userInfo, TimerTarget::Block block);
std::shared_ptr<Timer> makeTimer(std::string id, double interval, bool repeats, std::any userInfo,
                                 TimerTarget::Block block);

// A repeating timer on the current run loop that calls the block with the target while it exists.
template <class Target>
std::shared_ptr<Timer> scheduledTimer(double interval, const std::shared_ptr<Target>& target,
                                      std::function<void(Target&)> block)
{
    std::weak_ptr<Target> weakTarget = target;
    return Timer::scheduledTimerWithTimeInterval(interval, true, [weakTarget, block = std::move(block)](Timer&) {
        if (auto strong = weakTarget.lock()) block(*strong);
    });
}

} // namespace qo
