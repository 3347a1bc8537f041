/*
 * The logger is a function-local static, so its first caller creates it, thread-safely, and later
 * callers share that object.
 */
#include "OndrixAppTarget/Common/MainLog.h"

#include "OndrixApp/Failure.h"

#include "vynRuntime/LastingLogger.h"

namespace ondrix {

const std::shared_ptr<qo::Logger>& mainLog()
{
    static const auto& logger = qo::createLastingLogger("Main", qo::LogLevel::verbose);
    return logger;
}

void logError(const Failure& failure) { mainLog()->error(failure.message()); }

}  // namespace ondrix
