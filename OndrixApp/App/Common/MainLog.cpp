#include "OndrixAppTarget/Common/MainLog.h"

#include "vynRuntime/Describing.h"
#include "vynRuntime/LastingLogger.h"

namespace ondrix {

const std::shared_ptr<qo::Logger>& mainLog()
{
    static const auto& logger = qo::createLastingLogger("Main", qo::LogLevel::verbose);
    return logger;
}

void logError(const std::exception_ptr& error)
{
    mainLog()->error(qo::describingError(error));
}

}  // namespace ondrix
