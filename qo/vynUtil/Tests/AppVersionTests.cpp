/*
 * Checks the parsing of build numbers and the joining of version texts, using fixture bundles set
 * as the main bundle. That bundle is shared by the whole process, so each test that reads it sets
 * its own first.
 */
#include "vynUtil/AppVersion.h"

#include "Foundation/Bundle.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

void useMainBundle(const char* fixture) {
    Bundle::setMainBundle(std::make_shared<Bundle>(std::string(ONDRIX_TEST_DIR "/Fixtures/") + fixture));
}

TEST(AppVersionTests, BuildNumberReadsWholeDecimalTexts) {
    // Signs, leading zeros, stray characters and the 64-bit limits. The smallest value parses,
    // while 9223372036854775808, one above the largest, gives 0.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"57", 57},   {"+57", 57}, {"-3", -3},  {"007", 7},  {"1.2", 0},   {"", 0},      {"+", 0},
        {" 57", 0},   {"57 ", 0},  {"5a", 0},   {"--5", 0},  {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},    {"9223372036854775808", 0}, {"99999999999999999999", 0},
    };
    for (auto [text, number] : cases) EXPECT_EQ(AppVersion::buildNumber(text), number) << "[" << text << "]";
}

TEST(AppVersionTests, VersionTextsJoinShortVersionAndBuild) {
    // The separator stays even when a part is empty, as in "x57", "3.0x" and "x".
    struct Case {
        const char* fixture;
        const char* shortText;
        const char* fullText;
    } cases[] = {
        {"Release", "2.1", "2.1x57"},
        {"BuildOnly", "", "x57"},
        {"ShortOnly", "3.0", "3.0x"},
        {"NumberBuild", "", "x"},
        {"Missing", "", "x"},
    };
    for (const auto& c : cases) {
        useMainBundle(c.fixture);
        EXPECT_EQ(AppVersion::version(AppVersion::Style::short_()), c.shortText) << c.fixture;
        EXPECT_EQ(AppVersion::version(AppVersion::Style::full("x")), c.fullText) << c.fixture;
    }
    useMainBundle("Release");
    EXPECT_EQ(AppVersion::version(AppVersion::Style::full(" build ")), "2.1 build 57");
}

// The kept values are read once, so this is the only test that reads them.
TEST(AppVersionTests, KeptValuesComeFromTheFirstRead) {
    useMainBundle("Release");
    EXPECT_EQ(AppVersion::build(), "57");
    EXPECT_EQ(AppVersion::buildNumber(), 57);
    EXPECT_EQ(AppVersion::short_(), "2.1");
    EXPECT_EQ(AppVersion::full(), "2.1x57");
    // The kept text still has the first bundle's "2.1x57", while `version` reads the new bundle
    // and gives "3.0".
    useMainBundle("ShortOnly");
    EXPECT_EQ(AppVersion::full(), "2.1x57");
    EXPECT_EQ(AppVersion::version(AppVersion::Style::short_()), "3.0");
}

} // namespace
} // namespace qo
