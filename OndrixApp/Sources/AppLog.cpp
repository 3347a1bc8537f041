#include "OndrixApp/AppLog.h"

namespace ondrix {

const std::shared_ptr<qo::Logger>& appLog()
{
    static const auto logger = qo::Logger::create("App", qo::LogLevel::verbose);
    return logger;
}

}  // namespace ondrix
