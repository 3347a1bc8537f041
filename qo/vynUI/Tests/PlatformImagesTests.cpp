/*
 * Checks two enumerations of platform images: their case lists, the lookup from raw value to case,
 * and what is derived from a case. For the Carbon icons that is a four-byte type code and its
 * quoted file type; for the system images it is the image name and an ordering. The case lists
 * also drive the round trip and the search for negative codes, so a case absent from its list
 * escapes those checks.
 */
#include "vynUI/Images/PlatformImages.h"

#include "AppKit/NSImageNames.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

using namespace qo;

TEST(PlatformImages, CasesInDeclarationOrderWithTheirNames)
{
    const auto& icons = CarbonIcon::allCases();
    // Asserted because `front` and `back` below need a list that is not empty.
    ASSERT_EQ(icons.size(), 178u);
    EXPECT_EQ(icons.front().rawValue(), "aFPServer");
    EXPECT_EQ(icons.back().rawValue(), "workgroupFolder");
    const auto& images = SystemImage::allCases();
    ASSERT_EQ(images.size(), 138u);
    EXPECT_EQ(images.front().rawValue(), "actionTemplate");
    EXPECT_EQ(images.back().rawValue(), "touchBarPlayheadTemplate");
    // Every raw value finds its own case again.
    for (CarbonIcon icon : icons) EXPECT_EQ(CarbonIcon::fromRawValue(icon.rawValue()), icon) << icon.rawValue();
    for (SystemImage image : images) EXPECT_EQ(SystemImage::fromRawValue(image.rawValue()), image) << image.rawValue();
}

// Lookup compares the whole string, case included, without trimming; anything else answers none.
// Unusual spellings such as "speakableItemsFo" are therefore part of the contract, and correcting
// one would break the lookup.
TEST(PlatformImages, RawValuesMatchExactly)
{
    struct Case {
        const char* rawValue;
        std::optional<CarbonIcon> icon;
    } cases[] = {
        {"locked", CarbonIcon::locked},
        {"Locked", std::nullopt},
        {"speakableItemsFo", CarbonIcon::speakableItemsFo},
        {"speakableItemsFolder", std::nullopt},
        {"", std::nullopt},
        {"locked ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CarbonIcon::fromRawValue(c.rawValue), c.icon) << c.rawValue;
    EXPECT_EQ(SystemImage::fromRawValue("iChatTheaterTemplate"), SystemImage::iChatTheaterTemplate);
    EXPECT_EQ(SystemImage::fromRawValue("IChatTheaterTemplate"), std::nullopt);
}

// The file type is the code's four bytes, highest first, between single quotes: 0x6C6F636B gives
// 6C 6F 63 6B, "lock". The byte 0xC4 comes out as the two UTF-8 bytes C6 92. Two cases may share
// one code, as `internationResources` and `internationalResources` do, so a code does not identify
// a case.
TEST(PlatformImages, CarbonCodesAndFileTypes)
{
    struct Case {
        CarbonIcon icon;
        std::int32_t code;
        const char* fileType;
    } cases[] = {
        {CarbonIcon::aFPServer, 0x61667073, "'afps'"},
        {CarbonIcon::locked, 0x6C6F636B, "'lock'"},
        {CarbonIcon::clipboard, 0x434C4950, "'CLIP'"},
        {CarbonIcon::speakableItemsFo, 0x73706B69, "'spki'"},
        {CarbonIcon::internationResources, 0x6966696C, "'ifil'"},
        {CarbonIcon::internationalResources, 0x6966696C, "'ifil'"},
        {CarbonIcon::appleExtrasFolder, 0x616578C4, "'aex\xC6\x92'"},
        {CarbonIcon::workgroupFolder, 0x77666C64, "'wfld'"},
        // A first byte of 0xC4 makes the signed code negative; the file type reads the four bytes unsigned.
        {CarbonIcon::helpFolder, std::int32_t(0xC4686C70), "'\xC6\x92hlp'"},
        {CarbonIcon::textEncodingsFolder, std::int32_t(0xC4746578), "'\xC6\x92tex'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.icon.hfsTypeCode(), c.code) << c.icon.rawValue();
        EXPECT_EQ(c.icon.fileType(), c.fileType) << c.icon.rawValue();
    }
    // Collects the names whose code has its top bit set, so a newly added case with a negative
    // code has to be listed here too.
    std::set<std::string_view> negative;
    for (CarbonIcon icon : CarbonIcon::allCases())
        if (icon.hfsTypeCode() < 0) negative.insert(icon.rawValue());
    EXPECT_EQ(negative, (std::set<std::string_view>{"helpFolder", "internetPlugInFolder", "localesFolder",
                                                     "printerDriverFolder", "scriptingAdditionsFolder",
                                                     "sharedLibrariesFolder", "textEncodingsFolder"}));
}

TEST(PlatformImages, SystemImageNamesAndOrderByRawValue)
{
    EXPECT_EQ(SystemImage(SystemImage::actionTemplate).name(), NSImageNameActionTemplate);
    // The name is "NS" followed by the raw value with its first letter in upper case.
    EXPECT_EQ(SystemImage(SystemImage::iChatTheaterTemplate).name(), "NSIChatTheaterTemplate");
    EXPECT_EQ(SystemImage(SystemImage::touchBarPlayheadTemplate).name(), "NSTouchBarPlayheadTemplate");
    // Declared earlier but later by name.
    EXPECT_TRUE(SystemImage(SystemImage::touchBarAddTemplate) < SystemImage(SystemImage::user));
    // The same order from the other side: "user" sorts after "touch", so this must be false.
    EXPECT_FALSE(SystemImage(SystemImage::userGuest) < SystemImage(SystemImage::touchBarAddTemplate));
    std::unordered_set<CarbonIcon> icons(CarbonIcon::allCases().begin(), CarbonIcon::allCases().end());
    // No two cases compare equal, not even those that share a type code.
    EXPECT_EQ(icons.size(), 178u);
}
