#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"
#include "OndrixApp/Settings/Persisted/AppSettings.h"
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"

#include "TestLogCapture.h"

#include "vynSettings/SettingsStore.h"

#include "InMemorySettingsTest.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using PersistedSettingsTest = test::InMemorySettingsTest;

TEST_F(PersistedSettingsTest, AFreshStoreReadsTheDefaultsAndStoresThePlainOnes)
{
    AnalyticsSettings analytics;
    GenerationSettings generation;
    UISettings ui;
    AppSettings app;

    // Reading happens when the row is built, so the stored value is taken afterwards.
    std::vector<std::pair<std::string, Any>> reads = {
        {"qor-analytics@isTrackingEnabled", Any(analytics.isTrackingEnabled())},
        {"qor-analytics@isCrashReportingEnabled", Any(analytics.isCrashReportingEnabled())},
        {"qor-generation@author", Any(generation.author())},
        {"qor-generation@company", Any(generation.company())},
        {"qor-ui@fontSize", Any(ui.fontSize())},
        {"qor-app@shouldHighlightDocument", Any(app.shouldHighlightDocument())},
    };
    std::vector<Any> expected = {Any(false), Any(false), Any(std::string("Author")), Any(std::string("Company")),
                                 Any(CGFloat(13)), Any(false)};
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].second, expected[i]) << reads[i].first;
        EXPECT_EQ(stored(reads[i].first), expected[i]) << reads[i].first;
    }

    EXPECT_FALSE(ui.appearanceType());
    EXPECT_TRUE(stored("qor-ui@appearanceType").isNull());
    EXPECT_FALSE(analytics.isFullyEnabled());
}

TEST_F(PersistedSettingsTest, SettingsAreSharedByEveryInstance)
{
    AnalyticsSettings first;
    AnalyticsSettings second;
    first.setTrackingEnabled(true);
    EXPECT_TRUE(second.isTrackingEnabled());
    EXPECT_FALSE(second.isFullyEnabled());
    second.setCrashReportingEnabled(true);
    EXPECT_TRUE(first.isFullyEnabled());
    EXPECT_EQ(first.isTrackingEnabledSetting().key().storageKey(), "qor-analytics@isTrackingEnabled");
}

TEST_F(PersistedSettingsTest, AppearanceTypeReadsOnlyItsExactRawValues)
{
    UISettings ui;
    struct Case {
        const char* stored;
        std::optional<AppearanceType> read;
    };
    for (auto [text, read] : {Case{"system", AppearanceType::system}, Case{"light", AppearanceType::light},
                              Case{"dark", AppearanceType::dark}, Case{"Dark", std::nullopt},
                              Case{"sepia", std::nullopt}}) {
        qo::settingsStore()->setObject(Any(std::string(text)), "qor-ui@appearanceType");
        EXPECT_EQ(ui.appearanceType(), read) << text;
    }
    qo::settingsStore()->setObject(Any(3), "qor-ui@appearanceType");
    EXPECT_FALSE(ui.appearanceType());

    ui.setAppearanceType(AppearanceType::light);
    EXPECT_EQ(stored("qor-ui@appearanceType"), Any(std::string("light")));
    ui.setAppearanceType(std::nullopt);
    EXPECT_TRUE(stored("qor-ui@appearanceType").isNull());
}

TEST_F(PersistedSettingsTest, FontSizeStepsByOnePointWithinTheStandardSizes)
{
    struct Case {
        CGFloat start;
        void (UISettings::*step)();
        CGFloat stored;
        std::string line;
    };
    std::vector<Case> cases = {
        {13, &UISettings::increaseFontSize, 14, "Will increase font size to 14.0."},
        {288, &UISettings::increaseFontSize, 288, "Will increase font size to 288.0."},
        {300, &UISettings::increaseFontSize, 288, "Will increase font size to 288.0."},
        {9.5, &UISettings::decreaseFontSize, 9, "Will decrease font size to 9.0."},
        {9, &UISettings::decreaseFontSize, 9, "Will decrease font size to 9.0."},
        {20.5, &UISettings::decreaseFontSize, 19.5, "Will decrease font size to 19.5."},
        {40, &UISettings::resetFontSize, 13, "Will reset font size to 13.0."},
    };
    UISettings ui;
    for (const auto& c : cases) {
        ui.setFontSize(c.start);
        test::TestLogCapture capture;
        (ui.*c.step)();
        EXPECT_EQ(ui.fontSize(), c.stored) << c.line;
        EXPECT_EQ(capture.messages("App"), std::vector<std::string>{c.line});
    }
}

TEST_F(PersistedSettingsTest, HighlightSwitchIsServedFromMemoryAndFollowsTheStore)
{
    AppSettings app;
    app.setShouldHighlightDocument(true);
    EXPECT_EQ(stored("qor-app@shouldHighlightDocument"), Any(true));
    qo::settingsStore()->setObject(Any(false), "qor-app@shouldHighlightDocument");
    EXPECT_FALSE(app.shouldHighlightDocument());
    EXPECT_EQ(AppSettings::shared().get(), AppSettings::shared().get());
}

}  // namespace
}  // namespace ondrix
