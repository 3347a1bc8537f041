#pragma once
// The logger class that sends each finished line to the system log instead of standard output,
// under the subsystem "com.qor.<process name>" and the category "com.qor.<logger name>".

#include "vynRuntime/Logger.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class OSLog;

namespace qo {

class OSLogger : public Logger {
public:
    OSLogger(std::string name, LogLevel level);

    // The handle of a category, made on first use and then kept.
    std::shared_ptr<const OSLog> osLog(std::string_view category);

    // error → error, warn and info → info, verbose → debug.
    void write(LogLevel level, std::string_view line, std::string_view name, ImageHandle dso) override;

private:
    std::mutex lockOfProperties_;
    std::map<std::string, std::shared_ptr<const OSLog>, std::less<>> loggers_;
};

} // namespace qo
