/*
 * Checks how process exit codes map to success, failure or another status, and that exiting ends
 * the process with the matching number.
 */
#include "vynFoundationExtensions/ExitCode.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(ExitCodeTests, CodesAndEquality) {
    const std::pair<std::int32_t, ExitCode::Kind> cases[] = {
        {0, ExitCode::Kind::success}, {1, ExitCode::Kind::failure}, {2, ExitCode::Kind::status}, {-1, ExitCode::Kind::status}};
    for (const auto& [code, kind] : cases) {
        EXPECT_EQ(ExitCode(code).kind(), kind);
        EXPECT_EQ(ExitCode(code).value(), code);
    }
    // A status built from 0 or 1 must equal the named value, so one number never has two unequal
    // forms.
    EXPECT_EQ(ExitCode::status(0), ExitCode::success());
    EXPECT_EQ(ExitCode::status(1), ExitCode::failure());
    EXPECT_FALSE(ExitCode::success() == ExitCode::failure());
    EXPECT_EQ(ExitCode::status(2), ExitCode(2));
}

TEST(ExitCodeDeathTest, EndsTheProcessWithItsValue) {
    // The exit runs in a child process, so the test program itself goes on.
    EXPECT_EXIT(ExitCode::status(3).exit(), ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(ExitCode::exit(true), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ExitCode::exit(false), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace qo
