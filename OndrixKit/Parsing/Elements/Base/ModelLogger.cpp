/*
 * Records document problems and writes each to a log: recordError() stores the error, then passes
 * it to logRecordedError(), which logs its description under the function, file and line the
 * caller gave.
 */
#include "OndrixKit/Parsing/Elements/Base/ModelLogger.h"
#include "vynRuntime/LastingLogger.h"

namespace ondrix {

void logRecordedError(qo::Logger& logger, const OndrixError& error, std::string_view function, std::string_view file,
                      int line)
{
    logger.log(qo::LogLevel::error, logger.name(), error.description(), std::nullopt, std::nullopt, std::nullopt,
               function, file, static_cast<std::uint64_t>(line), QO_CALLER_IMAGE);
}

qo::Logger& elementLogger()
{
    // Initialized once, on the first call, even when several threads arrive together.
    static const auto& logger = qo::createLastingLogger(qo::LogCategory::model, qo::LogLevel::verbose);
    return *logger;
}

qo::Logger& propertyLogger()
{
    static const auto& logger = qo::createLastingLogger(qo::LogCategory::model, qo::LogLevel::verbose);
    return *logger;
}

void recordError(std::vector<OndrixError>& list, OndrixError error, qo::Logger& logger, std::string_view function,
                 std::string_view file, int line)
{
    list.push_back(std::move(error));
    // Reads the stored error, since the parameter has been moved from.
    logRecordedError(logger, list.back(), function, file, line);
}

}  // namespace ondrix
