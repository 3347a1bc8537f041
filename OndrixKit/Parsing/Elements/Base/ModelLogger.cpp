#include "OndrixKit/Parsing/Elements/Base/ModelLogger.h"

namespace ondrix {

void logRecordedError(qo::Logger& logger, const OndrixError& error, std::string_view function, std::string_view file,
                      int line)
{
    logger.log(qo::LogLevel::error, logger.name(), error.description(), std::nullopt, std::nullopt, std::nullopt,
               function, file, static_cast<std::uint64_t>(line), QO_CALLER_IMAGE);
}

std::shared_ptr<qo::Logger> makeModelLogger()
{
    return qo::Logger::create(qo::LogCategory::model, qo::LogLevel::verbose);
}

}  // namespace ondrix
