/*
 * Checks how a light and dark colour pair resolves, and how platform appearances map to the values
 * that choose between the two. Resolution is tested along two paths: colorFor picks a colour
 * directly from a SystemAppearance, while the colour from dynamic() decides when it is read under
 * a current drawing appearance, which drawnUnder sets up.
 */
#include "vynUI/DynamicColor.h"

#include <gtest/gtest.h>

using qo::DynamicColor;
using qo::SystemAppearance;

namespace {

// Reads the CGColor inside the block because a dynamic colour resolves against the appearance
// current at that moment. The result stays empty if the block does not run, so a comparison with a
// real colour then fails.
std::optional<CGColor> drawnUnder(std::string_view appearance, const NSColor& color) {
    std::optional<CGColor> drawn;
    NSAppearance::appearanceNamed(appearance)->performAsCurrentDrawingAppearance([&] { drawn = color.cgColor(); });
    return drawn;
}

}  // namespace

TEST(DynamicColor, APairResolvesPerDrawingAppearanceThroughOneCachedColour) {
    auto light = NSColor::colorWithRed(1, 1, 1, 1), dark = NSColor::colorWithRed(0.1, 0.1, 0.1, 1);
    DynamicColor pair(light, dark);
    EXPECT_FALSE(pair.isSingleComponent());
    auto dynamic = pair.dynamic();
    // Repeated calls must hand out the same colour, not a new one each time.
    EXPECT_EQ(dynamic, pair.dynamic());
    EXPECT_EQ(dynamic->type(), NSColor::ColorType::catalog);

    struct Case {
        std::string_view appearance;
        bool isDark;
    };
    for (const auto& c : {Case{NSAppearanceNameAqua, false}, Case{NSAppearanceNameDarkAqua, true},
                          Case{NSAppearanceNameAccessibilityHighContrastVibrantLight, false},
                          Case{NSAppearanceNameAccessibilityHighContrastVibrantDark, true}}) {
        EXPECT_EQ(drawnUnder(c.appearance, *dynamic), (c.isDark ? dark : light)->cgColor()) << c.appearance;
    }
}

TEST(DynamicColor, ASingleColourIsItsOwnDynamicColour) {
    auto color = NSColor::systemBlueColor();
    DynamicColor single(color);
    EXPECT_TRUE(single.isSingleComponent());
    EXPECT_EQ(single.light(), color);
    EXPECT_EQ(single.dark(), color);
    // With one colour there is nothing to choose, so it is returned without a dynamic wrapper.
    EXPECT_EQ(single.dynamic(), color);
}

TEST(DynamicColor, ColourForAnAppearanceFollowsItsLightness) {
    auto light = NSColor::whiteColor(), dark = NSColor::blackColor();
    DynamicColor pair(light, dark);
    EXPECT_EQ(pair.colorFor(SystemAppearance::light), light);
    EXPECT_EQ(pair.colorFor(SystemAppearance::highContrastLight), light);
    EXPECT_EQ(pair.colorFor(SystemAppearance::dark), dark);
    EXPECT_EQ(pair.colorFor(SystemAppearance::highContrastDark), dark);
}

TEST(DynamicColor, AlphaAppliesToEveryColourAndKeepsTheKind) {
    DynamicColor pair(NSColor::colorWithRed(1, 0, 0, 1), NSColor::colorWithRed(0, 0, 1, 1));
    auto faded = pair.withAlphaComponent(0.5);
    EXPECT_FALSE(faded->isSingleComponent());
    EXPECT_EQ(faded->light()->alphaComponent(), 0.5);
    EXPECT_EQ(faded->dark()->alphaComponent(), 0.5);
    // The alpha must also reach the dynamic colour: dark blue at 0.5 is what gets drawn under a
    // dark appearance.
    EXPECT_EQ(drawnUnder(NSAppearanceNameDarkAqua, *faded->dynamic()), CGColor::sRGB(0, 0, 1, 0.5));
    // The source pair is left unchanged.
    EXPECT_EQ(pair.light()->alphaComponent(), 1);

    auto single = DynamicColor(NSColor::grayColor()).withAlphaComponent(0.25);
    EXPECT_TRUE(single->isSingleComponent());
    EXPECT_EQ(single->dynamic()->alphaComponent(), 0.25);
    // Changing the alpha must not convert the grey into another colour space.
    EXPECT_EQ(single->dynamic()->colorSpace(), NSColor::grayColor()->colorSpace());
}

TEST(SystemAppearance, MapsPlatformAppearancesByTheirBestMatch) {
    struct Case {
        std::string_view appearance;
        SystemAppearance expected;
    };
    // Vibrant appearances fold into their plain counterparts, while high contrast is kept: the
    // vibrant high contrast dark one maps to highContrastDark, not to dark.
    for (const auto& c : {Case{NSAppearanceNameAqua, SystemAppearance::light},
                          Case{NSAppearanceNameDarkAqua, SystemAppearance::dark},
                          Case{NSAppearanceNameVibrantDark, SystemAppearance::dark},
                          Case{NSAppearanceNameVibrantLight, SystemAppearance::light},
                          Case{NSAppearanceNameAccessibilityHighContrastAqua, SystemAppearance::highContrastLight},
                          Case{NSAppearanceNameAccessibilityHighContrastDarkAqua, SystemAppearance::highContrastDark},
                          Case{NSAppearanceNameAccessibilityHighContrastVibrantDark, SystemAppearance::highContrastDark}}) {
        SystemAppearance mapped(*NSAppearance::appearanceNamed(c.appearance));
        EXPECT_EQ(mapped, c.expected) << c.appearance;
    }
    EXPECT_TRUE(SystemAppearance(SystemAppearance::highContrastDark).isDark());
}

TEST(SystemAppearance, TextsNamesAndRawValues) {
    EXPECT_EQ(SystemAppearance::fromDescription("dark"), SystemAppearance::dark);
    // The lookup is case-sensitive.
    EXPECT_EQ(SystemAppearance::fromDescription("Dark"), std::nullopt);
    EXPECT_EQ(SystemAppearance::fromRawValue(3), SystemAppearance::highContrastDark);
    EXPECT_EQ(SystemAppearance::fromRawValue(4), std::nullopt);
    EXPECT_EQ(SystemAppearance::fromRawValue(-1), std::nullopt);
    // A lookup by name needs an exact name, unlike the constructor above, which accepts vibrant
    // dark and maps it to dark.
    EXPECT_EQ(SystemAppearance::fromAppearanceName(NSAppearanceNameVibrantDark), std::nullopt);
    int raw = 0;
    for (auto value : SystemAppearance::allCases()) {
        // Raw values count up from 0 in the order of allCases, so reordering the cases changes
        // them.
        EXPECT_EQ(value.rawValue(), raw++);
        EXPECT_EQ(SystemAppearance::fromDescription(value.description()), value);
        // Stops the test here, as the next line dereferences the appearance.
        ASSERT_NE(value.appearance(), nullptr);
        EXPECT_EQ(value.appearance()->name(), value.appearanceName());
    }
}
