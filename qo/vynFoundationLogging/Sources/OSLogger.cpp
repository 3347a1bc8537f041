/*
 * Maps log levels to system log types and sends each line through a handle cached by category.
 */
#include "vynFoundationLogging/OSLogger.h"

#include "OSLog/OSLog.h"

namespace qo {

OSLogger::OSLogger(std::string name, LogLevel level) : Logger(std::move(name), level) {}

std::shared_ptr<const OSLog> OSLogger::osLog(std::string_view category)
{
    // Lookup and insertion share one lock, so two threads asking for a new category get the same
    // handle. The lock is released before os_log runs.
    std::lock_guard guard(lockOfProperties_);
    auto found = loggers_.find(category);
    if (found != loggers_.end())
        return found->second;
    auto log = std::make_shared<const OSLog>("com.qor." + processName(), "com.qor." + std::string(category));
    loggers_.emplace(std::string(category), log);
    return log;
}

void OSLogger::write(LogLevel level, std::string_view line, std::string_view name, ImageHandle dso)
{
    OSLogType type = OSLogType::info;
    if (level == LogLevel::error)
        type = OSLogType::error;
    else if (level == LogLevel::verbose)
        type = OSLogType::debug;
    os_log(*osLog(name), type, line, dso);
}

} // namespace qo
