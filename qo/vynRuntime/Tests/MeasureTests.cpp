/*
 * Checks the two timing helpers by counting how often they run their body and by capturing what
 * they print. The one-shot helper prints only when an environment variable switches it on, while
 * the repeating one prints regardless and also sends signposts, which a sink collects here. Times
 * vary from run to run, so the output is matched by pattern. Failing bodies show what has already
 * been printed or sent when an exception passes through.
 */
#include "vynRuntime/Measure.h"

#include "OSLog/OSLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

using namespace qo;
using ::testing::MatchesRegex;

namespace {

class MeasureTest : public ::testing::Test {
protected:
    // Also runs after a failed test, so the switch does not stay on for the next one.
    void TearDown() override { unsetenv("app.runtime.isBenchmarkingEnabled"); }
};

TEST_F(MeasureTest, BenchmarkOncePrintsOnlyWhenSwitchedOn)
{
    unsetenv("app.runtime.isBenchmarkingEnabled");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(benchmarkOnce("Parse", [] { return 5; }), 5);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    // The same process now prints, so the switch is read per call and not cached. The leading
    // space and the capitals are accepted.
    setenv("app.runtime.isBenchmarkingEnabled", " TRUE", 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(benchmarkOnce("Parse", [] { return 6; }), 6);
    // Without a label the line starts with "Benchmark", and a body without a result is allowed.
    benchmarkOnce(std::nullopt, [] {});
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                MatchesRegex("Parse: [0-9]+\\.[0-9]{3}ms\nBenchmark: [0-9]+\\.[0-9]{3}ms\n"));
}

TEST_F(MeasureTest, BenchmarkOnceFailurePrintsNothing)
{
    setenv("app.runtime.isBenchmarkingEnabled", "yes", 1);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(benchmarkOnce("Parse", []() -> int { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(MeasureTest, MeasureRunsWarmUpAndRounds)
{
    int calls = 0;
    ::testing::internal::CaptureStdout();
    measure("Sort", 3, 10, [&] { ++calls; });
    measure(std::nullopt, [&] { ++calls; });
    // Two warm-up runs plus 3 times 10 timed ones make 32. With the counts left out, it is two
    // warm-up runs plus 10.
    EXPECT_EQ(calls, 32 + 12);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                MatchesRegex("Sort:\n\\.{10} [0-9]+\\.[0-9]{3}ms ± [0-9]+\\.[0-9]{3}ms \\(mean ± SD\\)\n"
                             "\\.{10} [0-9.]+ms ± [0-9.]+ms \\(mean ± SD\\)\n"));
}

TEST_F(MeasureTest, MeasureMarksTheTimedRoundsAsOneSignpostInterval)
{
    std::vector<OSSignpostEntry> signposts;
    std::vector<int> callsAtSignpost;
    int calls = 0;
    // The sink is global and refers to local variables, so it must be removed before they go out
    // of scope. That is done ahead of the ASSERT below, which could leave the test early.
    OSLogSetSignpostSink([&](const OSSignpostEntry& entry) {
        signposts.push_back(entry);
        callsAtSignpost.push_back(calls);
    });
    ::testing::internal::CaptureStdout();
    measure("Sort", 3, 10, [&] { ++calls; });
    // Starts with the counter at 32: two warm-up runs bring it to 34, where the interval begins,
    // and the single timed run ends it at 35.
    measure(std::nullopt, 1, 1, [&] { ++calls; });
    ::testing::internal::GetCapturedStdout();
    OSLogSetSignpostSink(nullptr);

    ASSERT_EQ(signposts.size(), 4u);
    for (const auto& entry : signposts) {
        EXPECT_EQ(entry.subsystem, "qor");
        EXPECT_EQ(entry.category, "PointsOfInterest");
        EXPECT_EQ(entry.name, "Bench");
    }
    EXPECT_EQ(signposts[0].type, OSSignpostType::intervalBegin);
    EXPECT_EQ(signposts[1].type, OSSignpostType::intervalEnd);
    EXPECT_EQ(signposts[0].id, signposts[1].id);
    EXPECT_EQ(signposts[0].message, "Sort");
    EXPECT_EQ(signposts[1].message, "Sort");
    EXPECT_NE(signposts[2].id, signposts[0].id);
    EXPECT_EQ(signposts[2].message, std::nullopt);
    EXPECT_EQ(signposts[3].message, std::nullopt);
    // After the two warm-up runs, around the 30 timed ones.
    EXPECT_EQ(callsAtSignpost, (std::vector<int>{2, 32, 34, 35}));
    EXPECT_EQ(signposts[0].syslogText(), "[PointsOfInterest] Bench begin " + std::to_string(signposts[0].id) + ": Sort");
}

TEST_F(MeasureTest, MeasureFailureLeavesTheDotsUnfinished)
{
    int calls = 0;
    std::vector<OSSignpostType> signposts;
    OSLogSetSignpostSink([&](const OSSignpostEntry& entry) { signposts.push_back(entry.type); });
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(measure("Fail", 2, [&] {
        // Calls 1 and 2 are the warm-up, so the fourth is the second timed run. One dot is out by
        // then, and no result line follows.
        if (++calls == 4)
            throw std::runtime_error("x");
    }),
                 std::runtime_error);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Fail:\n.");
    OSLogSetSignpostSink(nullptr);
    // The exception skips the closing signpost, so the interval stays open.
    EXPECT_EQ(signposts, (std::vector<OSSignpostType>{OSSignpostType::intervalBegin}));
}

} // namespace
