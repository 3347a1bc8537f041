/*
 * Checks the family names, the descriptors and the fonts the factory picks. Fake sets of installed
 * fonts replace those of the machine, so both the family path and the system fallback can be
 * tested anywhere. One table drives the font cases, and each row sets up its fonts, makes one font
 * and compares its properties.
 */
#include "TestSupport/FakeFontProvider.h"
#include "vynTypography/FontFactory.h"

#include <gtest/gtest.h>

using qo::FontFactory;
using qo::FontFamily;

TEST(FontFamily, RawValuesMatchExactly) {
    EXPECT_EQ(qo::rawValue(FontFamily::menlo), "Menlo");
    EXPECT_EQ(qo::fontFamilyFromRawValue("Open Sans"), FontFamily::openSans);
    EXPECT_EQ(qo::fontFamilyFromRawValue("Menlo"), FontFamily::menlo);
    EXPECT_EQ(qo::fontFamilyFromRawValue("menlo"), std::nullopt);
    EXPECT_EQ(qo::fontFamilyFromRawValue(""), std::nullopt);
}

// Comparing the whole attribute set, and not only the two expected fields, also catches any extra
// attribute.
TEST(FontFactory, DescriptorsCarryOnlyTheFamilyAndTheWeight) {
    auto descriptor = FontFactory::fontDescriptor(FontFamily::menlo, NSFontWeightSemibold);
    EXPECT_EQ(descriptor.fontAttributes(),
              (NSFontDescriptor::Attributes{.family = "Menlo", .traits = NSFontDescriptor::Traits{NSFontWeightSemibold}}));
    EXPECT_EQ(descriptor.fontAttributes().size, std::nullopt);
}

TEST(FontFactory, FontKindsWithAndWithoutTheStandInInstalled) {
    // One row: the fonts installed, the family asked for, the factory function to call, and the
    // weight, kind and family name expected.
    struct Case {
        const char* label;
        std::set<std::string, std::less<>> installed;
        std::optional<FontFamily> family;
        // The factory functions are static and share this signature, so a plain function pointer
        // can hold them.
        NSFont (*make)(std::optional<FontFamily>, CGFloat);
        NSFontWeight weight;
        NSFont::Kind kind;
        const char* drawnWith;
    };
    // Menlo is drawn with DejaVu Sans Mono, so installing that font counts as having Menlo. The
    // "open sans missing" row installs only that font to show that it does not stand in for Open
    // Sans.
    const Case cases[] = {
        {"menlo installed", {"DejaVu Sans Mono"}, FontFamily::menlo, &FontFactory::regular, NSFontWeightRegular,
         NSFont::Kind::family, "DejaVu Sans Mono"},
        {"menlo semibold", {"DejaVu Sans Mono"}, FontFamily::menlo, &FontFactory::semibold, NSFontWeightSemibold,
         NSFont::Kind::family, "DejaVu Sans Mono"},
        {"menlo missing", {}, FontFamily::menlo, &FontFactory::semibold, NSFontWeightSemibold, NSFont::Kind::system,
         "System Sans"},
        {"open sans missing", {"DejaVu Sans Mono"}, FontFamily::openSans, &FontFactory::medium, NSFontWeightMedium,
         NSFont::Kind::system, "System Sans"},
        {"open sans installed", {"Open Sans"}, FontFamily::openSans, &FontFactory::light, NSFontWeightLight,
         NSFont::Kind::family, "Open Sans"},
        {"no family", {"DejaVu Sans Mono"}, std::nullopt, &FontFactory::regular, NSFontWeightRegular,
         NSFont::Kind::system, "System Sans"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so each row has its own set, in place before the font is made.
        testsupport::InstalledFakeFonts fonts(c.installed);
        auto font = c.make(c.family, 10.5);
        EXPECT_EQ(font.kind(), c.kind) << c.label;
        EXPECT_EQ(font.familyName(), c.drawnWith) << c.label;
        // Weight and size are checked for system fonts too: the fallback must keep both, and 10.5
        // would expose rounding.
        EXPECT_EQ(font.weight(), c.weight) << c.label;
        EXPECT_EQ(font.pointSize(), 10.5) << c.label;
    }
}
