#include "OndrixAppUI/Application.h"

#include "TestApplication.h"
#include "TestLogCapture.h"

#include "Foundation/Bundle.h"
#include "Foundation/NSUserDefaults.h"
#include "vynUtil/AppVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrix {
namespace {

using test::application;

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
    EXPECT_EQ(test::applicationCreationLines(), (std::vector<std::string>{"(Memory) +++"}));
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
