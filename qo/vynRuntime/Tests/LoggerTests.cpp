/*
 * Checks how log lines are built, numbered, filtered and written, and that a module logger still
 * works while the process shuts down. Most tests use a logger that overrides just the final write,
 * so filtering, numbering and formatting run as usual and the finished text can be read back.
 * Level, format, process name and logger class are shared by all loggers, so the fixture resets
 * them after a test. The exit test needs a real process end and therefore runs in a child.
 */
#include "vynRuntime/LastingLogger.h"
#include "vynRuntime/LogKind.h"
#include "vynRuntime/Logger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <thread>

using namespace qo;

namespace {

// Keeps the written texts instead of printing them.
class CapturingLogger : public Logger {
public:
    using Logger::Logger;
    using Logger::setSequenceCounter;

    // Receives the finished text of one call, detail lines included, so one entry can hold several
    // lines of text. The lock keeps the two lists in step when threads log at once.
    void write(LogLevel, std::string_view line, std::string_view name, ImageHandle) override
    {
        std::lock_guard guard(lock());
        lines.emplace_back(line);
        names.emplace_back(name);
    }

    std::vector<std::string> lines;
    std::vector<std::string> names;
};

// The message part of a line written from this file.
std::string messageOf(const std::string& line)
{
    // Skips to the first space after the file name: "[I000001]{---}{---} ✅ LoggerTests.cpp:308
    // info" gives "info". If the file name is missing, both searches end in npos, adding 1 wraps
    // to 0, and the whole line comes back. In the long format the function part would be returned
    // as well.
    std::size_t position = line.find("LoggerTests.cpp:");
    return line.substr(line.find(' ', position) + 1);
}

class LoggerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // These settings are static and would leak into the next test. The format cases count on
        // the process name "App" without setting it.
        Logger::setGlobalLevel(LogLevel::verbose);
        Logger::setFormat(LogFormat::short_);
        Logger::setProcessName("App");
        Logger::setLoggerClass(Logger::factory<Logger>());
    }
};

struct LineCase {
    const char* label;
    LogFormat format;
    LogLevel level;
    // The number the line is to carry. It is padded to six digits, so 42 gives 000042, but not
    // cut, so 1000000 keeps all seven.
    std::uint64_t number;
    // Tags fill exactly three places: "abcd" is cut to "abc", "ab" is filled to "ab-", and an
    // empty or absent tag gives "---".
    Logger::Tag tag;
    Logger::Tag tag2;
    // Present values become lines of their own that repeat the prefix; absent values are left out.
    // The order is that of the whole text, not of the key: a space sorts before "2", which sorts
    // before "=", so "k ='z'" and "k2='a'" come ahead of "k='b'", although "k" is the shortest
    // key.
    std::optional<LogDetails> details;
    std::string expected;
};

TEST_F(LoggerTest, FormatsLines)
{
    const std::vector<LineCase> cases = {
        {"short", LogFormat::short_, LogLevel::info, 42, {}, {}, {}, "[I000042]{---}{---} ✅ Reader:120 Done"},
        {"middle", LogFormat::middle, LogLevel::info, 42, {}, {}, {},
         "[I000042]{---}{---} ✅ [App/textKit] Reader:120 Done"},
        {"long", LogFormat::long_, LogLevel::info, 42, {}, {}, {},
         "[I000042]{---}{---} ✅ [App/textKit] Reader:120 ⋆ parse() Done"},
        {"first number", LogFormat::short_, LogLevel::error, 1, {}, {}, {}, "[E000001]{---}{---} ‼️ Reader:120 Done"},
        {"seven digits", LogFormat::short_, LogLevel::warn, 1000000, {}, {}, {},
         "[W1000000]{---}{---} ⚠️ Reader:120 Done"},
        {"tags cut and filled", LogFormat::short_, LogLevel::verbose, 7, "abcd", "ab", {},
         "[V000007]{abc}{ab-} ** Reader:120 Done"},
        {"empty tag", LogFormat::short_, LogLevel::verbose, 7, "", "xyz", {}, "[V000007]{---}{xyz} ** Reader:120 Done"},
        {"details sorted", LogFormat::short_, LogLevel::verbose, 42, "net", {},
         LogDetails{{"b", 2}, {"a", "x"}, {"c", std::nullopt}},
         "[V000042]{net}{---} ** Reader:120 Done\n"
         "[V000042]{net}{---} ** Reader:120 - a='x'\n"
         "[V000042]{net}{---} ** Reader:120 - b='2'"},
        {"details sorted by whole text", LogFormat::short_, LogLevel::info, 3, {}, {},
         LogDetails{{"k", "b"}, {"k2", "a"}, {"k ", "z"}},
         "[I000003]{---}{---} ✅ Reader:120 Done\n"
         "[I000003]{---}{---} ✅ Reader:120 - k ='z'\n"
         "[I000003]{---}{---} ✅ Reader:120 - k2='a'\n"
         "[I000003]{---}{---} ✅ Reader:120 - k='b'"},
        {"details all absent", LogFormat::short_, LogLevel::info, 3, {}, {}, LogDetails{{"c", std::nullopt}},
         "[I000003]{---}{---} ✅ Reader:120 Done"},
        {"details empty", LogFormat::short_, LogLevel::info, 3, {}, {}, LogDetails{},
         "[I000003]{---}{---} ✅ Reader:120 Done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Logger::setFormat(c.format);
        CapturingLogger logger("textKit", LogLevel::verbose);
        // The counter holds the number the next line takes, not the last one used, so setting 42
        // makes this line number 42.
        logger.setSequenceCounter(c.number);
        // The folder part of the path is dropped, so "/src/Module/Reader" shows up as
        // "Reader:120".
        EXPECT_EQ(logger.formatLine(c.level, "Done", c.tag, c.tag2, c.details, "parse()", "/src/Module/Reader", 120),
                  c.expected);
    }
}

TEST_F(LoggerTest, NumbersFollowEachWrittenLineAndDetailLinesShareTheirs)
{
    CapturingLogger logger("ui", LogLevel::verbose);
    // Two details add two lines of text but no extra write and no extra number, so the next call
    // gets number 2.
    logger.verbose("one", LogDetails{{"a", 1}, {"b", 2.5}});
    logger.info("two");
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0].substr(0, 9), "[V000001]");
    EXPECT_NE(logger.lines[0].find("\n[V000001]{---}{---} ** LoggerTests.cpp:"), std::string::npos);
    EXPECT_NE(logger.lines[0].find(" - b='2.5'"), std::string::npos);
    EXPECT_EQ(logger.lines[1].substr(0, 9), "[I000002]");
    EXPECT_EQ(logger.names, (std::vector<std::string>{"ui", "ui"}));
}

TEST_F(LoggerTest, SettingsApplyFromTheNextLine)
{
    CapturingLogger logger("textKit", LogLevel::verbose);
    logger.info("a");
    // The logger already exists and has written a line, so this shows that format and process name
    // are looked up per line, not fixed at creation.
    Logger::setFormat(LogFormat::middle);
    Logger::setProcessName("Editor");
    logger.info("b");
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0].find("[Editor/"), std::string::npos);
    EXPECT_NE(logger.lines[1].find(" ✅ [Editor/textKit] LoggerTests.cpp:"), std::string::npos);
}

// A line must pass both the global level and the logger's own, so the stricter of the two decides.
// Errors pass at any setting.
struct FilterCase {
    LogLevel global;
    LogLevel own;
    std::vector<std::string> written;
};

TEST_F(LoggerTest, FiltersByGlobalAndOwnLevelAndNeverFiltersErrors)
{
    // With global "info" and own "verbose", the trace, the verbose text and the values are dropped
    // and four lines remain. With "error" on both sides just the two errors are left.
    const std::vector<FilterCase> cases = {
        {LogLevel::info, LogLevel::verbose, {"info", "warn", "error", "error2"}},
        {LogLevel::verbose, LogLevel::warn, {"warn", "error", "error2"}},
        {LogLevel::error, LogLevel::error, {"error", "error2"}},
        {LogLevel::verbose, LogLevel::verbose, {"(Memory) +++ trace", "verbose", "values: ", "info", "warn", "error", "error2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.global)) + "/" + std::string(rawValue(c.own)));
        Logger::setGlobalLevel(c.global);
        CapturingLogger logger("x", c.own);
        logger.traceInit("trace");
        logger.verbose("verbose");
        // An empty set of values still writes the title and its separator, hence the trailing
        // space in "values: ".
        logger.verboseValues("values", {});
        logger.info("info");
        logger.warn("warn");
        logger.error("error");
        logger.error(std::runtime_error("error2"));
        std::vector<std::string> messages;
        // At most seven lines are written, so five zeros and one digit make up the six-digit
        // number.
        for (std::size_t i = 0; i < logger.lines.size(); ++i) {
            messages.push_back(messageOf(logger.lines[i]));
            // Dropped lines take no number.
            EXPECT_EQ(logger.lines[i].substr(2, 6), "00000" + std::to_string(i + 1));
        }
        EXPECT_EQ(messages, c.written);
    }
}

TEST_F(LoggerTest, PredicateRunsFirstAndFalseWritesNothing)
{
    // At this level the info, warn and verbose calls would be dropped anyway, yet their predicates
    // are expected to run, giving six calls. The error is not filtered by level, so there the
    // predicate alone holds the line back.
    Logger::setGlobalLevel(LogLevel::error);
    CapturingLogger logger("x", LogLevel::verbose);
    int calls = 0;
    auto no = [&] { ++calls; return false; };
    logger.infoIf("a", no);
    logger.warnIf("a", no);
    logger.verboseIf("a", no);
    logger.verboseValuesIf("a", {}, no);
    logger.traceDeinitIf(no);
    logger.errorIf(std::runtime_error("a"), no);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(logger.lines.empty());

    Logger::setGlobalLevel(LogLevel::verbose);
    // Starts at number 1, so the six refused calls above used up none.
    logger.errorIf(std::runtime_error("boom"), [] { return true; });
    logger.verboseIf("tagged", [] { return true; }, LogDetails{{"k", "v"}}, "tag");
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0].substr(0, 9), "[E000001]");
    EXPECT_NE(logger.lines[0].find(" boom"), std::string::npos);
    EXPECT_NE(logger.lines[1].find("[V000002]{tag}{---}"), std::string::npos);
    EXPECT_NE(logger.lines[1].find(" - k='v'"), std::string::npos);
}

TEST_F(LoggerTest, DerivedMessages)
{
    CapturingLogger logger("x", LogLevel::verbose);
    // Clears the list first so that the line read is the one just written. at(0) throws if the
    // call wrote nothing, where plain indexing would be undefined.
    auto message = [&](auto call) {
        logger.lines.clear();
        call();
        return messageOf(logger.lines.at(0));
    };
    std::runtime_error failure("Disk full");
    EXPECT_EQ(message([&] { logger.traceInit("View"); }), "(Memory) +++ View");
    EXPECT_EQ(message([&] { logger.traceInit(); }), "(Memory) +++");
    EXPECT_EQ(message([&] { logger.traceDeinit("View"); }), "(Memory) ~~~ View");
    EXPECT_EQ(message([&] { logger.traceDeinit(); }), "(Memory) ~~~");
    // Values are sorted and joined by "; " without the quotes that detail lines have, and absent
    // ones are skipped. If none is left, the title and separator stay.
    EXPECT_EQ(message([&] { logger.verboseValues("Sizes", {{"w", 2}, {"h", 1.0}, {"z", std::nullopt}}); }),
              "Sizes: h=1.0; w=2");
    EXPECT_EQ(message([&] { logger.verboseValues("Sizes", {{"z", std::nullopt}}); }), "Sizes: ");
    EXPECT_EQ(message([&] { logger.error(failure); }), "Disk full");
    EXPECT_EQ(message([&] { logger.error("Saving", failure); }), "Saving: Disk full");
    EXPECT_EQ(message([&] { logger.errorUnderlying("Saving", failure); }), "Saving: Disk full");
    EXPECT_EQ(message([&] { logger.warn("w", LogDetails{}, "t1", "t2"); }), "w");
}

TEST_F(LoggerTest, CreateUsesTheInstalledClass)
{
    // typeid looks at the object behind the pointer, so a subclass left installed by another test
    // would fail here.
    EXPECT_EQ(typeid(*Logger::create("a")), typeid(Logger));
    Logger::setLoggerClass(Logger::factory<CapturingLogger>());
    auto logger = Logger::create(LogCategory::model, LogLevel::info);
    EXPECT_NE(dynamic_cast<CapturingLogger*>(logger.get()), nullptr);
    EXPECT_EQ(logger->name(), "model");
    EXPECT_EQ(logger->level(), LogLevel::info);
    // No level is given here, so this checks the default.
    EXPECT_EQ(Logger::create("b")->level(), LogLevel::verbose);
}

TEST_F(LoggerTest, ConsoleWritesEachMessageWithOneNewline)
{
    auto logger = Logger::create("console");
    ::testing::internal::CaptureStdout();
    logger->info("hello", std::source_location::current());
    logger->verbose("v", LogDetails{{"a", 1}});
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(output.starts_with("[I000001]{---}{---} ✅ LoggerTests.cpp:")) << output;
    // One newline for "hello" and two for the second call, whose detail takes a line of its own.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3);
    EXPECT_EQ(output.back(), '\n');
    EXPECT_NE(output.find(" hello\n[V000002]"), std::string::npos);
}

TEST_F(LoggerTest, ConcurrentLinesGetDistinctNumbers)
{
    CapturingLogger logger("x", LogLevel::verbose);
    auto run = [&] {
        // Two threads with 2000 lines each must give 4000 different numbers; a number handed out
        // twice would merge in the set and lower the count. The list is read without the lock,
        // which needs both threads joined first.
        for (int i = 0; i < 2000; ++i)
            logger.info("n");
    };
    std::thread first(run), second(run);
    first.join();
    second.join();
    std::set<std::string> numbers;
    for (const auto& line : logger.lines)
        numbers.insert(line.substr(2, 6));
    EXPECT_EQ(numbers.size(), 4000u);
}

// Writes to standard error and says so when it is destroyed, so a write after that is caught without a sanitizer.
bool gWatchedLoggerDestroyed = false;

class WatchedLogger : public Logger {
public:
    using Logger::Logger;
    // Sets a plain global flag, since the object itself can no longer be asked once it is gone.
    ~WatchedLogger() override { gWatchedLoggerDestroyed = true; }

    // The death test compares the child's standard error, so the text has to go there. The
    // precision limits the output to the view's length, because a string view need not end in a
    // null character.
    void write(LogLevel, std::string_view line, std::string_view, ImageHandle) override
    {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
};

// A module logger first used after an object that logs when torn down at exit.
Logger& lateModuleLogger()
{
    // Made on the first call and not at program start, so the caller decides whether it comes
    // before or after other statics.
    static const auto& logger = createLastingLogger("late");
    return *logger;
}

struct LogsAtExit {
    ~LogsAtExit()
    {
        // Checked before logging, since a call on a destroyed logger would be undefined. _Exit
        // ends the process at once, as calling exit again during exit is not allowed, and code 3
        // fails the expected 0.
        if (gWatchedLoggerDestroyed) {
            std::fputs("module logger destroyed before its last use\n", stderr);
            std::_Exit(3);
        }
        lateModuleLogger().info("torn down");
    }
};

TEST_F(LoggerTest, AModuleLoggerOutlivesObjectsTornDownAtExit)
{
    // The order matters: the class is installed before the logger exists, and the static object is
    // built before the logger's first use. Statics are destroyed in reverse order, so a logger
    // with ordinary static lifetime would be gone by the time the object logs "torn down".
    EXPECT_EXIT(
        {
            Logger::setLoggerClass(Logger::factory<WatchedLogger>());
            static LogsAtExit object;
            lateModuleLogger().info("started");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "started\n.*torn down\n");
}

// The raw strings differ from the enumerator names in places: warn is "warning" and osLog is "os".
// Case counts, and an unknown string gives no value. Errors compare lowest and verbose highest.
TEST(LogEnumerationTest, RawValuesParseExactly)
{
    EXPECT_EQ(logLevelFromRawValue("warning"), LogLevel::warn);
    EXPECT_EQ(logLevelFromRawValue("verbose"), LogLevel::verbose);
    EXPECT_EQ(logLevelFromRawValue("warn"), std::nullopt);
    EXPECT_EQ(logLevelFromRawValue("Warning"), std::nullopt);
    EXPECT_EQ(logKindFromRawValue("os"), LogKind::osLog);
    EXPECT_EQ(logKindFromRawValue("console"), LogKind::console);
    EXPECT_EQ(logKindFromRawValue("osLog"), std::nullopt);
    EXPECT_LT(LogLevel::error, LogLevel::warn);
    EXPECT_LT(LogLevel::info, LogLevel::verbose);
    EXPECT_EQ(rawValue(LogCategory::extension), "extension");
}

} // namespace
