/*
 * Turns a message with its level, tags and details into numbered text and prints it to standard
 * output. The level calls test isEnabled, except those for errors, and go through emit to the
 * virtual log, which calls formatLine and then write. The factory, global level, line format and
 * process name are shared by the whole process, so they sit in atomics or behind a mutex. A logger
 * gets its class from the factory installed when create runs, so setLoggerClass has to come before
 * the create calls it should affect, while a changed global level or format also reaches existing
 * loggers.
 */
#include "vynRuntime/Logger.h"
#include "vynRuntime/LastingLogger.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace qo {

namespace {

// A Factory is a bare function pointer, which is what lets it sit in an atomic. Until another one
// is installed, create makes plain Logger objects.
std::atomic<Logger::Factory> gLoggerClass{Logger::factory<Logger>()};
// Starts at the most talkative level, so at first only a logger's own level filters.
std::atomic<LogLevel> gGlobalLevel{LogLevel::verbose};
std::atomic<LogFormat> gFormat{LogFormat::short_};

// Never destroyed: loggers read it while objects are torn down at exit. Written while other threads log.
std::string& processNameStorage()
{
    static auto* name = new std::string("App");
    return *name;
}

std::mutex& processNameLock()
{
    // Left undestroyed like the string it guards, so a logger used during exit can still lock it.
    static auto* lock = new std::mutex;
    return *lock;
}

// "a/b/File.cpp" gives "File.cpp", and a path without a slash comes back whole. The result is a
// view into the caller's text, not a copy.
std::string_view lastPathComponent(std::string_view path)
{
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Three characters (code points), cut or filled with "-"; "---" when absent or empty.
std::string tagText(Logger::Tag tag)
{
    if (!tag || tag->empty())
        return "---";
    std::string text;
    int count = 0;
    for (std::size_t i = 0; i < tag->size(); ++i) {
        // In UTF-8 the bytes after the first of a character look like 10xxxxxx. Counting only the
        // other bytes keeps a multi-byte character whole. The start of a fourth character ends the
        // loop, so "abcd" gives "abc".
        bool startsCharacter = (static_cast<unsigned char>((*tag)[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++count > 3)
            break;
        text += (*tag)[i];
    }
    // Pads short tags: "ab" leaves count at 2 and becomes "ab-". After a cut count is 4, so
    // nothing is added.
    for (; count < 3; ++count)
        text += '-';
    return text;
}

// Pads to six digits, so 42 gives "000042". Longer numbers are kept whole: 1234567 stays at seven
// digits.
std::string sequenceText(std::uint64_t number)
{
    std::string digits = std::to_string(number);
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

// Present entries as key + separator + text + closing, sorted by the whole text.
std::vector<std::string> presentEntries(const LogDetails& entries, std::string_view separator,
                                        std::string_view closing)
{
    std::vector<std::string> texts;
    for (const auto& [key, value] : entries) {
        if (value.text())
            texts.push_back(key + std::string(separator) + *value.text() + std::string(closing));
    }
    // The map is already in key order, but the order of the joined texts can differ: key "a" comes
    // before "a b" in the map, yet "a b=2" sorts before "a=1" because a space is less than "=".
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

Logger::Logger(std::string name, LogLevel level) : name_(std::move(name)), level_(level) {}

Logger::~Logger() = default;

std::shared_ptr<Logger> Logger::create(std::string name, LogLevel level)
{
    return loggerClass()(std::move(name), level);
}

std::shared_ptr<Logger> Logger::create(LogCategory category, LogLevel level)
{
    return create(std::string(rawValue(category)), level);
}

// The shared pointer is allocated and never deleted, so the returned reference and its logger stay
// valid until the process ends, even during teardown. Each call makes another lasting logger, so
// keep the reference rather than calling again.
const std::shared_ptr<Logger>& createLastingLogger(std::string name, LogLevel level)
{
    return *new std::shared_ptr<Logger>(Logger::create(std::move(name), level));
}

const std::shared_ptr<Logger>& createLastingLogger(LogCategory category, LogLevel level)
{
    return createLastingLogger(std::string(rawValue(category)), level);
}

Logger::Factory Logger::loggerClass() { return gLoggerClass.load(); }
void Logger::setLoggerClass(Factory factory) { gLoggerClass.store(factory); }
LogLevel Logger::globalLevel() { return gGlobalLevel.load(); }
void Logger::setGlobalLevel(LogLevel level) { gGlobalLevel.store(level); }
std::string Logger::processName()
{
    // A string cannot be held in an atomic, so reader and writer share this lock. The returned
    // copy is made before the guard is released.
    std::lock_guard guard(processNameLock());
    return processNameStorage();
}

void Logger::setProcessName(std::string name)
{
    std::lock_guard guard(processNameLock());
    processNameStorage() = std::move(name);
}
LogFormat Logger::format() { return gFormat.load(); }
void Logger::setFormat(LogFormat format) { gFormat.store(format); }

bool Logger::isEnabled(LogLevel level) const
{
    // Levels grow from error (0) to verbose (3), and both limits must admit the message. With a
    // global level of info and a logger level of verbose, info passes (2 >= 2) and verbose does
    // not (2 < 3).
    return globalLevel() >= level && level_ >= level;
}

// Applies no level test; the callers have done that. Unpacks the source location and adds the
// logger's name for the virtual log.
void Logger::emit(LogLevel level, std::string_view message, Tag tag, Tag tag2,
                  const std::optional<LogDetails>& details, const Where& where, ImageHandle dso)
{
    log(level, name_, message, tag, tag2, details, where.function_name(), where.file_name(), where.line(), dso);
}

void Logger::traceInit(std::string_view message, Where where, ImageHandle dso)
{
    // The test comes first so that a filtered call does not build the joined string.
    if (isEnabled(LogLevel::verbose))
        emit(LogLevel::verbose, "(Memory) +++ " + std::string(message), {}, {}, {}, where, dso);
}

void Logger::traceInit(Where where, ImageHandle dso)
{
    if (isEnabled(LogLevel::verbose))
        emit(LogLevel::verbose, "(Memory) +++", {}, {}, {}, where, dso);
}

void Logger::traceDeinit(std::string_view message, Where where, ImageHandle dso)
{
    if (isEnabled(LogLevel::verbose))
        emit(LogLevel::verbose, "(Memory) ~~~ " + std::string(message), {}, {}, {}, where, dso);
}

void Logger::traceDeinit(Where where, ImageHandle dso)
{
    if (isEnabled(LogLevel::verbose))
        emit(LogLevel::verbose, "(Memory) ~~~", {}, {}, {}, where, dso);
}

void Logger::traceDeinitIf(const Predicate& predicate, Where where, ImageHandle dso)
{
    // The predicate runs whatever the level; the filter is applied afterwards in traceDeinit. The
    // caller's position is handed on, otherwise the line would name this function. The other
    // conditional calls work the same way.
    if (predicate())
        traceDeinit(where, dso);
}

void Logger::verbose(std::string_view message, Where where, ImageHandle dso)
{
    if (isEnabled(LogLevel::verbose))
        emit(LogLevel::verbose, message, {}, {}, {}, where, dso);
}

void Logger::verbose(std::string_view message, const std::optional<LogDetails>& details, Tag tag, Tag tag2,
                     Where where, ImageHandle dso)
{
    if (isEnabled(LogLevel::verbose))
        emit(LogLevel::verbose, message, tag, tag2, details, where, dso);
}

void Logger::verboseIf(std::string_view message, const Predicate& predicate,
                       const std::optional<LogDetails>& details, Tag tag, Where where, ImageHandle dso)
{
    if (predicate())
        verbose(message, details, tag, std::nullopt, where, dso);
}

void Logger::verboseValues(std::string_view message, const LogDetails& values, Where where, ImageHandle dso)
{
    // Leaves before the values are sorted and joined, which would be wasted work for a filtered
    // line.
    if (!isEnabled(LogLevel::verbose))
        return;
    std::string text(message);
    text += ": ";
    bool first = true;
    // Absent values are left out. Texts "2" for h and "3" for w with the message "size" give
    // "size: h=2; w=3"; with no present value the text ends after ": ".
    for (const auto& entry : presentEntries(values, "=", "")) {
        if (!first)
            text += "; ";
        text += entry;
        first = false;
    }
    emit(LogLevel::verbose, text, {}, {}, {}, where, dso);
}

void Logger::verboseValuesIf(std::string_view message, const LogDetails& values, const Predicate& predicate,
                             Where where, ImageHandle dso)
{
    if (predicate())
        verboseValues(message, values, where, dso);
}

void Logger::info(std::string_view message, Where where, ImageHandle dso)
{
    if (isEnabled(LogLevel::info))
        emit(LogLevel::info, message, {}, {}, {}, where, dso);
}

void Logger::infoIf(std::string_view message, const Predicate& predicate, Where where, ImageHandle dso)
{
    if (predicate())
        info(message, where, dso);
}

void Logger::warn(std::string_view message, Where where, ImageHandle dso)
{
    if (isEnabled(LogLevel::warn))
        emit(LogLevel::warn, message, {}, {}, {}, where, dso);
}

void Logger::warn(std::string_view message, const std::optional<LogDetails>& details, Tag tag, Tag tag2,
                  Where where, ImageHandle dso)
{
    if (isEnabled(LogLevel::warn))
        emit(LogLevel::warn, message, tag, tag2, details, where, dso);
}

void Logger::warnIf(std::string_view message, const Predicate& predicate, Where where, ImageHandle dso)
{
    if (predicate())
        warn(message, where, dso);
}

void Logger::error(std::string_view message, Where where, ImageHandle dso)
{
    // Goes straight to emit without isEnabled, so neither level can silence an error.
    emit(LogLevel::error, message, {}, {}, {}, where, dso);
}

void Logger::error(const std::exception& error, Where where, ImageHandle dso)
{
    emit(LogLevel::error, error.what(), {}, {}, {}, where, dso);
}

void Logger::error(std::string_view message, const std::exception& error, Where where, ImageHandle dso)
{
    emit(LogLevel::error, std::string(message) + ": " + error.what(), {}, {}, {}, where, dso);
}

void Logger::errorUnderlying(std::string_view message, const std::exception& underlying, Where where,
                             ImageHandle dso)
{
    error(message, underlying, where, dso);
}

void Logger::errorIf(const std::exception& error, const Predicate& predicate, Where where, ImageHandle dso)
{
    // The parameter hides the method of the same name, so the call needs this->.
    if (predicate())
        this->error(error, where, dso);
}

std::string Logger::formatLine(LogLevel level, std::string_view message, Tag tag, Tag tag2,
                               const std::optional<LogDetails>& details, std::string_view function,
                               std::string_view file, std::uint64_t line)
{
    std::string position = std::string(lastPathComponent(file)) + ":" + std::to_string(line);
    // fetch_add returns the value before the increment and gives each message its own number even
    // when threads log at once. The number is taken before write locks, so lines from several
    // threads can be printed out of numerical order.
    std::string number = sequenceText(sequenceCounter_.fetch_add(1));

    std::string head = "[";
    head += letter(level);
    head += number;
    head += "]{" + tagText(tag) + "}{" + tagText(tag2) + "} ";
    head += mark(level);
    // Read once, so both tests below agree even if another thread changes the format in between.
    LogFormat lineFormat = format();
    // Only the short form leaves out the process and logger names. The name printed is name_, not
    // the one passed to log.
    if (lineFormat != LogFormat::short_)
        head += " [" + processName() + "/" + name_ + "]";
    head += " " + position;
    if (lineFormat == LogFormat::long_) {
        head += " \u22C6 ";
        head += function;
    }

    std::string result = head + " " + std::string(message);
    if (details) {
        // Each detail gets its own line that repeats the whole head, number included, so it can be
        // matched to its message. A present value 5 under key "n" ends its line with " - n='5'".
        for (const auto& entry : presentEntries(*details, "='", "'"))
            result += "\n" + head + " - " + entry;
    }
    return result;
}

void Logger::log(LogLevel level, std::string_view name, std::string_view message, Tag tag, Tag tag2,
                 const std::optional<LogDetails>& details, std::string_view function, std::string_view file,
                 std::uint64_t line, ImageHandle dso)
{
    std::string text = formatLine(level, message, tag, tag2, details, function, file, line);
    // Both steps are virtual calls, so a subclass that replaces only write still receives the
    // finished text. The name passed in goes to write alone.
    write(level, text, name, dso);
}

void Logger::write(LogLevel, std::string_view line, std::string_view, ImageHandle)
{
    // Keeps the text, its newline and the flush together when threads share this logger. The base
    // class has no use for the level, name and image, which are there for overrides.
    std::lock_guard guard(lock_);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace qo
