/*
 * Covers colour spaces and the three kinds of colour: component based, catalog and pattern.
 * Component colours hold numbers in a space and can be converted or read directly. Catalog colours
 * hold a provider or a name and are resolved against the current drawing appearance whenever a
 * value is asked for, so many tests read the same colour inside and outside drawIn(). Pattern
 * colours have no components, and conversions of them give null. Helpers at the top build colours
 * and compare their components.
 */
#include "AppKit/NSAppearance.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSImage.h"
#include "Foundation/NSException.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Space = NSColorSpace::Ptr;

struct RGBA {
    CGFloat red, green, blue, alpha;
};

// getRed raises for a colour outside the RGB model, so this helper and expectRGBA need a component
// colour in an RGB space.
RGBA rgba(const NSColor& color) {
    RGBA c{};
    color.getRed(c.red, c.green, c.blue, c.alpha);
    return c;
}

void expectRGBA(const NSColor& color, RGBA expected) {
    auto c = rgba(color);
    EXPECT_DOUBLE_EQ(c.red, expected.red) << color.description();
    EXPECT_DOUBLE_EQ(c.green, expected.green) << color.description();
    EXPECT_DOUBLE_EQ(c.blue, expected.blue) << color.description();
    EXPECT_DOUBLE_EQ(c.alpha, expected.alpha) << color.description();
}

NSColor::Ptr inSpace(const Space& space, std::vector<CGFloat> components) {
    return NSColor::colorWithColorSpace(space, components);
}

// An unnamed dynamic colour. The provider compares with the one name dark Aqua, so other dark
// appearances, such as vibrant dark, get the light colour.
NSColor::Ptr lightOrDark(NSColor::Ptr light, NSColor::Ptr dark) {
    return NSColor::colorWithName(std::nullopt, [light, dark](const NSAppearance& appearance) {
        return appearance.name() == NSAppearanceNameDarkAqua ? dark : light;
    });
}

// Runs the block with the named appearance as the current one. The name must be a known one, since
// the lookup gives null otherwise.
void drawIn(std::string_view name, const std::function<void()>& block) {
    NSAppearance::appearanceNamed(name)->performAsCurrentDrawingAppearance(block);
}

}  // namespace

TEST(NSColorSpace, SixSharedSpacesComparedByIdentity) {
    const std::vector<Space> spaces{NSColorSpace::sRGBColorSpace(),      NSColorSpace::genericRGBColorSpace(),
                                    NSColorSpace::deviceRGBColorSpace(), NSColorSpace::genericGrayColorSpace(),
                                    NSColorSpace::deviceGrayColorSpace(), NSColorSpace::genericGamma22GrayColorSpace()};
    // The first three entries are the RGB spaces and the rest are grey; the checks on i < 3 rely
    // on that order.
    for (size_t i = 0; i < spaces.size(); ++i) {
        for (size_t j = 0; j < spaces.size(); ++j) EXPECT_EQ(spaces[i] == spaces[j], i == j);
        auto model = i < 3 ? NSColorSpace::Model::rgb : NSColorSpace::Model::gray;
        EXPECT_EQ(spaces[i]->colorSpaceModel(), model) << spaces[i]->localizedName();
        EXPECT_EQ(spaces[i]->cgColorSpace()->model(), i < 3 ? CGColorSpaceModel::rgb : CGColorSpaceModel::monochrome);
    }
    // Callers may compare spaces by pointer, because repeated calls return the same object.
    EXPECT_EQ(NSColorSpace::sRGBColorSpace(), NSColorSpace::sRGBColorSpace());
}

TEST(NSColor, ConvertsBetweenTheGreyAndRGBModels) {
    auto grey = inSpace(NSColorSpace::deviceGrayColorSpace(), {0.25, 0.5});
    auto rgb = grey->colorUsingColorSpace(NSColorSpace::deviceRGBColorSpace());
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->colorSpace(), NSColorSpace::deviceRGBColorSpace());
    // White 0.25 is copied into red, green and blue, and alpha 0.5 is carried over.
    expectRGBA(*rgb, {0.25, 0.25, 0.25, 0.5});

    auto red = NSColor::colorWithRed(1, 0, 0, 1);
    expectRGBA(*red->colorUsingColorSpace(NSColorSpace::genericRGBColorSpace()), {1, 0, 0, 1});
    CGFloat white = 0, alpha = 0;
    red->colorUsingColorSpace(NSColorSpace::genericGrayColorSpace())->getWhite(white, alpha);
    // Grey is a weighted sum of the components; pure red leaves just the red weight, 0.2126.
    EXPECT_NEAR(white, 0.2126, 1e-12);
    EXPECT_EQ(alpha, 1);

    // Converting to the space a colour already has returns the same object, while a null space
    // gives null.
    EXPECT_EQ(red->colorUsingColorSpace(NSColorSpace::sRGBColorSpace()), red);
    EXPECT_EQ(red->colorUsingColorSpace(nullptr), nullptr);
}

TEST(NSColor, ComponentReadersRaiseForTheWrongKindOfColour) {
    auto grey = NSColor::colorWithWhite(0.5, 1);
    auto catalog = NSColor::labelColor();
    auto pattern = NSColor::colorWithPatternImage(std::make_shared<NSImage>(CGSize{2, 2}));
    CGFloat a = 0, b = 0, c = 0, d = 0;
    // A grey, a catalog and a pattern colour: none of them has RGB components to read, and the
    // catalog colour is not resolved on the caller's behalf.
    for (const auto& color : {grey, catalog, pattern}) {
        EXPECT_THROW(color->getRed(a, b, c, d), NSException) << color->description();
        EXPECT_THROW(color->getHue(a, b, c, d), NSException) << color->description();
    }
    // The loop above has already shown that this call throws; here the name and text of the
    // exception are checked. The reason includes the colour's description, which also shows that
    // colorWithWhite uses the gamma 2.2 grey space.
    try {
        grey->getRed(a, b, c, d);
    } catch (const NSException& exception) {
        EXPECT_EQ(exception.name(), NSInvalidArgumentException);
        EXPECT_NE(exception.reason()->find("Generic Gray Gamma 2.2 colorspace 0.5 1"), std::string::npos);
    }
    // The reverse direction raises as well: an RGB colour must be converted to a grey space before
    // its white can be read.
    EXPECT_THROW(NSColor::colorWithRed(1, 0, 0, 1)->getWhite(a, b), NSException);
    // An sRGB colour takes four values, alpha included; three are rejected.
    EXPECT_THROW(inSpace(NSColorSpace::sRGBColorSpace(), {1, 0, 0}), NSException);
}

TEST(NSColor, AlphaComponentKeepsTheColourSpace) {
    for (const auto& color : {inSpace(NSColorSpace::sRGBColorSpace(), {0.1, 0.2, 0.3, 1}),
                              inSpace(NSColorSpace::genericRGBColorSpace(), {0.1, 0.2, 0.3, 1}),
                              inSpace(NSColorSpace::deviceRGBColorSpace(), {0.1, 0.2, 0.3, 1}),
                              inSpace(NSColorSpace::genericGrayColorSpace(), {0.4, 1}),
                              inSpace(NSColorSpace::deviceGrayColorSpace(), {0.4, 1}),
                              inSpace(NSColorSpace::genericGamma22GrayColorSpace(), {0.4, 1})}) {
        auto faded = color->colorWithAlphaComponent(0.3);
        EXPECT_EQ(faded->colorSpace(), color->colorSpace()) << color->description();
        EXPECT_EQ(faded->alphaComponent(), 0.3);
        // Setting alpha back to 1 must give an equal colour, which shows that the other components
        // were not altered on the way.
        EXPECT_TRUE(faded->colorWithAlphaComponent(1)->isEqual(*color)) << color->description();
        // colorWithAlphaComponent returns a new colour and leaves the one it was called on
        // unchanged.
        EXPECT_EQ(color->alphaComponent(), 1);
    }
}

TEST(NSColor, HueSaturationBrightnessRoundTripsThroughRGB) {
    struct Case {
        CGFloat hue, saturation, brightness;
        RGBA rgb;
    };
    // The largest component equals the brightness and the smallest is brightness × (1 −
    // saturation). For hue 0.5, saturation 0.5 and brightness 1 that is 1 × 0.5 = 0.5 for red,
    // with green and blue at 1.
    for (const auto& c : {Case{0, 1, 1, {1, 0, 0, 1}}, Case{1.0 / 3, 1, 1, {0, 1, 0, 1}},
                          Case{2.0 / 3, 1, 0.5, {0, 0, 0.5, 1}}, Case{0.5, 0.5, 1, {0.5, 1, 1, 1}},
                          Case{0.25, 0, 0.75, {0.75, 0.75, 0.75, 1}}, Case{1, 1, 1, {1, 0, 0, 1}}}) {
        auto color = NSColor::colorWithHue(c.hue, c.saturation, c.brightness, 1);
        EXPECT_EQ(color->colorSpace(), NSColorSpace::sRGBColorSpace());
        auto got = rgba(*color);
        EXPECT_NEAR(got.red, c.rgb.red, 1e-12) << c.hue;
        EXPECT_NEAR(got.green, c.rgb.green, 1e-12) << c.hue;
        EXPECT_NEAR(got.blue, c.rgb.blue, 1e-12) << c.hue;

        CGFloat hue = 0, saturation = 0, brightness = 0, alpha = 0;
        color->getHue(hue, saturation, brightness, alpha);
        // A grey has no hue to recover, so the row with saturation 0 skips this check.
        if (c.saturation > 0) {
            // Hue 1 is the same red as hue 0 and is read back as 0.
            EXPECT_NEAR(hue, c.hue == 1 ? 0 : c.hue, 1e-12);
        }
        EXPECT_NEAR(saturation, c.saturation, 1e-12);
        EXPECT_NEAR(brightness, c.brightness, 1e-12);
    }
}

TEST(NSColor, ADynamicProviderResolvesPerDrawingAppearance) {
    auto light = NSColor::colorWithRed(1, 1, 1, 1), dark = NSColor::colorWithRed(0, 0, 0, 1);
    auto color = lightOrDark(light, dark);
    EXPECT_EQ(color->type(), NSColor::ColorType::catalog);
    EXPECT_EQ(color->colorSpace(), nullptr);

    // Outside any block the default Aqua applies, and the provider's own object is returned rather
    // than a copy.
    EXPECT_EQ(color->colorUsingType(NSColor::ColorType::componentBased), light);
    drawIn(NSAppearanceNameDarkAqua, [&] {
        EXPECT_EQ(color->colorUsingType(NSColor::ColorType::componentBased), dark);
        EXPECT_EQ(color->cgColor(), CGColor::sRGB(0, 0, 0, 1));
        // Nested blocks: the inner appearance wins while it runs, and the line after it checks
        // that the outer one is back.
        drawIn(NSAppearanceNameAqua, [&] { EXPECT_EQ(color->cgColor(), CGColor::sRGB(1, 1, 1, 1)); });
        EXPECT_EQ(color->cgColor(), CGColor::sRGB(0, 0, 0, 1));
    });
    EXPECT_EQ(color->cgColor(), CGColor::sRGB(1, 1, 1, 1));

    auto faded = color->colorWithAlphaComponent(0.5);
    // Changing alpha must not resolve the colour early. The result remains dynamic, so under dark
    // Aqua it gives the dark colour with alpha 0.5.
    EXPECT_EQ(faded->type(), NSColor::ColorType::catalog);
    drawIn(NSAppearanceNameDarkAqua, [&] { EXPECT_EQ(faded->cgColor(), CGColor::sRGB(0, 0, 0, 0.5)); });
    EXPECT_EQ(faded->alphaComponent(), 0.5);

    auto grey = color->colorUsingColorSpace(NSColorSpace::deviceGrayColorSpace());
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->colorSpace(), NSColorSpace::deviceGrayColorSpace());
}

TEST(NSColor, ProvidersMayAnswerOtherCatalogColoursButNotLoopForever) {
    // The provider answers with another catalog colour, which has to be resolved in turn until
    // components are reached.
    auto nested = NSColor::colorWithName("nested", [](const NSAppearance&) { return NSColor::systemRedColor(); });
    ASSERT_TRUE(nested->cgColor().has_value());
    EXPECT_EQ(*nested->cgColor(), CGColor::sRGB(1, 59.0 / 255, 48.0 / 255, 1));

    std::shared_ptr<NSColor> looping;
    // Captured by reference because the variable is still null when the lambda is made. It also
    // keeps the colour from owning itself through its provider.
    looping = NSColor::colorWithName("loop", [&looping](const NSAppearance&) { return looping; });
    // A provider that returns its own colour must end in null instead of endless recursion. Alpha
    // still has an answer, 1.
    EXPECT_EQ(looping->colorUsingType(NSColor::ColorType::componentBased), nullptr);
    EXPECT_EQ(looping->cgColor(), std::nullopt);
    EXPECT_EQ(looping->alphaComponent(), 1);
    // A provider may also return null, which likewise leaves no CGColor.
    auto empty = NSColor::colorWithName(std::nullopt, [](const NSAppearance&) { return NSColor::Ptr(); });
    EXPECT_EQ(empty->cgColor(), std::nullopt);
    looping.reset();
}

TEST(NSColor, SystemColoursAreNamedCatalogColoursWithADarkForm) {
    auto blue = NSColor::systemBlueColor();
    EXPECT_EQ(blue, NSColor::systemBlueColor());
    EXPECT_EQ(blue->catalogNameComponent(), "System");
    EXPECT_EQ(blue->colorNameComponent(), "systemBlueColor");
    EXPECT_EQ(blue->description(), "Catalog color: System systemBlueColor");
    EXPECT_EQ(blue->cgColor(), CGColor::sRGB(0, 122.0 / 255, 1, 1));
    // The vibrant and high contrast dark appearances use the same dark value as dark Aqua.
    for (auto dark : {NSAppearanceNameDarkAqua, NSAppearanceNameVibrantDark,
                      NSAppearanceNameAccessibilityHighContrastDarkAqua}) {
        drawIn(dark, [&] { EXPECT_EQ(blue->cgColor(), CGColor::sRGB(10.0 / 255, 132.0 / 255, 1, 1)) << dark; });
    }
    EXPECT_TRUE(NSColor::labelColor()->isEqual(*NSColor::labelColor()));
    EXPECT_FALSE(NSColor::labelColor()->isEqual(*NSColor::textColor()));
}

TEST(NSColor, TheSystemCatalogFindsItsColoursByName) {
    struct Case {
        const char* name;
        // Pointer to the static factory, so the lookup by name can be checked to return the very
        // object the factory gives.
        NSColor::Ptr (*factory)();
        CGColor light, dark;
    };
    const Case cases[] = {
        {"selectedControlColor", &NSColor::selectedControlColor, CGColor::sRGB(179.0 / 255, 215.0 / 255, 1, 1),
         CGColor::sRGB(63.0 / 255, 99.0 / 255, 139.0 / 255, 1)},
        {"windowBackgroundColor", &NSColor::windowBackgroundColor, CGColor::sRGB(236.0 / 255, 236.0 / 255, 236.0 / 255, 1),
         CGColor::sRGB(50.0 / 255, 50.0 / 255, 50.0 / 255, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto color = NSColor::colorWithCatalogName("System", c.name);
        ASSERT_NE(color, nullptr);
        EXPECT_EQ(color, c.factory());
        EXPECT_EQ(color->colorNameComponent(), c.name);
        EXPECT_EQ(color->cgColor(), c.light);
        drawIn(NSAppearanceNameDarkAqua, [&] { EXPECT_EQ(color->cgColor(), c.dark); });
    }
    // An unknown colour name and an unknown catalog both give null; a known colour name does not
    // help in the wrong catalog.
    EXPECT_EQ(NSColor::colorWithCatalogName("System", "noSuchColor"), nullptr);
    EXPECT_EQ(NSColor::colorWithCatalogName("Other", "selectedControlColor"), nullptr);
}

TEST(NSColor, FixedNamedColoursArePlainComponentColours) {
    // Started at −1, outside the range of components, so a reader that wrote nothing would be
    // noticed when 0 is expected.
    CGFloat white = -1, alpha = -1;
    NSColor::blackColor()->getWhite(white, alpha);
    EXPECT_EQ(white, 0);
    NSColor::clearColor()->getWhite(white, alpha);
    EXPECT_EQ(alpha, 0);
    NSColor::grayColor()->getWhite(white, alpha);
    EXPECT_EQ(white, 0.5);
    expectRGBA(*NSColor::orangeColor(), {1, 0.5, 0, 1});
    EXPECT_EQ(NSColor::magentaColor()->colorSpace(), NSColorSpace::genericRGBColorSpace());
    EXPECT_EQ(NSColor::whiteColor()->description(), "Generic Gray colorspace 1 1");
    // The description lists the name of the space, then the components, with alpha last.
    EXPECT_EQ(NSColor::colorWithRed(1, 0.5, 0, 0.25)->description(), "sRGB IEC61966-2.1 colorspace 1 0.5 0 0.25");
    EXPECT_TRUE(NSColor::colorWithRed(1, 0, 0, 1)->isEqual(*NSColor::colorWithRed(1, 0, 0, 1)));
    EXPECT_FALSE(NSColor::colorWithRed(1, 0, 0, 1)->isEqual(*NSColor::redColor()));
}

TEST(NSColor, PatternColoursHaveNoComponentForm) {
    auto image = std::make_shared<NSImage>(CGSize{4, 4});
    auto pattern = NSColor::colorWithPatternImage(image);
    EXPECT_EQ(pattern->type(), NSColor::ColorType::pattern);
    EXPECT_EQ(pattern->patternImage(), image);
    EXPECT_EQ(pattern->colorUsingType(NSColor::ColorType::componentBased), nullptr);
    // Asking for the type a colour already has returns the same object.
    EXPECT_EQ(pattern->colorUsingType(NSColor::ColorType::pattern), pattern);
    EXPECT_EQ(pattern->colorUsingColorSpace(NSColorSpace::sRGBColorSpace()), nullptr);
    EXPECT_EQ(pattern->cgColor(), std::nullopt);
    // A pattern colour has no components but still carries an alpha that can be changed.
    EXPECT_EQ(pattern->colorWithAlphaComponent(0.5)->alphaComponent(), 0.5);
    EXPECT_EQ(pattern->description(), "Pattern color");
}
