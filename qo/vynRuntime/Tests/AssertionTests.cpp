/*
 * Makes checks fail on purpose and compares what they log, or the text they stop with, against
 * expected strings. The fixture swaps in a logger class that stores its lines in a static list, so
 * a test runs a check and then reads that list back. Cases that end the process, or that need an
 * environment variable in place from the start, run in a child process, and the parent sees just
 * its exit code and standard error.
 */
#include "vynRuntime/Abort.h"
#include "vynRuntime/Assertion.h"

#include "RecordingLogger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

// The "util" logger is made on first use, so the recording class goes in before any check runs.
class AssertionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Logger::setLoggerClass(Logger::factory<RecordingLogger>());
        // The stored lines are static and outlast a test, so leftovers from an earlier test would
        // spoil the counts.
        RecordingLogger::clear();
    }
    void TearDown() override { Logger::setLoggerClass(Logger::factory<Logger>()); }
};

// The value 7 makes the expected text unambiguous: the check prints the underlying number, not the
// enumerator's name or position.
enum class Shape { circle = 7 };

struct AssertionCase {
    const char* label;
    std::function<void()> check;
    std::string message;
    std::string function;
    // True when the log line carries this file's path as its source, false when it carries that of
    // Assertion.cpp. The message text names this file in both cases.
    bool atCaller;
};

TEST_F(AssertionTest, FailedChecksLogOneErrorLine)
{
    // Built from the same macro the checks' callers see, so the expected texts hold whatever path
    // the compiler is given.
    const std::string file = __FILE__;
    const std::vector<AssertionCase> cases = {
        {"unknown", [] { Assertion::unknown(Shape::circle); }, "Unknown value: \"7\". Please update " + file + ".",
         "unknown(_:file:line:)", false},
        {"unknown text", [] { Assertion::unknown("tab"); }, "Unknown value: \"tab\". Please update " + file + ".",
         "unknown(_:file:line:)", false},
        {"failure text", [] { Assertion::failure("Bad size"); }, "Bad size. See: " + file + ".",
         "failure(_:file:line:)", true},
        {"failure closure", [] { Assertion::failure([] { return std::string("Bad ") + "size"; }); },
         "Bad size. See: " + file + ".", "failure(_:file:line:)", true},
        {"failure error", [] { Assertion::failure(std::runtime_error("Disk full")); },
         "Disk full. See: " + file + ".", "failure(_:file:line:)", false},
        {"should never happen", [] { Assertion::shouldNeverHappen(); }, "Should never happen!. See: " + file + ".",
         "shouldNeverHappen(file:line:)", false},
        {"verify", [] { Assertion::verify(1 > 2, [] { return "Order"; }); }, "Order. See: " + file + ".",
         "verify(_:_:file:line:)", true},
        {"verify text", [] { Assertion::verify(false, "Order"); }, "Order. See: " + file + ".",
         "verify(_:_:file:line:)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Drops the line of the case before, so that the count of one below belongs to this case.
        RecordingLogger::clear();
        c.check();
        auto records = RecordingLogger::records();
        // Has to stop the test here, because the lines below index the first record. The cases
        // after a miscounted one are then not run.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, LogLevel::error);
        EXPECT_EQ(records[0].name, "util");
        EXPECT_EQ(records[0].message, c.message);
        EXPECT_EQ(records[0].function, c.function);
        if (c.atCaller)
            EXPECT_EQ(records[0].file, file);
        else
            EXPECT_TRUE(records[0].file.ends_with("vynRuntime/Sources/Assertion.cpp")) << records[0].file;
    }
}

TEST_F(AssertionTest, CallerLineGoesWithTheLogLine)
{
    // The failing call must stay on the very next line, or the expected number is off.
    unsigned line = __LINE__ + 1;
    Assertion::failure("x");
    auto records = RecordingLogger::records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].line, line);
    // The prefix has the bare file name and the line, while the part after "See: " comes from the
    // message and holds the path.
    EXPECT_NE(records[0].text.find(" AssertionTests.cpp:" + std::to_string(line) + " x. See: "), std::string::npos);
}

TEST_F(AssertionTest, HoldingCheckNeverBuildsItsMessage)
{
    int built = 0;
    // The message closure counts its own runs, so a message built and then thrown away would show
    // up too.
    Assertion::verify(true, [&] { ++built; return "never"; });
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(RecordingLogger::records().empty());
}

TEST_F(AssertionTest, SilencedChecksLogNothingAndBuildNoMessage)
{
    // This style starts the test program afresh for the child, so state left by earlier tests in
    // this process does not reach it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("app.runtime.isAssertionsEnabled", "yes", 1);
    // The counter and the records live in the child's memory, so the outcome has to travel back as
    // the exit code: 0 when no closure ran and no line was stored.
    EXPECT_EXIT(
        {
            int built = 0;
            Assertion::failure([&] { ++built; return "a"; });
            Assertion::verify(false, [&] { ++built; return "b"; });
            Assertion::unknown(3);
            Assertion::shouldNeverHappen();
            Assertion::failure(std::runtime_error("c"));
            std::exit(built == 0 && RecordingLogger::records().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("app.runtime.isAssertionsEnabled");
}

// Calls the check without a name, so the message falls back to the signature of the calling
// function.
void abstractMember()
{
    Assertion::Fatal::notImplemented();
}

TEST(FatalTest, StopsWithItsText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Assertion::Fatal::notImplemented("pathComponent"),
                 "AssertionTests\\.cpp:[0-9]+: Fatal error: Base class does nothing\\. Please implement "
                 "\"pathComponent\" member\\.");
    // The "{anonymous}" spelling is how GCC prints an unnamed namespace; Clang prints it
    // differently.
    EXPECT_DEATH(abstractMember(), "Please implement \"void \\{anonymous\\}::abstractMember\\(\\)\" member");
    EXPECT_DEATH(Abort::notImplemented(), "AssertionTests\\.cpp:[0-9]+: Fatal error: Not implemented");
    EXPECT_DEATH(Abort::fatal("Broken"), "Fatal error: Broken");
}

} // namespace
