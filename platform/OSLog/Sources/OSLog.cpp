#include "OSLog/OSLog.h"

#include <mutex>
#include <syslog.h>

namespace {

std::mutex gMutex;
OSLogSink gSink;
std::string gOpenIdent;

} // namespace

OSLog::OSLog(std::string subsystem, std::string category)
    : subsystem_(std::move(subsystem)), category_(std::move(category))
{
}

int OSLogEntry::syslogPriority() const
{
    switch (type) {
    case OSLogType::info: return LOG_INFO;
    case OSLogType::debug: return LOG_DEBUG;
    case OSLogType::error: return LOG_ERR;
    case OSLogType::fault: return LOG_CRIT;
    case OSLogType::default_: break;
    }
    return LOG_NOTICE;
}

std::string OSLogEntry::syslogText() const
{
    return "[" + category + "] " + message;
}

void OSLogSetCaptureSink(OSLogSink sink)
{
    std::lock_guard guard(gMutex);
    gSink = std::move(sink);
}

void os_log(const OSLog& log, OSLogType type, std::string_view message, const void* dso)
{
    OSLogEntry entry{log.subsystem(), log.category(), type, std::string(message), dso};
    std::unique_lock guard(gMutex);
    if (gSink) {
        OSLogSink sink = gSink;
        guard.unlock();
        sink(entry);
        return;
    }
    // openlog keeps the ident pointer, so the text must outlive the next openlog.
    if (gOpenIdent != entry.subsystem) {
        gOpenIdent = entry.subsystem;
        openlog(gOpenIdent.c_str(), LOG_PID, LOG_USER);
    }
    syslog(entry.syslogPriority(), "%s", entry.syslogText().c_str());
}
