/*
 * Turns log calls into single text lines and routes them to the system log or standard output, and
 * writes trace lines to standard output or a file. The environment captured at construction
 * decides the filtering, the line format and the destination, while the switch for debug lines is
 * global and read for each line. One lock per facade guards the cached log handles, the printing
 * and the trace file. The trace file is prepared lazily, by the first trace that asks for it.
 */
#include "vynFoundationLogging/Log.h"

#include "Foundation/Bundle.h"
#include "Foundation/FileManager.h"
#include "Foundation/ProcessInfo.h"
#include "vynRuntime/RuntimeInfo.h"
#include "vynTypes/BuildInfo.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qo {

namespace {

// Must keep the order of the DefaultLogCategory cases, since the enum value is the index here in
// both directions. A new case needs its name at the same place.
constexpr std::array<std::string_view, 13> categoryNames = {
    "default", "core", "db", "net", "media", "graphics", "io", "service", "model", "view", "controller",
    "processing", "test"};

std::string_view lastPathComponent(std::string_view path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::atomic<bool> gPrintsDebugLines{false};

bool isDebugType(OSLogType type) { return type == OSLogType::debug || type == OSLogType::default_; }

// The text and its newline are separate writes, so callers hold lock_ to keep lines of one facade
// from mixing. Flushing makes the line visible at once, even if the process then dies.
void printLine(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

std::string_view logCategoryName(DefaultLogCategory category)
{
    // A value outside the enum makes at() throw std::out_of_range rather than read past the table.
    return categoryNames.at(static_cast<std::size_t>(category));
}

std::optional<DefaultLogCategory> defaultLogCategoryFromRawValue(std::string_view text)
{
    for (std::size_t i = 0; i < categoryNames.size(); ++i)
        if (categoryNames[i] == text) return static_cast<DefaultLogCategory>(i);
    return std::nullopt;
}

std::string_view logTypeLetter(OSLogType type)
{
    switch (type) {
    case OSLogType::default_: return "D";
    case OSLogType::info: return "I";
    case OSLogType::debug: return "D";
    case OSLogType::error: return "E";
    case OSLogType::fault: return "F";
    }
    // Reached only by a raw value that matches none of the named types.
    return "U";
}

std::string_view logTypeMark(OSLogType type)
{
    switch (type) {
    case OSLogType::default_:
    case OSLogType::info: return "⚠️";
    case OSLogType::debug: return "→";
    case OSLogType::error:
    case OSLogType::fault: return "‼️";
    }
    return "→";
}

std::string_view logTypeName(OSLogType type)
{
    switch (type) {
    case OSLogType::default_: return "default";
    case OSLogType::info: return "info";
    case OSLogType::debug: return "debug";
    case OSLogType::error: return "error";
    case OSLogType::fault: return "fault";
    }
    return "unknown";
}

LogFacade::Environment LogFacade::Environment::current()
{
    Environment environment;
    environment.isLoggingEnabled = RuntimeInfo::isLoggingEnabled();
    environment.isAppStore = BuildInfo::isAppStore();
    environment.isRelease = BuildInfo::isRelease();
    environment.isXcodeHosted = RuntimeInfo::isXcodeHosted();
    environment.isScriptHost = LogFacade::isScriptHost();
    environment.isTracingSwitchOn = RuntimeInfo::isTracingEnabled();
    environment.isSourceCodeAvailable = RuntimeInfo::isSourceCodeAvailable();
    environment.traceLogsDirPath = RuntimeInfo::traceLogsDirPath();
    return environment;
}

bool LogFacade::printsDebugLines() { return gPrintsDebugLines.load(); }

void LogFacade::setPrintsDebugLines(bool prints) { gPrintsDebugLines.store(prints); }

bool LogFacade::isScriptHost(const std::optional<std::string>& bundleIdentifier,
                             const std::vector<std::string>& arguments)
{
    if (!bundleIdentifier) return true;
    // The comparison is exact, so a full path such as "/usr/bin/ruby" does not match.
    return !arguments.empty() && (arguments.front() == "ruby" || arguments.front() == "node");
}

bool LogFacade::isScriptHost()
{
    // This module is built into its own bundle identity, so only the arguments can make a script host.
    static const bool value = isScriptHost(std::string(moduleBundleIdentifier), ProcessInfo::processInfo()->arguments());
    return value;
}

LogFacade::LogFacade(std::string subsystem, Environment environment)
    : subsystem_(std::move(subsystem)), environment_(std::move(environment))
{
    // All four conditions must hold. Without them no trace file path is set either.
    isTracingEnabled_ = environment_.isTracingSwitchOn && environment_.isLoggingEnabled &&
                        environment_.isSourceCodeAvailable && !environment_.isAppStore;
    if (isTracingEnabled_ && environment_.traceLogsDirPath) {
        auto folder = *environment_.traceLogsDirPath;
        // "logs" and "logs/" both lead to "logs/default.log" for the subsystem "default".
        // prepareTraceFile() later cuts the folder off at the last slash.
        if (!folder.empty() && folder.back() != '/') folder += '/';
        traceFilePath_ = folder + subsystem_ + ".log";
    }
}

bool LogFacade::isTracingInitialized()
{
    return lock_.withLock([&] { return isTracingInitialized_; });
}

std::shared_ptr<const OSLog> LogFacade::osLog(std::string_view category)
{
    // Lookup and insertion share one lock, so two threads asking for a new category get the same
    // handle. For "db" in the subsystem "default" the names are "com.qo.default" and "com.qo.db".
    return lock_.withLock([&] {
        auto found = loggers_.find(category);
        if (found == loggers_.end())
            found = loggers_
                        .emplace(std::string(category),
                                 std::make_shared<const OSLog>(vendorID_ + "." + subsystem_,
                                                               vendorID_ + "." + std::string(category)))
                        .first;
        return found->second;
    });
}

void LogFacade::write(OSLogType type, std::string_view category, std::string_view message, const Position& where,
                      ImageHandle dso)
{
    if (!environment_.isLoggingEnabled) return;
    // This also drops the init and deinit traces, which are written with the debug type. The
    // default type passes, although it shares the letter D.
    if (type == OSLogType::debug && environment_.isAppStore) return;

    std::string text(lastPathComponent(where.file));
    text += ":" + std::to_string(where.line);
    // Release builds and script hosts add the function name: "Window.cpp:42 ⋆ name → Disk full"
    // instead of "Window.cpp:42 → Disk full".
    if (!environment_.isRelease && !environment_.isScriptHost) {
        text += " → ";
    } else {
        text += " ⋆ ";
        text += where.function;
        text += " → ";
    }
    text += message;

    std::string line = "[";
    line += logTypeLetter(type);
    line += "] ";
    line += logTypeMark(type);
    line += " " + text;

    // osLog() takes lock_ itself, so it is called before the printing block below and not inside
    // it.
    auto handle = osLog(category);
    // Only a release build outside Xcode and script hosts uses the system log. Everywhere else the
    // line is printed, unless it is a debug or default line and those are switched off.
    if (!environment_.isXcodeHosted && !environment_.isScriptHost && environment_.isRelease)
        os_log(*handle, type, line, dso);
    else if (!isDebugType(type) || printsDebugLines())
        lock_.withLock([&] { printLine(line); });
}

void LogFacade::traceInit(std::optional<std::string_view> message, Position where, ImageHandle dso)
{
    write(OSLogType::debug, "init", message ? "+++ " + std::string(*message) : std::string("+++"), where, dso);
}

void LogFacade::traceInitIf(std::optional<std::string_view> message, const Predicate& predicate, Position where,
                            ImageHandle dso)
{
    // The predicate runs even when logging is disabled, because the filtering happens later in
    // write(). Any side effects it has therefore still occur.
    if (predicate()) traceInit(message, where, dso);
}

void LogFacade::traceDeinit(std::optional<std::string_view> message, Position where, ImageHandle dso)
{
    write(OSLogType::debug, "deinit", message ? "~~~ " + std::string(*message) : std::string("~~~"), where, dso);
}

void LogFacade::traceDeinitIf(std::optional<std::string_view> message, const Predicate& predicate, Position where,
                              ImageHandle dso)
{
    if (predicate()) traceDeinit(message, where, dso);
}

void LogFacade::trace(std::string_view message, bool toFile, Position where)
{
    // A script host gets trace lines even when tracing is disabled.
    if (!isTracingEnabled_ && !environment_.isScriptHost) return;

    const auto position = std::string(lastPathComponent(where.file)) + ":" + std::to_string(where.line);
    std::string text;
    // Script hosts get the message first and the position dimmed by terminal escape codes.
    if (environment_.isScriptHost)
        text = std::string(message) + " \x1b[2m@ " + position + "\x1b[0;m";
    else
        text = "[T] " + position + ": " + std::string(message);

    // Preparing and appending under the same lock keeps another thread from writing before the old
    // file has been replaced. With no path, a line meant for the file is dropped.
    lock_.withLock([&] {
        if (!toFile) {
            printLine(text);
            return;
        }
        prepareTraceFile();
        if (traceFilePath_) appendToTraceFile(text + "\n");
    });
}

// The caller must hold lock_. After a caught error the flag stays false, so the next file trace
// tries again. Once it is set, later calls return at once and the file keeps growing.
void LogFacade::prepareTraceFile()
{
    if (isTracingInitialized_ || !traceFilePath_) return;
    const auto& files = FileManager::defaultManager();
    const auto& path = *traceFilePath_;
    try {
        files->createDirectoryAtPath(path.substr(0, path.find_last_of('/')), true);
    } catch (const std::exception& error) {
        printLine(error.what());
        return;
    }
    bool isDirectory = false;
    // Removes the log left by an earlier run so that this one starts empty. A directory at that
    // path is not deleted.
    if (files->fileExistsAtPath(path, isDirectory) && !isDirectory) {
        try {
            files->removeItemAtPath(path);
        } catch (const std::exception& error) {
            printLine(error.what());
            return;
        }
    }
    files->createFileAtPath(path, Data());
    isTracingInitialized_ = true;
}

// Needs lock_ held and a path set. The file is opened anew for each line and not created here, so
// if it has disappeared the line is lost without an error.
void LogFacade::appendToTraceFile(const std::string& text)
{
    const int fd = ::open(traceFilePath_->c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::lseek(fd, 0, SEEK_END) >= 0) {
        std::size_t written = 0;
        // write() may accept only part of the text: after 30 of 50 bytes the next call offers the
        // remaining 20. An error or a zero result ends the loop.
        while (written < text.size()) {
            const auto n = ::write(fd, text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::fsync(fd);
    }
    ::close(fd);
}

Log<DefaultLogCategory>& defaultLog()
{
    // Never destroyed, so objects torn down at exit can still log.
    static auto* log = new Log<DefaultLogCategory>("default");
    return *log;
}

} // namespace qo
