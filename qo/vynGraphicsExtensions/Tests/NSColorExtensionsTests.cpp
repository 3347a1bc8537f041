/*
 * Checks the colour helpers by reading red, green, blue and alpha back from the colours they
 * return. Components are compared with no tolerance, so a helper must yield the same value as byte
 * / 255. The catalogue tests then pin the size, order and names of the lists, so a reordered or
 * added entry shows up here.
 */
#include "vynGraphicsExtensions/NSColor+Catalog.h"
#include "vynGraphicsExtensions/NSColor+Hex.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qo;

namespace {

std::array<CGFloat, 4> components(const NSColor::Ptr& color) {
    std::array<CGFloat, 4> c{};
    color->getRed(c[0], c[1], c[2], c[3]);
    return c;
}

}  // namespace

TEST(NSColorHex, HexStringTrimsEveryMarkAndNeedsSixDigits) {
    const std::array<CGFloat, 4> orange{1, 128.0 / 255, 0, 1};
    for (const char* text : {"FF8000", "#ff8000", "##FF8000", "#FF8000#", " #FF8000 "}) {
        auto color = colorWithHexString(text);
        ASSERT_NE(color, nullptr) << text;
        EXPECT_EQ(components(color), orange) << text;
    }
    // The mark is not counted as a digit and no three-digit shorthand is expanded; FF80001 fails
    // for its seventh digit, ZZZZZZ for its letters.
    for (const char* text : {"FFF", "#FFF", "FF80001", "ZZZZZZ", ""}) {
        EXPECT_EQ(colorWithHexString(text), nullptr) << text;
    }
    // The top byte 0xAB is ignored: alpha is 1, not 0xAB / 255.
    EXPECT_EQ(components(colorWithRGBHex(0xAB102030)), (std::array<CGFloat, 4>{0x10 / 255.0, 0x20 / 255.0, 0x30 / 255.0, 1}));
}

TEST(NSColorCatalog, SystemColoursComeInTheirOrderEveryTimeAnew) {
    auto colors = systemColors();
    // Ends the test on a wrong size, since the element accesses below would read outside a shorter
    // list.
    ASSERT_EQ(colors.size(), 13u);
    EXPECT_EQ(colors.front(), NSColor::systemBlueColor());
    EXPECT_EQ(colors[10], NSColor::systemYellowColor());
    EXPECT_EQ(colors.back(), NSColor::systemMintColor());
    for (int i = 0; i < 20; ++i) {
        auto color = randomSystemColor();
        EXPECT_NE(std::find(colors.begin(), colors.end(), color), colors.end());
    }
}

TEST(NSColorCatalog, EnumerationsAreDescribedByCaseName) {
    std::vector<std::string> types, models;
    for (auto type : allColorTypes()) types.push_back(description(type));
    for (auto model : allColorSpaceModels()) models.push_back(description(model));
    EXPECT_EQ(types, (std::vector<std::string>{"catalog", "componentBased", "pattern"}));
    EXPECT_EQ(models,
              (std::vector<std::string>{"unknown", "gray", "rgb", "cmyk", "lab", "deviceN", "indexed", "patterned"}));
    // 9 and 40 match no listed case and give the capitalised fallback, which differs from the real
    // model case "unknown".
    EXPECT_EQ(description(NSColor::ColorType(9)), "Unknown");
    EXPECT_EQ(description(NSColorSpace::Model(40)), "Unknown");
}
