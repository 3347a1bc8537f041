/*
 * Routes log messages and signposts either to an installed sink or to syslog. os_log and
 * os_signpost each build an entry, take the one mutex and offer the entry to their own sink. If
 * none is installed, they write to syslog while still holding the lock. That lock guards both
 * sinks and the current syslog ident.
 */
#include "OSLog/OSLog.h"

#include <atomic>
#include <mutex>
#include <syslog.h>

namespace {

struct State {
    std::mutex mutex;
    OSLogSink sink;
    OSSignpostSink signpostSink;
    std::string openIdent;
};

// Never destroyed: objects torn down at exit still log, and syslog keeps the ident pointer.
State& state()
{
    static auto* instance = new State;
    return *instance;
}

// Call with the state's mutex held.
void writeToSyslog(const std::string& subsystem, int priority, const std::string& text)
{
    // openlog keeps the ident pointer, so the text must outlive the next openlog.
    auto& openIdent = state().openIdent;
    // Reopens only when the subsystem changes, since the ident is one setting for the whole
    // process.
    if (openIdent != subsystem) {
        openIdent = subsystem;
        openlog(openIdent.c_str(), LOG_PID, LOG_USER);
    }
    // The fixed format keeps percent signs in the text from being read as conversions.
    syslog(priority, "%s", text.c_str());
}

// Hands the entry to the sink, outside the lock, when one is installed; otherwise keeps the lock.
template <class Entry>
bool sentToSink(std::unique_lock<std::mutex>& guard, const std::function<void(const Entry&)>& installed,
                const Entry& entry)
{
    if (!installed)
        return false;
    // Copied because another thread may replace the installed sink once the lock is released.
    auto sink = installed;
    // The mutex is not recursive, so a sink that logs or sets a sink would deadlock if it ran
    // under the lock. Sinks may therefore run on several threads at once.
    guard.unlock();
    sink(entry);
    return true;
}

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
    // Also reached by values outside the enum, such as 0x42.
    return LOG_NOTICE;
}

std::string OSLogEntry::syslogText() const
{
    return "[" + category + "] " + message;
}

void OSLogSetCaptureSink(OSLogSink sink)
{
    std::lock_guard guard(state().mutex);
    state().sink = std::move(sink);
}

void os_log(const OSLog& log, OSLogType type, std::string_view message, const void* dso)
{
    OSLogEntry entry{log.subsystem(), log.category(), type, std::string(message), dso};
    std::unique_lock guard(state().mutex);
    if (sentToSink(guard, state().sink, entry))
        return;
    writeToSyslog(entry.subsystem, entry.syslogPriority(), entry.syslogText());
}

std::string OSSignpostEntry::syslogText() const
{
    const char* kind = type == OSSignpostType::intervalBegin ? "begin"
                       : type == OSSignpostType::intervalEnd ? "end"
                                                             : "event";
    // Category "net", name "load", id 7 and message "x" at an interval's start give "[net] load
    // begin 7: x".
    std::string text = "[" + category + "] " + name + " " + kind + " " + std::to_string(id);
    if (message)
        text += ": " + *message;
    return text;
}

void OSLogSetSignpostSink(OSSignpostSink sink)
{
    std::lock_guard guard(state().mutex);
    state().signpostSink = std::move(sink);
}

OSSignpostID os_signpost_id_generate(const OSLog&)
{
    // One counter serves every log, giving 1, then 2; the atomic increment keeps concurrent
    // callers from getting the same number.
    static std::atomic<OSSignpostID> next{1};
    return next++;
}

void os_signpost(OSSignpostType type, const OSLog& log, std::string_view name, OSSignpostID id,
                 std::optional<std::string> message)
{
    OSSignpostEntry entry{log.subsystem(), log.category(), type, std::string(name), id, std::move(message)};
    std::unique_lock guard(state().mutex);
    if (sentToSink(guard, state().signpostSink, entry))
        return;
    writeToSyslog(entry.subsystem, LOG_DEBUG, entry.syslogText());
}
