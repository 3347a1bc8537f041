/*
 * Runs the Log front end under different LogFacade::Environment values and checks where each line
 * ends up and how it is spelled. The fixture collects what reaches the system log in entries
 * through a capture sink, while printed lines are read back through gtest's stdout capture, so a
 * test can show that a line took one route and not the other. The sink and the switch for debug
 * lines outlive a single Log object, so the fixture resets both after each test. The trace tests
 * write real files beneath a temporary folder named after the process id.
 */
#include "vynFoundationLogging/Log.h"

#include "OSLog/OSLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

using namespace qo;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace {

// Lets the tests instantiate Log with a category type other than DefaultLogCategory. The overload
// below supplies its text, which the system log then shows as com.qo.launch.
enum class ScaffoldCategory { launch };
std::string_view logCategoryName(ScaffoldCategory) { return "launch"; }

// A fixed position keeps the expected text independent of where the calls stand in this file.
// Short lines show it as Window:42, taking the last path component; long lines add the function
// name.
const LogFacade::Position windowLine{"reportFailure(error:)", "/src/ui/Window", 42};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this and appends to a member, so it must be replaced in TearDown
        // before the fixture is destroyed.
        OSLogSetCaptureSink([this](const OSLogEntry& entry) { entries.push_back(entry); });
        folder = std::filesystem::temp_directory_path() / ("LogTests-" + std::to_string(getpid()));
        // Process ids are reused, so a folder left by an earlier run is cleared before the test
        // looks at it.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override
    {
        // The switch is static and would otherwise carry over into the next test, even when the
        // current one stopped early at an ASSERT.
        LogFacade::setPrintsDebugLines(false);
        OSLogSetCaptureSink({});
        std::filesystem::remove_all(folder);
    }

    // Gives an environment with both trace switches on and a trace folder set. The folder is only
    // named here, not created, so a test can decide what stands at that path before the first
    // trace.
    LogFacade::Environment tracing() const
    {
        LogFacade::Environment environment;
        environment.isTracingSwitchOn = true;
        environment.isSourceCodeAvailable = true;
        environment.traceLogsDirPath = (folder / "traces").string();
        return environment;
    }

    // A file that can't be opened reads as an empty string, so a comparison with expected trace
    // lines fails rather than throwing.
    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Holds the system log entries in order of arrival, which lets tests match them by index with
    // the calls they made.
    std::vector<OSLogEntry> entries;
    std::filesystem::path folder;
};

TEST_F(LogTest, DebugBuildPrintsTheShortLine)
{
    LogFacade::setPrintsDebugLines(true);
    Log<DefaultLogCategory> log("ui", {});
    CaptureStdout();
    log.error(DefaultLogCategory::view, std::runtime_error("Disk full"), windowLine);
    log.debug(DefaultLogCategory::view, "Shown", windowLine);
    // The default type shares the [D] mark with debug but carries the warning sign, which is how
    // the two are told apart in the expected text.
    log.log(DefaultLogCategory::view, "Odd", windowLine);
    EXPECT_EQ(GetCapturedStdout(), "[E] ‼️ Window:42 → Disk full\n[D] → Window:42 → Shown\n[D] ⚠️ Window:42 → Odd\n");
    EXPECT_TRUE(entries.empty());
    // The handle is made even when the line is printed.
    EXPECT_EQ(log.osLog("view")->subsystem(), "com.qo.ui");
}

// The lines marked [D], of the debug and default types and the lifetime traces, are printed only once asked for;
// info, error and fault lines always are. The system log of a release build gets them all.
TEST_F(LogTest, DebugLinesArePrintedOnlyWhenAskedFor)
{
    // Writes six lines, one per call. The first three print with the [D] mark and depend on the
    // switch; the other three make up the text in always.
    auto writeEveryType = [](Log<DefaultLogCategory>& log) {
        log.debug(DefaultLogCategory::view, "Shown", windowLine);
        log.log(DefaultLogCategory::view, "Recent URLs: 2", windowLine);
        log.traceInit("Window", windowLine);
        log.info(DefaultLogCategory::view, "Up", windowLine);
        log.error(DefaultLogCategory::view, "Disk full", windowLine);
        log.fault(DefaultLogCategory::view, "Lost", windowLine);
    };
    const std::string always = "[I] ⚠️ Window:42 → Up\n[E] ‼️ Window:42 → Disk full\n[F] ‼️ Window:42 → Lost\n";
    Log<DefaultLogCategory> log("ui", {});
    // One Log object serves both rounds, so the switch has to be read when a line is written, not
    // when the object is made.
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked for" : "by default");
        LogFacade::setPrintsDebugLines(asked);
        CaptureStdout();
        writeEveryType(log);
        EXPECT_EQ(GetCapturedStdout(),
                  asked ? "[D] → Window:42 → Shown\n[D] ⚠️ Window:42 → Recent URLs: 2\n[D] → Window:42 → +++ Window\n" + always
                        : always);
    }
    // With the switch off again, the release log must still receive the three [D] lines. The count
    // of 6 also shows that nothing from the two printing rounds above reached the sink.
    LogFacade::setPrintsDebugLines(false);
    LogFacade::Environment release;
    release.isRelease = true;
    Log<DefaultLogCategory> system("ui", release);
    writeEveryType(system);
    EXPECT_EQ(entries.size(), 6u);
}

TEST_F(LogTest, ReleaseBuildSendsTheLongLineToTheSystemLog)
{
    LogFacade::Environment release;
    release.isRelease = true;
    Log<DefaultLogCategory> log("ui", release);
    CaptureStdout();
    // The long form puts the function name between the position and the message, after a star. The
    // exception contributes its what() text as the message.
    log.error(DefaultLogCategory::view, std::runtime_error("Disk full"), windowLine);
    log.fault(DefaultLogCategory::db, "Lost", windowLine);
    EXPECT_EQ(GetCapturedStdout(), "");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].subsystem, "com.qo.ui");
    EXPECT_EQ(entries[0].category, "com.qo.view");
    EXPECT_EQ(entries[0].type, OSLogType::error);
    EXPECT_EQ(entries[0].message, "[E] ‼️ Window:42 ⋆ reportFailure(error:) → Disk full");
    EXPECT_EQ(entries[1].category, "com.qo.db");
    EXPECT_EQ(entries[1].message, "[F] ‼️ Window:42 ⋆ reportFailure(error:) → Lost");
    // Asking twice for the same category must give equal handles.
    EXPECT_EQ(log.osLog("view"), log.osLog("view"));
}

TEST_F(LogTest, HostsOfTheDevelopmentToolAndScriptsPrint)
{
    // isRelease stays true in both rounds, yet either host flag alone sends the line to stdout
    // instead of the system log. The text keeps the long form of a release build, so route and
    // format are decided separately.
    for (auto [xcode, script] : {std::pair{true, false}, std::pair{false, true}}) {
        LogFacade::Environment environment;
        environment.isRelease = true;
        environment.isXcodeHosted = xcode;
        environment.isScriptHost = script;
        Log<DefaultLogCategory> log("ui", environment);
        CaptureStdout();
        log.info(DefaultLogCategory::core, "Up", windowLine);
        EXPECT_EQ(GetCapturedStdout(), "[I] ⚠️ Window:42 ⋆ reportFailure(error:) → Up\n");
    }
    EXPECT_TRUE(entries.empty());
}

TEST_F(LogTest, Filters)
{
    LogFacade::Environment appStore;
    appStore.isAppStore = true;
    Log<DefaultLogCategory> store("ui", appStore);
    LogFacade::Environment silent;
    // Switching logging off drops even an error line, whereas the app store setting above lets
    // errors through.
    silent.isLoggingEnabled = false;
    Log<DefaultLogCategory> off("ui", silent);
    Log<DefaultLogCategory> plain("ui", {});

    CaptureStdout();
    store.debug(DefaultLogCategory::view, "dropped", windowLine);
    store.traceInit(std::nullopt, windowLine);
    store.error(DefaultLogCategory::view, "kept", windowLine);
    off.error(DefaultLogCategory::view, "dropped", windowLine);
    // The closure is asked for each call: false drops the line and true lets it pass, so only the
    // second of these two calls prints.
    plain.infoIf(DefaultLogCategory::view, "dropped", [] { return false; }, windowLine);
    plain.infoIf(DefaultLogCategory::view, "kept", [] { return true; }, windowLine);
    EXPECT_EQ(GetCapturedStdout(), "[E] ‼️ Window:42 → kept\n[I] ⚠️ Window:42 → kept\n");
}

TEST_F(LogTest, LifetimeTraceLines)
{
    LogFacade::Environment release;
    release.isRelease = true;
    Log<ScaffoldCategory> log("qo-app-scaffold", release);
    // Lifetime traces take no category from the caller. They go to the categories init and deinit,
    // whatever category type the Log was made with, and without a name only the +++ or ~~~ mark
    // remains.
    log.traceInit("Window", windowLine);
    log.traceInit(std::nullopt, windowLine);
    log.traceDeinit("Window", windowLine);
    log.traceDeinitIf(std::nullopt, [] { return true; }, windowLine);
    log.error(ScaffoldCategory::launch, "No window", windowLine);
    // This has to be an ASSERT, because the loop below indexes entries by the size of the expected
    // list.
    ASSERT_EQ(entries.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"com.qo.init", "+++ Window"}, {"com.qo.init", "+++"}, {"com.qo.deinit", "~~~ Window"},
        {"com.qo.deinit", "~~~"}, {"com.qo.launch", "No window"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].subsystem, "com.qo.qo-app-scaffold");
        EXPECT_EQ(entries[i].category, expected[i].first);
        // Only the end of the message is compared, since the mark and position in front are
        // covered by other tests.
        EXPECT_TRUE(entries[i].message.ends_with(" → " + expected[i].second)) << entries[i].message;
    }
    EXPECT_EQ(entries[0].type, OSLogType::debug);
}

TEST_F(LogTest, TraceFileIsNamedAfterTheSubsystemAndStartsEmpty)
{
    std::filesystem::create_directories(folder / "traces");
    // Leaves contents from an earlier run in place, so that the final comparison proves they are
    // discarded when tracing starts.
    std::ofstream(folder / "traces" / "ui.log") << "old run\n";

    Log<DefaultLogCategory> log("ui", tracing());
    ASSERT_TRUE(log.isTracingEnabled());
    EXPECT_EQ(log.traceFilePath(), (folder / "traces" / "ui.log").string());
    CaptureStdout();
    // The second argument picks the target: true writes to the trace file, false prints. The
    // position is cut to its file name, so /src/Editor.cpp at 12 becomes Editor.cpp:12.
    log.trace("first", true, {"f", "/src/Editor.cpp", 12});
    log.trace("second", true, {"f", "/src/Editor.cpp", 13});
    log.trace("console", false, {"f", "/src/Editor.cpp", 14});
    // A number is accepted as well as text and is written as 2.5.
    log.trace(2.5, false, {"f", "/src/Editor.cpp", 15});
    EXPECT_EQ(GetCapturedStdout(), "[T] Editor.cpp:14: console\n[T] Editor.cpp:15: 2.5\n");
    EXPECT_TRUE(log.isTracingInitialized());
    // Both lines being present shows that the file is emptied once at preparation and appended to
    // afterwards, not emptied for each trace.
    EXPECT_EQ(read(folder / "traces" / "ui.log"), "[T] Editor.cpp:12: first\n[T] Editor.cpp:13: second\n");
}

TEST_F(LogTest, TraceFilePreparationIsRetriedAfterAFailure)
{
    std::filesystem::create_directories(folder);
    // A regular file occupies the path of the trace folder, so the folder can't be created and the
    // first trace fails.
    std::ofstream(folder / "traces") << "a file where the folder belongs";
    Log<DefaultLogCategory> log("ui", tracing());

    CaptureStdout();
    log.trace("lost", true, {"f", "Editor.cpp", 1});
    const auto printed = GetCapturedStdout();
    EXPECT_FALSE(printed.empty());
    // The failure must show up as exactly one printed line. Its wording is left open, so only the
    // newlines are counted.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
    EXPECT_FALSE(log.isTracingInitialized());

    // With the obstacle gone, the same Log object must prepare its file on the next trace. The
    // line lost earlier is not replayed: the file holds "kept" alone.
    std::filesystem::remove(folder / "traces");
    log.trace("kept", true, {"f", "Editor.cpp", 2});
    EXPECT_EQ(read(folder / "traces" / "ui.log"), "[T] Editor.cpp:2: kept\n");
}

TEST_F(LogTest, TraceNeedsTheSwitchesOrAScriptHost)
{
    auto noFolder = tracing();
    // Without a folder there is no file path, and the file trace made further down is dropped
    // silently instead of being printed.
    noFolder.traceLogsDirPath.reset();
    Log<DefaultLogCategory> unfiled("ui", noFolder);
    EXPECT_EQ(unfiled.traceFilePath(), std::nullopt);

    auto appStore = tracing();
    // The app store setting overrides the two trace switches that tracing() turned on.
    appStore.isAppStore = true;
    Log<DefaultLogCategory> store("ui", appStore);
    EXPECT_FALSE(store.isTracingEnabled());

    LogFacade::Environment script;
    script.isScriptHost = true;
    // A script host still traces with logging disabled, while its ordinary error line is dropped.
    // The two kinds of output are filtered separately.
    script.isLoggingEnabled = false;
    Log<DefaultLogCategory> host("ui", script);

    CaptureStdout();
    unfiled.trace("nowhere", true, {"f", "A.cpp", 1});
    store.trace("dropped", false, {"f", "A.cpp", 2});
    host.trace("shown", false, {"f", "/x/A.cpp", 3});
    host.error(DefaultLogCategory::core, "dropped", windowLine);
    // For a script host the message comes first and the position follows between terminal codes
    // for dim text and reset, without the [T] mark used elsewhere.
    EXPECT_EQ(GetCapturedStdout(), "shown \x1b[2m@ A.cpp:3\x1b[0;m\n");
    // SetUp removed the folder, so its absence here shows that neither making these logs nor
    // tracing through them creates it.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(LogScriptHost, DecidedByBundleIdentifierAndFirstArgument)
{
    const std::optional<std::string> id = "com.qo.vynFoundationLogging";
    // With an identifier present, the first argument decides: the bare names node and ruby count,
    // an empty list or a full path such as /usr/bin/node doesn't. A missing identifier is enough
    // by itself, whatever the argument.
    EXPECT_FALSE(LogFacade::isScriptHost(id, {}));
    EXPECT_TRUE(LogFacade::isScriptHost(id, {"node", "x.js"}));
    EXPECT_TRUE(LogFacade::isScriptHost(id, {"ruby"}));
    EXPECT_FALSE(LogFacade::isScriptHost(id, {"/usr/bin/node"}));
    EXPECT_TRUE(LogFacade::isScriptHost(std::nullopt, {"/usr/bin/app"}));
    // The module's bundle has an identifier, and a test executable is no script host.
    EXPECT_FALSE(LogFacade::isScriptHost());
}

TEST(LogCategoryNames, RoundTrip)
{
    EXPECT_EQ(logCategoryName(DefaultLogCategory::default_), "default");
    EXPECT_EQ(logCategoryName(DefaultLogCategory::processing), "processing");
    EXPECT_EQ(defaultLogCategoryFromRawValue("view"), DefaultLogCategory::view);
    EXPECT_EQ(defaultLogCategoryFromRawValue("View"), std::nullopt);
    // The trailing underscore belongs to the enumerator alone, since default is a C++ keyword. The
    // raw value is "default", and matching is exact in case as well, so "View" finds nothing
    // either.
    EXPECT_EQ(defaultLogCategoryFromRawValue("default_"), std::nullopt);
}

TEST(LogTryOrLog, TurnsAThrownErrorIntoAnErrorLine)
{
    CaptureStdout();
    // These helpers are static and need no Log object. They take a DefaultLogCategory even though
    // the class is instantiated with ScaffoldCategory.
    Log<ScaffoldCategory>::tryOrLog(DefaultLogCategory::io, [] { throw std::runtime_error("Disk full"); },
                                    windowLine);
    const auto value = Log<ScaffoldCategory>::tryOrLogResult(DefaultLogCategory::io, [] { return 7; });
    // The lambda spells out its int return type because its body only throws; otherwise it would
    // be deduced as void. The caller sees the failure as an empty optional plus a logged line.
    const auto none = Log<ScaffoldCategory>::tryOrLogResult(
        DefaultLogCategory::io, []() -> int { throw std::runtime_error("gone"); }, windowLine);
    const auto printed = GetCapturedStdout();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(none, std::nullopt);
    EXPECT_NE(printed.find("[E] ‼️ Window:42"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Disk full"), std::string::npos);
    EXPECT_NE(printed.find("gone"), std::string::npos);
}

} // namespace
