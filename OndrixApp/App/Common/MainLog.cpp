#include "OndrixAppMain/Common/MainLog.h"

#include "vynRuntime/Describing.h"

namespace ondrix {

const std::shared_ptr<qo::Logger>& mainLog()
{
    static const auto logger = qo::Logger::create("Main", qo::LogLevel::verbose);
    return logger;
}

void logError(const std::exception_ptr& error)
{
    mainLog()->error(qo::describingError(error));
}

}  // namespace ondrix
