#include "OndrixApp/Settings/Persisted/AppAppearance.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynSettings/SettingsStore.h"

#include "AppKit/NSAppearance.h"

#include "InMemorySettingsTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace ondrix {
namespace {

class AppAppearanceTest : public test::InMemorySettingsTest {
protected:
    static void store(const char* key, const char* value)
    {
        qo::settingsStore()->setObject(Any(std::string(value)), std::string("qor-ui@") + key);
    }
};

TEST_F(AppAppearanceTest, ThemeSettingsReadOnlyKnownIdentifiers)
{
    UISettings ui;
    EXPECT_FALSE(ui.darkTheme());
    EXPECT_FALSE(ui.lightTheme());
    store("darkTheme", "solarized");
    store("lightTheme", "Solarized");
    EXPECT_EQ(ui.darkTheme(), qo::ColorThemeID::solarized);
    EXPECT_FALSE(ui.lightTheme());
    store("lightTheme", "system");
    EXPECT_EQ(ui.lightTheme(), qo::ColorThemeID::system);

    ui.setDarkTheme(qo::ColorThemeID::system);
    EXPECT_EQ(qo::settingsStore()->objectForKey("qor-ui@darkTheme"), Any(std::string("system")));
    ui.setDarkTheme(std::nullopt);
    EXPECT_TRUE(qo::settingsStore()->objectForKey("qor-ui@darkTheme").isNull());
}

TEST_F(AppAppearanceTest, UpdateThemePicksTheAppearancesSettingAndAlwaysPublishes)
{
    AppAppearance appearance;
    EXPECT_EQ(appearance.theme()->id(), "system");
    EXPECT_EQ(appearance.theme()->fontSize(), 13);

    int published = 0;
    auto subscription = appearance.themeObservable().observable().observe(false, std::nullopt, [&] { ++published; });
    store("darkTheme", "solarized");
    store("lightTheme", "no-such-theme");
    appearance.uiSettings()->setFontSize(15);
    ASSERT_EQ(published, 1);

    struct Case {
        qo::SystemAppearance appearance;
        std::string id;
    };
    for (auto c : {Case{qo::SystemAppearance::dark, "solarized"}, Case{qo::SystemAppearance::highContrastDark, "solarized"},
                   Case{qo::SystemAppearance::light, "system"}, Case{qo::SystemAppearance::highContrastLight, "system"},
                   Case{qo::SystemAppearance::light, "system"}}) {
        auto before = appearance.theme();
        appearance.updateTheme(c.appearance);
        EXPECT_NE(appearance.theme(), before);
        EXPECT_EQ(appearance.theme()->id(), c.id);
        EXPECT_EQ(appearance.theme()->fontSize(), 15);
    }
    EXPECT_EQ(published, 6);
}

TEST_F(AppAppearanceTest, OnlyADifferentFontSizeReplacesTheThemeKeepingItsKind)
{
    AppAppearance appearance;
    store("darkTheme", "solarized");
    appearance.updateTheme(qo::SystemAppearance::dark);
    auto solarized = appearance.theme();

    UISettings other;
    other.setFontSize(13);
    EXPECT_EQ(appearance.theme(), solarized);
    other.setFontSize(20);
    EXPECT_NE(appearance.theme(), solarized);
    EXPECT_EQ(appearance.theme()->id(), "solarized");
    EXPECT_EQ(appearance.theme()->fontSize(), 20);
}

TEST(AppColorTest, NamedColoursHoldTheirLightAndDarkValues)
{
    auto hex = [](const std::shared_ptr<NSColor>& color) {
        CGFloat red = 0, green = 0, blue = 0, alpha = 0;
        color->getRed(red, green, blue, alpha);
        char text[8];
        std::snprintf(text, sizeof(text), "%02X%02X%02X", static_cast<int>(red * 255 + 0.5),
                      static_cast<int>(green * 255 + 0.5), static_cast<int>(blue * 255 + 0.5));
        return std::string(text);
    };
    EXPECT_EQ(hex(AppColor::tabBarBackground().light()), "E3E3E3");
    EXPECT_EQ(hex(AppColor::tabBarBackground().dark()), "171717");
    EXPECT_EQ(hex(AppColor::contentBackground().light()), "FDFDFD");
    EXPECT_TRUE(AppColor::accent().isSingleComponent());
    EXPECT_EQ(hex(AppColor::accent().light()), "4E7ED0");
    EXPECT_EQ(AppColor::separator(), AppColor::separator());
}

TEST(AppColorTest, TheSeparatorAndTheBackgroundFollowTheAppearanceAndAreMadeOnce)
{
    // The colour as it is drawn under the appearance, as #RRGGBB.
    auto drawn = [](const std::shared_ptr<NSColor>& color, std::string_view appearance) {
        std::string text;
        NSAppearance::appearanceNamed(appearance)->performAsCurrentDrawingAppearance([&] {
            auto resolved = color->colorUsingColorSpace(NSColorSpace::sRGBColorSpace());
            if (!resolved) return;
            CGFloat red = 0, green = 0, blue = 0, alpha = 0;
            resolved->getRed(red, green, blue, alpha);
            char buffer[8];
            std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X", static_cast<int>(red * 255 + 0.5),
                          static_cast<int>(green * 255 + 0.5), static_cast<int>(blue * 255 + 0.5));
            text = buffer;
        });
        return text;
    };
    EXPECT_EQ(&appSeparator(), &AppColor::separator());
    EXPECT_EQ(&appBackground(), &AppColor::contentBackground());
    EXPECT_EQ(appBackground().dynamic(), appBackground().dynamic());

    struct Case {
        std::shared_ptr<NSColor> color;
        std::string light, dark;
    };
    const Case cases[] = {
        {appSeparator(), "D5D5D5", "545454"},
        {appBackground().dynamic(), "FDFDFD", drawn(NSColor::windowBackgroundColor(), NSAppearanceNameDarkAqua)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light);
        EXPECT_EQ(drawn(c.color, NSAppearanceNameAqua), c.light);
        EXPECT_EQ(drawn(c.color, NSAppearanceNameDarkAqua), c.dark);
    }
    EXPECT_NE(drawn(appBackground().dynamic(), NSAppearanceNameDarkAqua), "FDFDFD");
}

}  // namespace
}  // namespace ondrix
