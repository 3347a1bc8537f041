/*
 * Checks the colour parsers, the text writers and the colour arithmetic, largely through tables of
 * input and expected result. Results are compared as component values where the numbers matter,
 * and as pointers where it matters whether the same colour object comes back. A helper unwraps
 * colours that may be null, so that a failed parse is reported and the test goes on.
 */
#include "vynGraphics/ColorFactory.h"

#include "vynDrawing/Colors/RGBAColor.h"

#include <gtest/gtest.h>

using namespace qo;

namespace {

// A null colour is reported as a failure and then replaced by components of -1, which match none
// of the colours expected from this helper, so nothing null is dereferenced.
RGBAColor rgba(const NSColor::Ptr& color) {
    EXPECT_NE(color, nullptr);
    return color ? RGBAColor(*color) : RGBAColor(-1, -1, -1, -1);
}

}  // namespace

TEST(ColorFactory, ReadsRGBANotationTrimmedInAnyCase) {
    auto color = ColorFactory::color("  RGBA(255, 128, 0, 0.5)\n", true);
    EXPECT_EQ(rgba(color), RGBAColor(1, 128.0 / 255, 0, 0.5));
    EXPECT_EQ(rgba(ColorFactory::color("rgba(0.5,0.25,1,1) trailing", false)), RGBAColor(0.5, 0.25, 1, 1));

    // The texts fail at different steps: a wrong prefix, a parenthesis where the third comma is
    // due, a letter in place of alpha, semicolons for commas, and a missing end.
    for (const char* text : {"rgb(255, 0, 0)", "rgba(1, 2, 3)", "rgba(1, 2, 3, x)", "rgba(1; 2; 3; 4)", "rgba(1, 2, 3, 4",
                             "", "hsla(1, 2, 3, 4)"}) {
        EXPECT_EQ(ColorFactory::color(text, true), nullptr) << text;
    }
}

TEST(ColorFactory, WritesRGBOrRGBANotation) {
    struct Case {
        NSColor::Ptr color;
        std::string css;
        std::string hex;
    };
    const CGFloat deviceRed[] = {1, 0, 0, 1};
    for (const auto& c : {
             Case{NSColor::colorWithColorSpace(NSColorSpace::deviceRGBColorSpace(), deviceRed), "rgb(255, 0, 0)", "#FF0000"},
             Case{NSColor::colorWithWhite(0.5, 0.5), "rgba(128, 128, 128, 0.5)", "#808080"},
             Case{NSColor::colorWithWhite(1, 1), "rgb(255, 255, 255)", "#FFFFFF"},
             Case{NSColor::colorWithRed(1, 128.0 / 255, 0, 0.25), "rgba(255, 128, 0, 0.25)", "#FF8000"},
             // Components outside 0…1 are clamped to a well-formed byte.
             Case{NSColor::colorWithRed(-0.5, 1.5, 0.5, 1), "rgb(0, 255, 128)", "#00FF80"},
         }) {
        EXPECT_EQ(ColorFactory::cssString(*c.color), c.css);
        EXPECT_EQ(ColorFactory::hexString(*c.color), c.hex);
    }
}

TEST(ColorFactory, OpaqueNotationIsNotReadBack) {
    auto css = ColorFactory::cssString(*NSColor::colorWithRed(0.2, 0.4, 0.6, 1));
    EXPECT_EQ(css.find("rgba"), std::string::npos);
    EXPECT_EQ(ColorFactory::color(css, true), nullptr);

    // 0.2, 0.4 and 0.6 times 255 are the whole bytes 51, 102 and 153, so rounding to bytes does
    // not shift the colour on its way through text.
    auto translucent = ColorFactory::cssString(*NSColor::colorWithRed(0.2, 0.4, 0.6, 0.5));
    EXPECT_EQ(rgba(ColorFactory::color(translucent, true)), RGBAColor(51.0 / 255, 102.0 / 255, 153.0 / 255, 0.5));
}

TEST(ColorFactory, HexadecimalParsersTrimTheirMarksDifferently) {
    struct Case {
        const char* text;
        std::optional<RGBAColor> oneMark;  // QORColorFactory::color
    };
    const RGBAColor orange(1, 128.0 / 255, 0, 1);
    for (const auto& c : {Case{"#ff8000", orange}, Case{"FF8000", orange}, Case{"  #Ff8000\n", orange},
                          Case{"##FF8000", std::nullopt}, Case{"FFF", std::nullopt}, Case{"#FF80001", std::nullopt},
                          Case{"ZZZZZZ", RGBAColor(0, 0, 0, 1)}}) {
        auto color = QORColorFactory::color(c.text);
        // Stops the test on a mismatch, so the expected value is read below only when it is
        // present.
        ASSERT_EQ(color != nullptr, c.oneMark.has_value()) << c.text;
        if (color) {
            EXPECT_EQ(RGBAColor(*color), *c.oneMark) << c.text;
        }
    }
    EXPECT_EQ(rgba(ColorFactory::colorHex("#FF8000")), orange);
    // Pointers are compared here, so this relies on clearColor giving the same object at both
    // calls.
    EXPECT_EQ(ColorFactory::colorHex("##FF8000"), NSColor::clearColor());
}

TEST(ColorFactory, PercentagesAreClampedToAHundred) {
    auto color = NSColor::colorWithRed(0.2, 0.4, 0.6, 0.5);
    struct Case {
        NSColor::Ptr result;
        RGBAColor expected;
    };
    for (const auto& c : {
             Case{lightened(*color, 150), RGBAColor(1, 1, 1, 0.5)},
             Case{lightened(*color, 100), RGBAColor(1, 1, 1, 0.5)},
             Case{lightened(*color, -10), RGBAColor(0.2, 0.4, 0.6, 0.5)},
             Case{lightened(*color), RGBAColor(0.2 + 0.8 * 0.2, 0.4 + 0.6 * 0.2, 0.6 + 0.4 * 0.2, 0.5)},
             Case{darkened(*color, 100), RGBAColor(0, 0, 0, 0.5)},
             Case{darkened(*color, 50), RGBAColor(0.1, 0.2, 0.3, 0.5)},
             Case{darkened(*color), RGBAColor(0.2 - 0.2 * 0.2, 0.4 - 0.2 * 0.4, 0.6 - 0.2 * 0.6, 0.5)},
         }) {
        auto got = rgba(c.result);
        // The expected sums may differ from the computed ones in the last bits; alpha is passed
        // through untouched, so it is compared exactly.
        EXPECT_NEAR(got.red, c.expected.red, 1e-12);
        EXPECT_NEAR(got.green, c.expected.green, 1e-12);
        EXPECT_NEAR(got.blue, c.expected.blue, 1e-12);
        EXPECT_EQ(got.alpha, c.expected.alpha);
    }
    // Lighten and darken always build a new colour.
    EXPECT_NE(lightened(*color, 0), color);
}

TEST(ColorFactory, DesaturationKeepsTheColourAtNoPercentage) {
    auto color = NSColor::colorWithRed(1, 0, 0, 0.75);
    EXPECT_EQ(desaturated(color, 0), color);
    EXPECT_EQ(desaturated(color, -5), color);

    // Pure red starts at saturation 1, so 50 percent leaves 0.5; further down, 500 is clamped to
    // 100 and leaves 0.
    HSBAColor half(*desaturated(color, 50));
    EXPECT_DOUBLE_EQ(half.saturation, 0.5);
    EXPECT_DOUBLE_EQ(half.brightness, 1);
    EXPECT_EQ(half.alpha, 0.75);
    EXPECT_EQ(HSBAColor(*desaturated(color, 500)).saturation, 0);
    EXPECT_EQ(RGBAColor(*grayscaled(*color)), RGBAColor(1, 1, 1, 0.75));
}

TEST(ColorFactory, BlendsTowardsTheOtherColourOpaque) {
    auto red = NSColor::colorWithRed(1, 0, 0, 0.5), blue = NSColor::colorWithWhite(0, 1);
    // The second colour has its channels at 0, so red becomes 0 * 0.25 + 1 * 0.75 = 0.75, and the
    // first colour's alpha of 0.5 gives way to 1. With a fraction of 2, red becomes 0 * 2 + 1 * (1
    // - 2) = -1.
    EXPECT_EQ(RGBAColor(*blended(*red, *blue, 0.25)), RGBAColor(0.75, 0, 0, 1));
    // The fraction is not clamped.
    EXPECT_EQ(RGBAColor(*blended(*red, *blue, 2)), RGBAColor(-1, 0, 0, 1));
}
