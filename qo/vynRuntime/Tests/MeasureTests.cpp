#include "vynRuntime/Measure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace qo;
using ::testing::MatchesRegex;

namespace {

class MeasureTest : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("app.runtime.isBenchmarkingEnabled"); }
};

TEST_F(MeasureTest, BenchmarkOncePrintsOnlyWhenSwitchedOn)
{
    unsetenv("app.runtime.isBenchmarkingEnabled");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(benchmarkOnce("Parse", [] { return 5; }), 5);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    setenv("app.runtime.isBenchmarkingEnabled", " TRUE", 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(benchmarkOnce("Parse", [] { return 6; }), 6);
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
    EXPECT_EQ(calls, 32 + 12);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                MatchesRegex("Sort:\n\\.{10} [0-9]+\\.[0-9]{3}ms ± [0-9]+\\.[0-9]{3}ms \\(mean ± SD\\)\n"
                             "\\.{10} [0-9.]+ms ± [0-9.]+ms \\(mean ± SD\\)\n"));
}

TEST_F(MeasureTest, MeasureFailureLeavesTheDotsUnfinished)
{
    int calls = 0;
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(measure("Fail", 2, [&] {
        if (++calls == 4)
            throw std::runtime_error("x");
    }),
                 std::runtime_error);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Fail:\n.");
}

} // namespace
