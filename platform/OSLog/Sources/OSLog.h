#pragma once
// System-log handles (a subsystem and a category) and typed messages. Messages go to syslog(3),
// with the subsystem as ident and "[category] message" as text, unless a capture sink is installed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class OSLogType : std::uint8_t { default_ = 0x00, info = 0x01, debug = 0x02, error = 0x10, fault = 0x11 };

class OSLog {
public:
    // The category of signposts that mark points of interest.
    static constexpr const char* pointsOfInterest = "PointsOfInterest";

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

// Signposts: marks of a single moment or of the two ends of an interval, told apart by their name and
// identifier. They go to syslog at debug priority as "[category] <name> begin|end|event <id>: message",
// or to the signpost sink when one is installed.
using OSSignpostID = std::uint64_t;
enum class OSSignpostType : std::uint8_t { event = 0, intervalBegin = 1, intervalEnd = 2 };

struct OSSignpostEntry {
    std::string subsystem;
    std::string category;
    OSSignpostType type;
    std::string name;
    OSSignpostID id;
    // None when the signpost carries no message.
    std::optional<std::string> message;

    std::string syslogText() const;
};

using OSSignpostSink = std::function<void(const OSSignpostEntry&)>;

// Routes every signpost to the sink instead of syslog; an empty sink restores syslog.
void OSLogSetSignpostSink(OSSignpostSink sink);

// A new identifier, unique within the process, never 0.
OSSignpostID os_signpost_id_generate(const OSLog& log);
void os_signpost(OSSignpostType type, const OSLog& log, std::string_view name, OSSignpostID id,
                 std::optional<std::string> message = std::nullopt);
