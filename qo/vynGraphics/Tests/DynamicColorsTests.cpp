/*
 * Checks that dynamic colours pick their value when they are resolved, not when they are made. A
 * colour is built once and then read as components while a named appearance is current, and the
 * result is compared with the fixed colour or percentage meant for that appearance. The helper
 * drawnUnder does the resolving for most of the comparisons.
 */
#include "vynGraphics/ColorFactory.h"
#include "vynGraphics/NSColor+Dynamic.h"

#include "vynDrawing/Colors/RGBAColor.h"

#include <gtest/gtest.h>

using namespace qo;

namespace {

// The conversion to RGBAColor has to happen inside the block, because the appearance is current
// only there. The start value is none of the expected colours, so a block that did not run shows
// up as a mismatch.
RGBAColor drawnUnder(std::string_view appearance, const NSColor& color) {
    RGBAColor drawn(-1, -1, -1, -1);
    NSAppearance::appearanceNamed(appearance)->performAsCurrentDrawingAppearance([&] { drawn = RGBAColor(color); });
    return drawn;
}

const std::string_view kDarkNames[] = {NSAppearanceNameDarkAqua, NSAppearanceNameVibrantDark,
                                       NSAppearanceNameAccessibilityHighContrastDarkAqua,
                                       NSAppearanceNameAccessibilityHighContrastVibrantDark};
const std::string_view kLightNames[] = {NSAppearanceNameAqua, NSAppearanceNameVibrantLight,
                                        NSAppearanceNameAccessibilityHighContrastAqua};

}  // namespace

TEST(DynamicColors, APairAnswersItsDarkColourUnderEveryDarkAppearance) {
    auto light = NSColor::colorWithRed(1, 1, 1, 1), dark = NSColor::colorWithRed(0, 0, 0, 1);
    auto color = dynamic(light, dark);
    // A catalog colour has no fixed components, which is what lets one object answer differently
    // below.
    EXPECT_EQ(color->type(), NSColor::ColorType::catalog);
    for (auto name : kDarkNames) EXPECT_EQ(drawnUnder(name, *color), RGBAColor(*dark)) << name;
    for (auto name : kLightNames) EXPECT_EQ(drawnUnder(name, *color), RGBAColor(*light)) << name;
}

TEST(DynamicColors, HighlightLightensInTheDarkAndDarkensInTheLight) {
    auto base = NSColor::colorWithRed(0.5, 0.25, 0, 1);
    // The light percentage comes first: 6 darkens under the light appearance and 8 lightens under
    // the dark one.
    auto highlight = dynamicHighlight(base, 6, 8);
    EXPECT_EQ(drawnUnder(NSAppearanceNameDarkAqua, *highlight), RGBAColor(*ColorFactory::lighten(*base, 8)));
    EXPECT_EQ(drawnUnder(NSAppearanceNameAqua, *highlight), RGBAColor(*ColorFactory::darken(*base, 6)));

    // A single percentage serves both directions.
    auto same = dynamicHighlight(base, 10);
    EXPECT_EQ(drawnUnder(NSAppearanceNameDarkAqua, *same), RGBAColor(*ColorFactory::lighten(*base, 10)));
    EXPECT_EQ(drawnUnder(NSAppearanceNameAqua, *same), RGBAColor(*ColorFactory::darken(*base, 10)));

    // The one-appearance form takes the dark percentage first.
    auto dark = NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua);
    auto aqua = NSAppearance::appearanceNamed(NSAppearanceNameAqua);
    EXPECT_EQ(RGBAColor(*ColorFactory::highlight(*base, *dark, 8, 6)), RGBAColor(*ColorFactory::lighten(*base, 8)));
    EXPECT_EQ(RGBAColor(*ColorFactory::highlight(*base, *aqua, 8, 6)), RGBAColor(*ColorFactory::darken(*base, 6)));
}

TEST(DynamicColors, DesaturationTakesThePercentageOfTheAppearance) {
    auto base = NSColor::colorWithRed(1, 0, 0, 1);
    auto desaturated = dynamicDesaturated(base, 20, 60);
    // Read outside any appearance block, the colour takes the light percentage: full saturation
    // less 20 percent is 0.8. The dark one, 60, leaves 0.4 below.
    EXPECT_NEAR(HSBAColor(*desaturated).saturation, 0.8, 1e-12);
    std::optional<HSBAColor> dark;
    NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua)->performAsCurrentDrawingAppearance([&] {
        dark = HSBAColor(*desaturated);
    });
    EXPECT_NEAR(dark->saturation, 0.4, 1e-12);
    EXPECT_EQ(drawnUnder(NSAppearanceNameAqua, *dynamicDesaturated(base, 0)), RGBAColor(*base));
}
