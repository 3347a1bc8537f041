#include "OndrixAppMain/Common/MainLog.h"

namespace ondrix {

const std::shared_ptr<qo::Logger>& mainLog()
{
    static const auto logger = qo::Logger::create("Main", qo::LogLevel::verbose);
    return logger;
}

}  // namespace ondrix
