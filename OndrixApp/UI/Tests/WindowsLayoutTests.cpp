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

// As a user reaches it: the preferences open on their first page, then the appearance page is chosen and the
// window takes its size. Off until the appearance grid's baseline rows are found unambiguous there: each row's
// baseline group may stand anywhere between its content's height and its row's.
TEST(WindowsLayout, DISABLED_TheAppearancePageChosenAfterTheFirstLaysOutWithoutAmbiguity)
{
    Application& app = test::application();
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
    test::LayoutReportCapture capture;
    app.showPreferences(PreferencesPageID::defaults);
    ASSERT_TRUE(app.preferencesController());
    NSWindow& window = *app.preferencesController()->window();
    QTest::qWait(700);
    std::vector<std::string> reported = capture.take("defaults");
    for (PreferencesPageID page : {PreferencesPageID::appearance, PreferencesPageID::defaults}) {
        app.preferencesController()->viewController()->setSelectedTabViewItemIndex(long(page));
        QTest::qWait(700);
        window.contentView()->layoutSubtreeIfNeeded();
        for (std::string& line : capture.take("page " + std::to_string(int(page)))) reported.push_back(std::move(line));
    }
    window.close();
    QTest::qWait(150);
    EXPECT_EQ(reported, std::vector<std::string>{});
}

}  // namespace ondrix
