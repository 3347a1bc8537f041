#include "OndrixAppMain/Common/MainLog.h"

namespace ondrix {

const std::shared_ptr<qo::Logger>& mainLog()
{
    static const auto logger = qo::Logger::create("Main", qo::LogLevel::verbose);
    return logger;
}

void logError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        mainLog()->error(exception);
    } catch (...) {
        mainLog()->error("Unknown error");
    }
}

}  // namespace ondrix
