/*
 * Checks how runtime switches are read from environment variables and which answers stay fixed
 * once read. Uncached readers are tested by changing a variable and asking again in the same
 * process. Cached ones keep their first answer, so their tests start a child process per value and
 * get the answer back as its exit code. Tests that change variables or settings put them back or
 * remove them, since these are shared by the whole process.
 */
#include "vynRuntime/RuntimeInfo.h"

#include "Foundation/Bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace qo;

namespace {

constexpr const char* kVariable = "app.runtime.testSwitch";

// A null value means absent, which setenv cannot express, so the variable is removed instead.
void setVariable(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

struct BooleanCase {
    const char* value; // nullptr: absent
    bool defaultValue;
    bool expected;
};

// Surrounding white space and case are ignored, and just "yes" and "true" count as true. Any other
// text is false, even "1", "on" or an empty value. The default applies only to an absent variable,
// so an empty value with a default of true still gives false.
TEST(RuntimeInfoTest, BooleanRule)
{
    const std::vector<BooleanCase> cases = {
        {nullptr, true, true}, {nullptr, false, false}, {"YES ", false, true}, {" Yes\n", false, true},
        {"true", false, true}, {"TRUE", false, true},   {"1", false, false},   {"on", false, false},
        {"no", true, false},   {"NO", true, false},     {"", true, false},     {"yes please", false, false},
    };
    for (const auto& c : cases) {
        // A std::string cannot be made from a null pointer, so the absent case gets a label of its
        // own.
        SCOPED_TRACE(c.value ? std::string("\"") + c.value + "\"" : "absent");
        setVariable(kVariable, c.value);
        EXPECT_EQ(RuntimeInfo::boolean(kVariable, c.defaultValue), c.expected);
        EXPECT_EQ(RuntimeInfo::optionalBool(kVariable), c.value ? std::optional(c.expected) : std::nullopt);
    }
    setVariable(kVariable, nullptr);
}

TEST(RuntimeInfoTest, FlagsReadTheirOwnVariableNow)
{
    const char* name = "app.runtime.isLoggingEnabled";
    const char* saved = std::getenv(name);
    // Copied at once, because the pointer from getenv may become invalid when the variable is
    // changed or removed.
    std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    unsetenv(name);
    EXPECT_TRUE(RuntimeInfo::flag(RuntimeInfo::Flag::isLoggingEnabled, true));
    setenv(name, "no", 1);
    EXPECT_FALSE(RuntimeInfo::flag(RuntimeInfo::Flag::isLoggingEnabled, true));
    setVariable(name, restore ? restore->c_str() : nullptr);
}

TEST(RuntimeInfoTest, RawValues)
{
    EXPECT_EQ(RuntimeInfo::rawValue(RuntimeInfo::Flag::shouldAssertOnAmbiguousLayout),
              "app.runtime.shouldAssertOnAmbiguousLayout");
    EXPECT_EQ(RuntimeInfo::flagFromRawValue("app.runtime.isAssertionsEnabled"),
              RuntimeInfo::Flag::isAssertionsEnabled);
    // The full prefix and the exact case are needed; there is no fallback to the bare name.
    EXPECT_EQ(RuntimeInfo::flagFromRawValue("isAssertionsEnabled"), std::nullopt);
    EXPECT_EQ(RuntimeInfo::flagFromRawValue("app.runtime.isassertionsenabled"), std::nullopt);
    EXPECT_EQ(RuntimeInfo::argFromRawValue("app.runtime.traceLogsDirPath"), RuntimeInfo::Arg::traceLogsDirPath);
    EXPECT_EQ(RuntimeInfo::argFromRawValue("traceLogsDirPath"), std::nullopt);
}

TEST(RuntimeInfoTest, EnvironmentValuesAreTrimmed)
{
    // The non-breaking space is trimmed as well, not just the ASCII blanks.
    setenv(kVariable, " \t/tmp/x \u00A0\n", 1);
    EXPECT_EQ(RuntimeInfo::environmentValue(kVariable), "/tmp/x");
    unsetenv(kVariable);
    EXPECT_EQ(RuntimeInfo::readEnvironmentValue(kVariable), std::nullopt);
}

// Cached values are checked in a fresh process, so that no earlier read has fixed them.
class RuntimeInfoCacheTest : public ::testing::Test {
protected:
    // The child starts the program again instead of continuing from a copy of this process, so the
    // caches begin empty.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(RuntimeInfoCacheTest, LoggingIsEnabledByDefault)
{
    unsetenv("app.runtime.isLoggingEnabled");
    // Exit code 0 stands for true and 1 for false. The second child reads afresh, so both answers
    // can be checked in one test.
    EXPECT_EXIT(std::exit(RuntimeInfo::isLoggingEnabled() ? 0 : 1), ::testing::ExitedWithCode(0), "");
    setenv("app.runtime.isLoggingEnabled", "no", 1);
    EXPECT_EXIT(std::exit(RuntimeInfo::isLoggingEnabled() ? 0 : 1), ::testing::ExitedWithCode(1), "");
    unsetenv("app.runtime.isLoggingEnabled");
}

TEST_F(RuntimeInfoCacheTest, TraceFolderKeepsItsSpaces)
{
    // The trailing space must survive here, unlike in the trimmed values above, since a folder
    // name may end in one.
    setenv("app.runtime.traceLogsDirPath", "/tmp/traces ", 1);
    EXPECT_EXIT(std::exit(RuntimeInfo::traceLogsDirPath() == "/tmp/traces " ? 0 : 1), ::testing::ExitedWithCode(0),
                "");
    unsetenv("app.runtime.traceLogsDirPath");
}

TEST_F(RuntimeInfoCacheTest, DevelopmentToolHostsAreKnownByBundleIdentifier)
{
    // The process number keeps test runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("vynRuntimeTests-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Info.plist")
        << R"(<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>com.apple.dt.Xcode</string></dict></plist>)";
    // Made while Info.plist still exists. The second bundle below uses the same path after the
    // folder is removed, so it finds no identifier and gives the negative case.
    auto hosted = std::make_shared<Bundle>(folder.string());
    std::filesystem::remove_all(folder);

    EXPECT_EXIT(
        {
            Bundle::setMainBundle(hosted);
            std::exit(RuntimeInfo::isXcodeHosted() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            Bundle::setMainBundle(std::make_shared<Bundle>(folder.string()));
            std::exit(RuntimeInfo::isXcodeHosted() ? 0 : 1);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(RuntimeInfoTest, CachedSwitchKeepsItsFirstValue)
{
    bool first = RuntimeInfo::isTracingEnabled();
    const char* name = "app.runtime.isTracingEnabled";
    const char* saved = std::getenv(name);
    std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    // Sets the opposite of the first answer, so the test works whatever the variable held at the
    // start.
    setenv(name, first ? "no" : "yes", 1);
    EXPECT_EQ(RuntimeInfo::isTracingEnabled(), first);
    setVariable(name, restore ? restore->c_str() : nullptr);
}

TEST(RuntimeInfoTest, PreviewsCountByPresenceAlone)
{
    // Even an empty value counts as present. The answer turns false once the variable is removed,
    // so it is not cached.
    setenv("XCODE_RUNNING_FOR_PREVIEWS", "", 1);
    EXPECT_TRUE(RuntimeInfo::isRunningForPreviews());
    unsetenv("XCODE_RUNNING_FOR_PREVIEWS");
    EXPECT_FALSE(RuntimeInfo::isRunningForPreviews());
}

TEST(RuntimeInfoTest, UnitTestingIsAssignable)
{
    // The setting is shared by the whole process, so the value found is put back at the end.
    bool saved = RuntimeInfo::isUnitTesting();
    RuntimeInfo::setUnitTesting(true);
    EXPECT_TRUE(RuntimeInfo::isUnitTesting());
    RuntimeInfo::setUnitTesting(false);
    EXPECT_FALSE(RuntimeInfo::isUnitTesting());
    RuntimeInfo::setUnitTesting(saved);
}

TEST(RuntimeInfoTest, ProcessFacts)
{
    EXPECT_TRUE(RuntimeInfo::isSourceCodeAvailable());
    EXPECT_FALSE(RuntimeInfo::hostName().empty());
    auto machine = RuntimeInfo::machine();
    // Stops the test when there is no value, because the next line reads through the optional.
    ASSERT_TRUE(machine.has_value());
    EXPECT_FALSE(machine->empty());
}

} // namespace
