// The application's windows on one offscreen screen of 1440 × 900 points at one pixel to a point. The application
// object of the tests takes over the Qt application made before the first test.
#include "WindowsLayoutCheck.h"

#include "TestSupport/QtTestApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace ondrix {
namespace {

testing::Environment* const screens = testing::AddGlobalTestEnvironment(new testsupport::QtTestApplication<QApplication>(
    "OndrixAppLayoutTests", R"({ "screens": [ { "name": "Wide", "x": 0, "y": 0, "width": 1440, "height": 900, "dpr": 1 } ] })"));

}  // namespace

TEST(WindowsLayout, TheWelcomePreferencesFeedbackAcknowledgmentsAndReportWindowsLayOutWithoutConflictOnA1440By900Screen)
{
    test::application();
    EXPECT_EQ(test::WindowsLayoutCheck("1440x900").run(test::WindowsLayoutCheck::Windows::others), std::vector<std::string>{});
}

TEST(WindowsLayout, EachPreferencesPageChosenAfterEachOtherLaysOutWithoutConflictOrAmbiguityOnA1440By900Screen)
{
    test::application();
    EXPECT_EQ(test::WindowsLayoutCheck("1440x900").runPageChanges(), std::vector<std::string>{});
}

TEST(WindowsLayout, TheDocumentWindowsLayOutWithoutConflictOnA1440By900Screen)
{
    test::application();
    EXPECT_EQ(test::WindowsLayoutCheck("1440x900").run(test::WindowsLayoutCheck::Windows::documents), std::vector<std::string>{});
}

}  // namespace ondrix
