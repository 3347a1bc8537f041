#pragma once
// System-log handles (a subsystem and a category) and typed messages. Messages go to syslog(3),
// with the subsystem as ident and "[category] message" as text, unless a capture sink is installed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class OSLogType : std::uint8_t { default_ = 0x00, info = 0x01, debug = 0x02, error = 0x10, fault = 0x11 };

class OSLog {
public:
    OSLog(std::string subsystem, std::string category);

    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }

private:
    std::string subsystem_;
    std::string category_;
};

// One message as it is handed to the system log.
struct OSLogEntry {
    std::string subsystem;
    std::string category;
    OSLogType type;
    std::string message;
    const void* dso;

    // default → NOTICE, info → INFO, debug → DEBUG, error → ERR, fault → CRIT.
    int syslogPriority() const;
    // "[category] message".
    std::string syslogText() const;
};

using OSLogSink = std::function<void(const OSLogEntry&)>;

// Routes every message to the sink instead of syslog; an empty sink restores syslog.
void OSLogSetCaptureSink(OSLogSink sink);

// Writes the message as one public argument, attributed to the image `dso`.
void os_log(const OSLog& log, OSLogType type, std::string_view message, const void* dso = nullptr);
