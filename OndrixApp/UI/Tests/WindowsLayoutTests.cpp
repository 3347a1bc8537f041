// The application's windows on the platform's default offscreen screen (800 × 600), which is narrower than the
// document window's usual frame.
#include "WindowsLayoutCheck.h"

#include <gtest/gtest.h>

namespace ondrix {

TEST(WindowsLayout, TheWelcomePreferencesFeedbackAcknowledgmentsAndReportWindowsLayOutWithoutConflictOnTheDefaultScreen)
{
    test::application();
    EXPECT_EQ(test::WindowsLayoutCheck("default").run(test::WindowsLayoutCheck::Windows::others), std::vector<std::string>{});
}

TEST(WindowsLayout, TheDocumentWindowsLayOutWithoutConflictOnTheDefaultScreen)
{
    test::application();
    EXPECT_EQ(test::WindowsLayoutCheck("default").run(test::WindowsLayoutCheck::Windows::documents), std::vector<std::string>{});
}

}  // namespace ondrix

namespace ondrix {

// As a user goes through them: a page chosen after another lays out as it does when the window opens on it.
// A wrapping text on the appearance page once took one line in the window's new size, cut off, and its row
// then shared the shortfall with its neighbour at no cost either way: the layout was ambiguous.
TEST(WindowsLayout, EachPreferencesPageChosenAfterEachOtherLaysOutWithoutConflictOrAmbiguityOnTheDefaultScreen)
{
    test::application();
    EXPECT_EQ(test::WindowsLayoutCheck("default").runPageChanges(), std::vector<std::string>{});
}

}  // namespace ondrix
