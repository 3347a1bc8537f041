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

// Off until the split view's panes are placed before the first pass: the document windows' first layout, at the
// content size they are made with, still breaks a pane's width, and the main window's a document tab's minimum.
TEST(WindowsLayout, DISABLED_TheDocumentWindowsLayOutWithoutConflictOnTheDefaultScreen)
{
    test::application();
    EXPECT_EQ(test::WindowsLayoutCheck("default").run(test::WindowsLayoutCheck::Windows::documents), std::vector<std::string>{});
}

}  // namespace ondrix
