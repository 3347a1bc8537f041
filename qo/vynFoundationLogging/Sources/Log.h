#pragma once
// The log facade: lines of its own format ("[E] ‼️ Window:42 → Disk full") printed or sent to the
// system log under "com.qo.<subsystem>", and trace lines to standard output or a trace file.

#include "OSLog/OSLog.h"
#include "vynConcurrencyLocking/UnfairLock.h"
#include "vynRuntime/ImageHandle.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

namespace facade {
// A category type of the facade: logCategoryName(category) gives its text.
template <class C>
concept LogCategory = requires(C category) {
    { logCategoryName(category) } -> std::convertible_to<std::string_view>;
};
} // namespace facade

enum class DefaultLogCategory {
    default_, core, db, net, media, graphics, io, service, model, view, controller, processing, test
};

std::string_view logCategoryName(DefaultLogCategory category);
// Exactly the case names ("default", "core", …).
std::optional<DefaultLogCategory> defaultLogCategoryFromRawValue(std::string_view text);

// The letter, mark and name of a system-log type in facade lines.
std::string_view logTypeLetter(OSLogType type);
std::string_view logTypeMark(OSLogType type);
std::string_view logTypeName(OSLogType type);

// Everything of the facade that does not depend on the category type.
class LogFacade {
public:
    using Where = std::source_location;
    using Predicate = std::function<bool()>;

    // The caller's function, source file and line.
    struct Position {
        Position(std::string_view function, std::string_view file, std::uint32_t line)
            : function(function), file(file), line(line)
        {
        }
        Position(const Where& where) : function(where.function_name()), file(where.file_name()), line(where.line()) {}

        std::string_view function;
        std::string_view file;
        std::uint32_t line;
    };

    // What the facade decides by; current() reads the process's switches and build kind.
    struct Environment {
        bool isLoggingEnabled = true;
        bool isAppStore = false;
        bool isRelease = false;
        bool isXcodeHosted = false;
        bool isScriptHost = false;
        bool isTracingSwitchOn = false;
        bool isSourceCodeAvailable = false;
        std::optional<std::string> traceLogsDirPath;

        static Environment current();
    };

    // The identifier of the bundle that holds this module.
    static constexpr std::string_view moduleBundleIdentifier = "com.qo.vynFoundationLogging";

    explicit LogFacade(std::string subsystem, Environment environment = Environment::current());
    virtual ~LogFacade() = default;
    LogFacade(const LogFacade&) = delete;
    LogFacade& operator=(const LogFacade&) = delete;

    // Whether the lines of the debug and default types, both marked "[D]", are printed; off until asked for, so
    // that standard output carries only info, error and fault lines. Process-wide, read at every line. Lines sent
    // to the system log are never held back here: it keeps or drops them by their priority.
    static bool printsDebugLines();
    static void setPrintsDebugLines(bool prints);

    // Decided once for the process.
    static bool isScriptHost();
    // True without a bundle identifier, or when the first argument is exactly "ruby" or "node".
    static bool isScriptHost(const std::optional<std::string>& bundleIdentifier,
                             const std::vector<std::string>& arguments);

    const std::string& vendorID() const { return vendorID_; }
    const std::string& subsystem() const { return subsystem_; }
    const std::optional<std::string>& traceFilePath() const { return traceFilePath_; }
    bool isTracingEnabled() const { return isTracingEnabled_; }
    bool isTracingInitialized();

    // The handle of a category, made on first use and then kept.
    std::shared_ptr<const OSLog> osLog(std::string_view category);

    // One line of the given type, filtered and sent to its destination.
    void write(OSLogType type, std::string_view category, std::string_view message, const Position& where,
               ImageHandle dso);

    void traceInit(std::optional<std::string_view> message = std::nullopt, Position where = Where::current(),
                   ImageHandle dso = QO_CALLER_IMAGE);
    void traceInitIf(std::optional<std::string_view> message, const Predicate& predicate,
                     Position where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);
    void traceDeinit(std::optional<std::string_view> message = std::nullopt, Position where = Where::current(),
                     ImageHandle dso = QO_CALLER_IMAGE);
    void traceDeinitIf(std::optional<std::string_view> message, const Predicate& predicate,
                       Position where = Where::current(), ImageHandle dso = QO_CALLER_IMAGE);

    // "[T] File:12: message" to standard output, or appended to the trace file.
    void trace(std::string_view message, bool toFile = false, Position where = Where::current());
    // Any printable value, as the text it prints.
    template <class T>
        requires(!std::convertible_to<const T&, std::string_view>) && requires(std::ostream& out, const T& value) {
            out << value;
        }
    void trace(const T& value, bool toFile = false, Position where = Where::current())
    {
        std::ostringstream text;
        text << value;
        trace(std::string_view(text.str()), toFile, where);
    }

protected:
    static std::string description(const std::exception& error) { return error.what(); }

private:
    void prepareTraceFile();
    void appendToTraceFile(const std::string& text);

    const std::string vendorID_ = "com.qo";
    const std::string subsystem_;
    const Environment environment_;
    std::map<std::string, std::shared_ptr<const OSLog>, std::less<>> loggers_;
    UnfairLock lock_;
    std::optional<std::string> traceFilePath_;
    bool isTracingEnabled_ = false;
    bool isTracingInitialized_ = false;
};

template <facade::LogCategory Category>
class Log;

// The shared facade of the subsystem "default".
Log<DefaultLogCategory>& defaultLog();

template <facade::LogCategory Category>
class Log : public LogFacade {
public:
    using LogFacade::LogFacade;

    static Log<DefaultLogCategory>& shared() { return defaultLog(); }

    void log(Category c, std::string_view m, Position w = Where::current(), ImageHandle d = QO_CALLER_IMAGE)
    {
        write(OSLogType::default_, logCategoryName(c), m, w, d);
    }
    void info(Category c, std::string_view m, Position w = Where::current(), ImageHandle d = QO_CALLER_IMAGE)
    {
        write(OSLogType::info, logCategoryName(c), m, w, d);
    }
    void debug(Category c, std::string_view m, Position w = Where::current(), ImageHandle d = QO_CALLER_IMAGE)
    {
        write(OSLogType::debug, logCategoryName(c), m, w, d);
    }
    void error(Category c, std::string_view m, Position w = Where::current(), ImageHandle d = QO_CALLER_IMAGE)
    {
        write(OSLogType::error, logCategoryName(c), m, w, d);
    }
    void fault(Category c, std::string_view m, Position w = Where::current(), ImageHandle d = QO_CALLER_IMAGE)
    {
        write(OSLogType::fault, logCategoryName(c), m, w, d);
    }
    // The error's description as the message.
    void error(Category c, const std::exception& e, Position w = Where::current(), ImageHandle d = QO_CALLER_IMAGE)
    {
        write(OSLogType::error, logCategoryName(c), description(e), w, d);
    }

    // Nothing happens when the predicate gives false.
    void logIf(Category c, std::string_view m, const Predicate& p, Position w = Where::current(),
               ImageHandle d = QO_CALLER_IMAGE)
    {
        writeIf(OSLogType::default_, c, m, p, w, d);
    }
    void infoIf(Category c, std::string_view m, const Predicate& p, Position w = Where::current(),
                ImageHandle d = QO_CALLER_IMAGE)
    {
        writeIf(OSLogType::info, c, m, p, w, d);
    }
    void debugIf(Category c, std::string_view m, const Predicate& p, Position w = Where::current(),
                 ImageHandle d = QO_CALLER_IMAGE)
    {
        writeIf(OSLogType::debug, c, m, p, w, d);
    }
    void errorIf(Category c, std::string_view m, const Predicate& p, Position w = Where::current(),
                 ImageHandle d = QO_CALLER_IMAGE)
    {
        writeIf(OSLogType::error, c, m, p, w, d);
    }
    void faultIf(Category c, std::string_view m, const Predicate& p, Position w = Where::current(),
                 ImageHandle d = QO_CALLER_IMAGE)
    {
        writeIf(OSLogType::fault, c, m, p, w, d);
    }
    void errorIf(Category c, const std::exception& e, const Predicate& p, Position w = Where::current(),
                 ImageHandle d = QO_CALLER_IMAGE)
    {
        writeIf(OSLogType::error, c, description(e), p, w, d);
    }

    // Runs the body; an error it throws becomes an error line of the shared facade and goes no further.
    template <class Body>
    static void tryOrLog(DefaultLogCategory category, Body&& body, Position w = Where::current(),
                         ImageHandle d = QO_CALLER_IMAGE)
    {
        try {
            body();
        } catch (const std::exception& e) {
            defaultLog().error(category, e, w, d);
        }
    }
    // The body's result, or nothing when it threw.
    template <class Body>
    static auto tryOrLogResult(DefaultLogCategory category, Body&& body, Position w = Where::current(),
                               ImageHandle d = QO_CALLER_IMAGE) -> std::optional<std::invoke_result_t<Body&>>
    {
        try {
            return body();
        } catch (const std::exception& e) {
            defaultLog().error(category, e, w, d);
            return std::nullopt;
        }
    }

private:
    void writeIf(OSLogType type, Category c, std::string_view m, const Predicate& p, const Position& w, ImageHandle d)
    {
        if (p()) write(type, logCategoryName(c), m, w, d);
    }
};

} // namespace qo
