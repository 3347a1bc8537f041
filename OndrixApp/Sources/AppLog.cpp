#include "OndrixApp/AppLog.h"
#include "vynRuntime/LastingLogger.h"

namespace ondrix {

const std::shared_ptr<qo::Logger>& appLog()
{
    static const auto& logger = qo::createLastingLogger("App", qo::LogLevel::verbose);
    return logger;
}

}  // namespace ondrix
