#include "OndrixAppUI/Application.h"

#include "TestLogCapture.h"

#include "Foundation/Bundle.h"
#include "Foundation/NSUserDefaults.h"
#include "vynUtil/AppVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrix {
namespace {

// The application's folder as main bundle, user defaults in memory; the application is made once, on first
// use, and what it logged meanwhile is kept.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Bundle::setMainBundle(std::make_shared<Bundle>(ONDRIX_APP_BUNDLE_DIR));
        NSUserDefaults::setStandardInMemory(true);
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

std::vector<std::string>& creationLines()
{
    static std::vector<std::string> lines;
    return lines;
}

Application& application()
{
    static Application& shared = [&]() -> Application& {
        test::TestLogCapture capture;
        Application& made = NSApplication::sharedApplication<Application>();
        creationLines() = capture.messages("App");
        return made;
    }();
    return shared;
}

TEST(ApplicationBundle, TheBuildWritesTheInformationFileBesideTheProgram)
{
    auto bundle = Bundle::mainBundle();
    EXPECT_EQ(bundle->bundleIdentifier(), "qo.ondrix");
    EXPECT_EQ(qo::AppVersion::short_(), ONDRIX_VERSION);
    EXPECT_GT(qo::AppVersion::buildNumber(), 0) << "the build is a whole number";
    EXPECT_EQ(qo::AppVersion::full(), std::string(ONDRIX_VERSION) + "x" + qo::AppVersion::build());
    EXPECT_TRUE(std::filesystem::is_directory(bundle->resourcePath()));
}

TEST(Application, IsTheSharedApplicationItsOwnDelegateAndMakesTheAppObject)
{
    Application& app = application();
    EXPECT_EQ(&NSApplication::shared(), &app);
    EXPECT_EQ(app.delegate(), &app);
    EXPECT_TRUE(NSUserDefaults::standard()->boolForKey("NSApplicationCrashOnExceptions"));
    EXPECT_EQ(creationLines(), (std::vector<std::string>{"(Memory) +++"}));
    EXPECT_FALSE(app.applicationShouldTerminateAfterLastWindowClosed());
}

TEST(Application, LogsTheFilesItIsAskedToOpenOnOneLine)
{
    Application& app = application();
    test::TestLogCapture capture;
    app.applicationOpenFiles({"/tmp/a.xib", "/tmp/b \"2\"\\\n.storyboard"});
    EXPECT_EQ(capture.messages("App"),
              (std::vector<std::string>{R"(Opening files: ["/tmp/a.xib", "/tmp/b \"2\"\\\n.storyboard"])"}));
}

}  // namespace
}  // namespace ondrix
