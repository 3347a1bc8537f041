#include "Foundation/UUID.h"

#include <gtest/gtest.h>

#include <regex>

TEST(UUIDTest, TextIsUpperCaseVersionFourAndFreshEachTime)
{
    const std::regex shape("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::string first = UUID().uuidString();
    EXPECT_TRUE(std::regex_match(first, shape)) << first;
    EXPECT_NE(first, UUID().uuidString());
    UUID kept;
    EXPECT_EQ(kept.uuidString(), kept.uuidString());
}
