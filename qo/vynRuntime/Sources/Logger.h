/*
 * Defines the interface for logging and the points where a subclass can change it. Callers use the
 * level methods, whose default arguments pick up the place of the call, and these end in the
 * virtual log, formatLine and write. Loggers are normally obtained as shared pointers through
 * create, which uses the process-wide factory. Each logger has a fixed name and level plus its own
 * lock and line counter, and subclasses reach the last two through protected accessors.
 */
#pragma once
// The levelled logger through which every subsystem writes its diagnostics.
// Logger writes one console line per message; subclasses replace write().

#include "vynRuntime/ImageHandle.h"
#include "vynRuntime/LogCategory.h"
#include "vynRuntime/LogFormat.h"
#include "vynRuntime/LogLevel.h"
#include "vynRuntime/LogValue.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace qo {

// Cannot be copied: it owns a mutex and a counter, and two copies would hand out the same line
// numbers. Name and level never change after construction, so they can be read from several
// threads without the lock.
class Logger {
public:
    using Factory = std::shared_ptr<Logger> (*)(std::string name, LogLevel level);
    using Predicate = std::function<bool()>;
    using Tag = std::optional<std::string_view>;
    using Where = std::source_location;

    Logger(std::string name, LogLevel level);
    // Virtual because subclasses are held and used through pointers to Logger.
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Makes a logger of the installed logger class.
    static std::shared_ptr<Logger> create(std::string name, LogLevel level = LogLevel::verbose);
    // Uses the category's raw value as the name and then follows the same path as the overload
    // above.
    static std::shared_ptr<Logger> create(LogCategory category, LogLevel level = LogLevel::verbose);

    // T must derive from Logger and have a public constructor taking the name and the level. The
    // lambda captures nothing, so it converts to the plain function pointer that setLoggerClass
    // stores.
    template <class T>
    static Factory factory()
    {
        return [](std::string name, LogLevel level) -> std::shared_ptr<Logger> {
            return std::make_shared<T>(std::move(name), level);
        };
    }

    // Process-wide settings, assigned once by start-up and read at every call.
    static Factory loggerClass();
    // Affects later create calls only; loggers that already exist keep their class.
    static void setLoggerClass(Factory factory);
    static LogLevel globalLevel();
    // Takes effect at once for existing loggers, because isEnabled reads it on each call. It can
    // only narrow what a logger's own level lets through.
    static void setGlobalLevel(LogLevel level);
    static std::string processName();
    static void setProcessName(std::string name);
    static LogFormat format();
    static void setFormat(LogFormat format);

    // The reference is valid only as long as the logger lives.
    const std::string& name() const { return name_; }
    LogLevel level() const { return level_; }
    // True when both the global level and this logger's level are at least as talkative as the one
    // asked about. Useful to skip costly work before building a message.
    bool isEnabled(LogLevel level) const;

    // Where::current() as a default argument is evaluated at the call, so it records the caller's
    // file, line and function. A wrapper around these methods has to take and pass on its own
    // Where, or its lines will show the wrapper's position.
    void traceInit(std::string_view message, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    void traceInit(Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    void traceDeinit(std::string_view message, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    void traceDeinit(Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    // The predicate is called even when verbose lines are filtered, so keep it cheap. An empty
    // std::function throws std::bad_function_call here.
    void traceDeinitIf(const Predicate& predicate, Where where = Where::current(),
                       ImageHandle dso = QO_CALLER_IMAGE);

    void verbose(std::string_view message, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    // Without details, or with an empty map, the message has no detail lines. Tags are views, so
    // their text must outlive the call.
    void verbose(std::string_view message, const std::optional<LogDetails>& details, Tag tag = std::nullopt,
                 Tag tag2 = std::nullopt, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    // Takes one tag; the second is passed on as absent and prints as "---".
    void verboseIf(std::string_view message, const Predicate& predicate,
                   const std::optional<LogDetails>& details = std::nullopt, Tag tag = std::nullopt,
                   Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    // The message, ": " and the present values as key=value, sorted and joined with "; ".
    void verboseValues(std::string_view message, const LogDetails& values, Where where = Where::current(),
                       ImageHandle dso = QO_CALLER_IMAGE);
    // The values are built by the caller before the predicate is asked, so a false predicate saves
    // the formatting but not that work.
    void verboseValuesIf(std::string_view message, const LogDetails& values, const Predicate& predicate,
                         Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);

    void info(std::string_view message, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    void infoIf(std::string_view message, const Predicate& predicate, Where where = Where::current(),
                ImageHandle dso = QO_CALLER_IMAGE);

    void warn(std::string_view message, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    void warn(std::string_view message, const std::optional<LogDetails>& details, Tag tag = std::nullopt,
              Tag tag2 = std::nullopt, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    void warnIf(std::string_view message, const Predicate& predicate, Where where = Where::current(),
                ImageHandle dso = QO_CALLER_IMAGE);

    // Error lines are never filtered.
    void error(std::string_view message, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    // Logs the text of what(), so a derived exception supplies its own description.
    void error(const std::exception& error, Where where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    // The message, ": " and the error's description.
    void error(std::string_view message, const std::exception& error, Where where = Where::current(),
               ImageHandle dso = QO_CALLER_IMAGE);
    // Gives the same line as error with a message and an exception.
    void errorUnderlying(std::string_view message, const std::exception& underlying, Where where = Where::current(),
                         ImageHandle dso = QO_CALLER_IMAGE);
    // The predicate alone decides, since errors pass no level test.
    void errorIf(const std::exception& error, const Predicate& predicate, Where where = Where::current(),
                 ImageHandle dso = QO_CALLER_IMAGE);

    // Builds the line (and detail lines) of one message and advances the counter.
    virtual std::string formatLine(LogLevel level, std::string_view message, Tag tag, Tag tag2,
                                   const std::optional<LogDetails>& details, std::string_view function,
                                   std::string_view file, std::uint64_t line);
    // formatLine, then write; applies no filter.
    virtual void log(LogLevel level, std::string_view name, std::string_view message, Tag tag, Tag tag2,
                     const std::optional<LogDetails>& details, std::string_view function, std::string_view file,
                     std::uint64_t line, ImageHandle dso);
    // Prints the text and a newline to standard output and flushes, under the logger's lock.
    virtual void write(LogLevel level, std::string_view line, std::string_view name, ImageHandle dso);

protected:
    // This is the mutex that the base write holds, and std::mutex is not recursive: an override
    // that has locked it must release it before calling Logger::write, or it deadlocks.
    std::mutex& lock() { return lock_; }
    // The number the next line will carry, not the last one used.
    std::uint64_t sequenceCounter() const { return sequenceCounter_.load(); }
    // After a call with 5 the next line is numbered "000005" and the one after it "000006".
    void setSequenceCounter(std::uint64_t value) { sequenceCounter_.store(value); }

private:
    // Shared last step of the level methods. It does not filter, so a caller must test isEnabled
    // first wherever the level should count.
    void emit(LogLevel level, std::string_view message, Tag tag, Tag tag2, const std::optional<LogDetails>& details,
              const Where& where, ImageHandle dso);

    std::mutex lock_;
    // Belongs to one logger, so two loggers each begin with "000001" and a number is unique only
    // within its logger.
    std::atomic<std::uint64_t> sequenceCounter_{1};
    const std::string name_;
    const LogLevel level_;
};

} // namespace qo
