#pragma once
// A logger class for tests: keeps every line it would write, with its parts, instead of printing it.

#include "vynRuntime/Logger.h"

#include <mutex>
#include <string>
#include <vector>

namespace qo::testing {

struct LogRecord {
    LogLevel level;
    std::string name;
    std::string message;
    std::string function;
    std::string file;
    std::uint64_t line;
    std::string text;
};

class RecordingLogger : public Logger {
public:
    using Logger::Logger;
    using Logger::setSequenceCounter;

    static std::vector<LogRecord> records()
    {
        std::lock_guard guard(mutex());
        return store();
    }
    static void clear()
    {
        std::lock_guard guard(mutex());
        store().clear();
    }

    void log(LogLevel level, std::string_view name, std::string_view message, Tag tag, Tag tag2,
             const std::optional<LogDetails>& details, std::string_view function, std::string_view file,
             std::uint64_t line, ImageHandle) override
    {
        std::string text = formatLine(level, message, tag, tag2, details, function, file, line);
        std::lock_guard guard(mutex());
        store().push_back({level, std::string(name), std::string(message), std::string(function), std::string(file),
                           line, std::move(text)});
    }

private:
    // Never destroyed, so objects torn down at exit can still log.
    static std::mutex& mutex()
    {
        static auto* instance = new std::mutex;
        return *instance;
    }
    static std::vector<LogRecord>& store()
    {
        static auto* instance = new std::vector<LogRecord>;
        return *instance;
    }
};

} // namespace qo::testing
