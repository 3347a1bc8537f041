/*
 * Pins the exact texts that errors produce and the build flags those texts depend on. AppError
 * joins its payload, a source line and, when the bundle supplies both texts, a version line.
 * Source root and release flag are process-wide settings, so the AppError tests run on a fixture
 * that sets them back after each one.
 */
#include "vynTypes/AppError.h"
#include "vynTypes/BuildInfo.h"
#include "vynTypes/GenericError.h"

#include "TestBundle.h"

#include <gtest/gtest.h>

using namespace qo;

namespace shapes {
// Sits in a named namespace so that the expected text can spell out its full name,
// "shapes.Widget".
struct Widget {};
} // namespace shapes

namespace {

class AppErrorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        BuildInfo::setRelease(false);
        BuildInfo::setSourceRootPath("/dev/null");
    }
};

struct SourceCase {
    const char* root;
    bool release;
    const char* file;
    std::string expected;
};

// With root "/r", taking "/r/" out of "/r/a/r/b" at both places leaves "ab". A release build shows
// the bare file name instead, and a root that does not match leaves the path whole.
TEST_F(AppErrorTest, ShortensTheSourcePath)
{
    const std::vector<SourceCase> cases = {
        {"/root/src", false, "/root/src/Module/File.ext", "Disk full\nSource: Module/File.ext:12"},
        {"/root/src", true, "/root/src/Module/File.ext", "Disk full\nSource: File.ext:12"},
        {"/dev/null", false, "/root/src/Module/File.ext", "Disk full\nSource: /root/src/Module/File.ext:12"},
        // Every occurrence goes, not only the leading one.
        {"/r", false, "/r/a/r/b", "Disk full\nSource: ab:12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        BuildInfo::setSourceRootPath(c.root);
        BuildInfo::setRelease(c.release);
        AppError<std::string> error("Disk full", c.file, 12);
        EXPECT_EQ(error.description(), c.expected);
        EXPECT_EQ(error.errorDescription(), c.expected);
        EXPECT_EQ(std::string(error.what()), c.expected);
    }
}

// In the last case the version is the number 57 rather than text, which counts as missing and
// drops the whole line.
TEST_F(AppErrorTest, VersionLineNeedsBothBundleTexts)
{
    const std::vector<std::pair<nlohmann::json, std::string>> cases = {
        {{{"CFBundleShortVersionString", "2.1"}, {"CFBundleVersion", "57"}}, "7\nSource: /a/F.ext:3\nApp version: 2.1x57"},
        {{{"CFBundleShortVersionString", "2.1"}}, "7\nSource: /a/F.ext:3"},
        {{{"CFBundleShortVersionString", "2.1"}, {"CFBundleVersion", 57}}, "7\nSource: /a/F.ext:3"},
    };
    auto saved = Bundle::mainBundle();
    for (const auto& [info, expected] : cases) {
        Bundle::setMainBundle(qo::testing::bundleWithInfo(info));
        EXPECT_EQ(AppError<int>(7, "/a/F.ext", 3).description(), expected);
    }
    Bundle::setMainBundle(saved);
}

TEST_F(AppErrorTest, KeepsPayloadAndRaisingPosition)
{
    // The error must be constructed on the line directly after this one, or the expected number is
    // off.
    unsigned line = __LINE__ + 1;
    AppError<int> error(42);
    EXPECT_EQ(error.type(), 42);
    EXPECT_EQ(error.line(), static_cast<int>(line));
    EXPECT_EQ(error.file(), __FILE__);
    EXPECT_TRUE(error.description().starts_with("42\nSource: "));
}

TEST(GenericErrorTest, NamesTheTypeThatFailed)
{
    GenericError error(GenericError::Kind::unableToInitialize<shapes::Widget>());
    EXPECT_EQ(error.description(), "Unable to initialize shapes.Widget");
    EXPECT_STREQ(error.what(), error.errorDescription().c_str());
    EXPECT_EQ(GenericError(GenericError::Kind::unableToInitialize<int>()).description(), "Unable to initialize int");
}

TEST(BuildInfoTest, StoreBuildIsFixedAtFirstRead)
{
    BuildInfo::setRelease(false);
    bool first = BuildInfo::isAppStore();
    BuildInfo::setRelease(true);
    // Compared with the first answer instead of a fixed one, since an earlier read in the same
    // process may already have settled it.
    EXPECT_EQ(BuildInfo::isAppStore(), first);
    // This test has no fixture to restore the flag, so it does so here.
    BuildInfo::setRelease(false);
    EXPECT_FALSE(BuildInfo::isTestFlight());
}

} // namespace
