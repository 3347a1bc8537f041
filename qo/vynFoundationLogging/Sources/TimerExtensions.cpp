/*
 * Builds timers whose block lives in a separate target object. Both factories wrap the block in a
 * target and hand the timer a closure that owns it; firing goes through that closure to the target
 * and on to the block. Targets trace their creation and destruction through one shared logger.
 */
#include "vynFoundationLogging/TimerExtensions.h"

#include "Foundation/NSClassRegistry.h"
#include "vynRuntime/LastingLogger.h"
#include "vynRuntime/Logger.h"

namespace qo {

namespace {

Logger& timerLogger()
{
    // Initialised once, at the first trace, so the class name is registered before any target
    // writes a line.
    static const auto& logger = []() -> const std::shared_ptr<Logger>& {
        NSClassRegistry::registerName(typeid(TimerTarget), "QORTimerTarget");
        return createLastingLogger("timer", LogLevel::verbose);
    }();
    return *logger;
}

} // namespace

TimerTarget::TimerTarget(std::optional<std::string> id, Block block) : id_(std::move(id)), block_(std::move(block))
{
    if (id_)
        timerLogger().traceInit(*id_);
    else
        timerLogger().traceInit();
}

TimerTarget::~TimerTarget()
{
    if (id_)
        timerLogger().traceDeinit(*id_);
    else
        timerLogger().traceDeinit();
}

void TimerTarget::timerDidFired(Timer& timer)
{
    block_(timer);
}

namespace {

std::shared_ptr<Timer> timerWithTarget(std::shared_ptr<TimerTarget> target, double interval, bool repeats,
                                       std::any userInfo)
{
    // Capturing the shared pointer keeps the target alive as long as the closure. The target gets
    // the timer only as an argument and stores no reference back, so the two form no cycle.
    return Timer::timerWithTimeInterval(interval, repeats, std::move(userInfo),
                                        [target](Timer& timer) { target->timerDidFired(timer); });
}

} // namespace

std::shared_ptr<Timer> makeTimer(double interval, bool repeats, std::any userInfo, TimerTarget::Block block)
{
    return timerWithTarget(std::make_shared<TimerTarget>(std::nullopt, std::move(block)), interval, repeats,
                           std::move(userInfo));
}

std::shared_ptr<Timer> makeTimer(std::string id, double interval, bool repeats, std::any userInfo,
                                 TimerTarget::Block block)
{
    return timerWithTarget(std::make_shared<TimerTarget>(std::move(id), std::move(block)), interval, repeats,
                           std::move(userInfo));
}

} // namespace qo
