/*
 * Turns font descriptors into fonts and checks the drawn family, size, weight and metrics that
 * come out. The set of installed families comes from a fake provider held as a local object, so it
 * has to exist before a font is asked for. Descriptor fonts may fail to resolve and come back as
 * optionals, while system fonts are returned by value.
 */
#include "AppKit/NSFont.h"
#include "TestSupport/FakeFontProvider.h"

#include <gtest/gtest.h>

namespace {

NSFontDescriptor family(std::string name, NSFontWeight weight) {
    return NSFontDescriptor::fontDescriptorWithFontAttributes({.family = std::move(name), .traits = NSFontDescriptor::Traits{weight}});
}

}  // namespace

TEST(NSFont, FamiliesResolveToInstalledStandIns) {
    struct Case {
        std::set<std::string, std::less<>> installed;
        std::string requested;
        std::optional<std::string> drawnWith;
    };
    for (const auto& c : {Case{{"DejaVu Sans Mono"}, "Menlo", "DejaVu Sans Mono"}, Case{{}, "Menlo", std::nullopt},
                          Case{{"Menlo", "DejaVu Sans Mono"}, "Menlo", "Menlo"},
                          Case{{"Open Sans"}, "Open Sans", "Open Sans"}, Case{{"DejaVu Sans Mono"}, "menlo", std::nullopt}}) {
        testsupport::InstalledFakeFonts fonts(c.installed);
        auto font = NSFont::fontWithDescriptor(family(c.requested, NSFontWeightSemibold), 12);
        ASSERT_EQ(font.has_value(), c.drawnWith.has_value()) << c.requested;
        if (!font) continue;
        EXPECT_EQ(font->kind(), NSFont::Kind::family);
        EXPECT_EQ(font->familyName(), *c.drawnWith);
        EXPECT_EQ(font->weight(), NSFontWeightSemibold);
        EXPECT_EQ(font->pointSize(), 12);
        // The descriptor keeps the family that was asked for, not the one drawn with, while the
        // size passed in is written into it.
        EXPECT_EQ(font->fontDescriptor().fontAttributes().family, c.requested);
        EXPECT_EQ(font->fontDescriptor().fontAttributes().size, 12);
    }
}

TEST(NSFont, SizesAndWeightsOfDescriptorFonts) {
    testsupport::InstalledFakeFonts fonts({"Open Sans"});
    auto sized = NSFontDescriptor::fontDescriptorWithFontAttributes({.family = "Open Sans", .size = 20});
    // Size 0 defers to the descriptor, here 20; any other size, such as 9, overrides it. When the
    // descriptor has none either, the result is 12.
    EXPECT_EQ(NSFont::fontWithDescriptor(sized, 0)->pointSize(), 20);
    EXPECT_EQ(NSFont::fontWithDescriptor(sized, 9)->pointSize(), 9);
    EXPECT_EQ(NSFont::fontWithDescriptor(sized, 0)->weight(), NSFontWeightRegular);
    auto unsized = NSFontDescriptor::fontDescriptorWithFontAttributes({.family = "Open Sans"});
    EXPECT_EQ(NSFont::fontWithDescriptor(unsized, 0)->pointSize(), 12);
    EXPECT_EQ(NSFont::fontWithDescriptor(NSFontDescriptor(), 12), std::nullopt);
}

TEST(NSFont, SystemFontsUseTheProvidersFamilyAndMetrics) {
    EXPECT_EQ(NSFont::systemFontSize(), 13);
    // Asked before the fake provider is installed; after that the system family is "System Sans",
    // so the order of these steps matters.
    EXPECT_EQ(NSFont::systemFontOfSize(13).familyName(), "sans-serif");

    testsupport::InstalledFakeFonts fonts({});
    auto font = NSFont::monospacedDigitSystemFontOfSize(10.5, NSFontWeightMedium);
    EXPECT_EQ(font.kind(), NSFont::Kind::monospacedDigitSystem);
    EXPECT_EQ(font.familyName(), "System Sans");
    EXPECT_EQ(font.weight(), NSFontWeightMedium);
    EXPECT_EQ(font.ascender(), 10.5);
    // The fake's metrics follow the size: 10.5 gives an ascender of 10.5 and a descender of
    // -2.625, both exact in binary, so plain equality works.
    EXPECT_EQ(font.descender(), -10.5 / 4);
    EXPECT_EQ(font.leading(), 1);
    EXPECT_EQ(NSFont::systemFontOfSize(11).weight(), NSFontWeightRegular);

    auto larger = font.fontWithSize(20);
    EXPECT_EQ(larger.pointSize(), 20);
    EXPECT_EQ(larger.fontDescriptor().fontAttributes().size, 20);
    EXPECT_EQ(larger.ascender(), 20);
    EXPECT_EQ(larger.fontWithSize(10.5), font);
}
