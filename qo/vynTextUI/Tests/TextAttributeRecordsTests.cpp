/*
 * Follows the two attribute records from construction to use: TextStringAttribute has a range in a
 * chosen text unit, TextViewAttribute a plain UTF-16 range. The sample text mixes an emoji with
 * CRLFs, so the same position has different numbers in different units. A refused range is
 * recognised by the missing attribute and, in some cases, by an error line in RecordingLogger, so
 * its records are cleared before the calls under test.
 */
#include "vynTextUI/TextStringAttribute.h"
#include "vynTextUI/TextViewAttribute.h"

#include "RecordingLogger.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSLayoutManager.h"

#include <gtest/gtest.h>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

using Attributes = NSAttributedString::Attributes;

NSColor::Ptr red() { return NSColor::colorWithRed(1, 0, 0, 1); }

// Fourteen UTF-16 units, eleven characters: "ab\r\n" 0-3, "c😀d" 4-7, "\r\n" 8-9, "e\r\nf" 10-13.
const NSString text(u"ab\r\nc\U0001F600d\r\ne\r\nf");

std::vector<std::string> errorLines()
{
    std::vector<std::string> lines;
    // Other levels are left out, so that ordinary log lines do not disturb the counts of errors.
    for (const auto& record : RecordingLogger::records())
        if (record.level == LogLevel::error) lines.push_back(record.message);
    return lines;
}

// The UTF-16 ranges of the string that carry the key.
std::vector<NSRange> rangesWith(const NSAttributedString& string, const NSAttributedString::Key& key)
{
    std::vector<NSRange> ranges;
    string.enumerateAttributesInRange({0, string.length()}, [&](const Attributes& attributes, NSRange range, bool&) {
        if (attributes.contains(key)) ranges.push_back(range);
    });
    return ranges;
}

}  // namespace

TEST(TextAttributeRecords, EachConstructorMakesOneEntry)
{
    // Here 1 and 3 are start and end, while the view attributes below take location and length;
    // {1, 2} covers the same two units.
    QORTextRange utf16(QORTextMode::utf16, 1, 3);
    // One object serves both sides of the comparisons, as red() asks for a new colour at each
    // call.
    NSColor::Ptr color = red();
    struct Case {
        const char* label;
        Attributes stringValue, viewValue, expected;
    };
    // An empty tooltip still makes an entry. In the last case the view value is written out by
    // hand, so that row tests the string attribute alone.
    const Case cases[] = {
        {"background", TextStringAttribute::backgroundColor(utf16, color).value,
         TextViewAttribute::backgroundColor({1, 2}, color).value, {{NSBackgroundColorAttributeName, color}}},
        {"underline colour", TextStringAttribute::underlineColor(utf16, color).value,
         TextViewAttribute::underlineColor({1, 2}, color).value, {{NSUnderlineColorAttributeName, color}}},
        {"underline style", TextStringAttribute::underlineStyle(utf16, 17).value,
         TextViewAttribute::underlineStyle({1, 2}, 17).value, {{NSUnderlineStyleAttributeName, NSInteger(17)}}},
        {"tooltip", TextStringAttribute::tooltip(utf16, "Unknown tag").value,
         TextViewAttribute::tooltip({1, 2}, "Unknown tag").value, {{NSToolTipAttributeName, std::string("Unknown tag")}}},
        {"empty tooltip", TextStringAttribute::tooltip(utf16, "").value, TextViewAttribute::tooltip({1, 2}, "").value,
         {{NSToolTipAttributeName, std::string("")}}},
        {"any key", TextStringAttribute::attribute(utf16, "qor-XMLIKN", 3).value, {{"qor-XMLIKN", 3}},
         {{"qor-XMLIKN", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.stringValue, c.expected);
        EXPECT_EQ(c.viewValue, c.expected);
    }
    EXPECT_EQ(TextStringAttribute::backgroundColor(utf16, color).range, utf16);
    EXPECT_EQ(TextViewAttribute::backgroundColor({1, 2}, color).range, NSMakeRange(1, 2));
}

TEST(TextAttributeRecords, AViewAttributeMayEndAtTheStringsEndButNotPastIt)
{
    NSMutableAttributedString string(text);
    RecordingLogger::clear();
    // 10 + 4 is 14, exactly the length, and is accepted.
    TextViewAttribute::underlineStyle({10, 4}, 1).applyTo(string);
    EXPECT_EQ(rangesWith(string, NSUnderlineStyleAttributeName), std::vector<NSRange>{NSMakeRange(10, 4)});
    EXPECT_TRUE(errorLines().empty());

    // 10 + 5 is 15, one past the end. The whole range is refused, not cut down to the part that
    // fits.
    TextViewAttribute::backgroundColor({10, 5}, red()).applyTo(string);
    EXPECT_TRUE(rangesWith(string, NSBackgroundColorAttributeName).empty());
    auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Attribute range {10, 5} beyond string length 14. See: ")) << errors[0];
}

TEST(TextAttributeRecords, AStringAttributeAppliesWhereItsRangeLiesOnTheText)
{
    struct Case {
        const char* label;
        QORTextRange range;
        std::vector<NSRange> applied;
        // Null means that no error line may appear, whether or not the range was applied.
        const char* reported;
    };
    // Characters 3 to 7 are "c", the emoji, "d" and a CRLF counted as one, which is units 4 to 9
    // or {4, 6}. Scalar 5 is the emoji, two units long. Ranges in other units that do not fit the
    // text are dropped silently, such as UTF-8 offset 6 inside the emoji's bytes 5 to 8. UTF-16
    // ranges are reported as location and length: 12 to 17 becomes {12, 5}, and -1 to 2 becomes
    // {-1, 3}.
    const Case cases[] = {
        {"UTF-16 units", QORTextRange(QORTextMode::utf16, 4, 8), {{4, 4}}, nullptr},
        {"UTF-16 up to the end", QORTextRange(QORTextMode::utf16, 10, 14), {{10, 4}}, nullptr},
        {"characters across the emoji and a CRLF", QORTextRange(QORTextMode::characters, 3, 7), {{4, 6}}, nullptr},
        {"unicode scalars", QORTextRange(QORTextMode::unicodeScalars, 5, 6), {{5, 2}}, nullptr},
        {"characters past the end", QORTextRange(QORTextMode::characters, 9, 12), {}, nullptr},
        {"UTF-8 inside the emoji", QORTextRange(QORTextMode::utf8, 6, 9), {}, nullptr},
        {"UTF-16 past the end", QORTextRange(QORTextMode::utf16, 12, 17), {},
         "Attribute range {12, 5} beyond string length 14. See: "},
        {"UTF-16 before the start", QORTextRange(QORTextMode::utf16, -1, 2), {},
         "Attribute range {-1, 3} beyond string length 14. See: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh string and an empty log keep one case from showing up in the next.
        NSMutableAttributedString string(text);
        RecordingLogger::clear();
        TextStringAttribute::underlineColor(c.range, red()).applyTo(string);
        EXPECT_EQ(rangesWith(string, NSUnderlineColorAttributeName), c.applied);
        auto errors = errorLines();
        ASSERT_EQ(errors.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_TRUE(errors[0].starts_with(c.reported)) << errors[0];
        }
    }
}

TEST(TextAttributeRecords, AStringAttributeAppliesAsTemporaryAttributesOverTheLayoutManagersStorage)
{
    auto layoutManager = std::make_shared<NSLayoutManager>();
    TextStringAttribute mark = TextStringAttribute::attribute(QORTextRange(QORTextMode::characters, 3, 6), "qor-XMLIKN", 2);
    mark.applyTemporaryTo(*layoutManager);  // no storage: nothing
    EXPECT_TRUE(layoutManager->temporaryAttributesAtCharacterIndex(0).empty());

    NSTextStorage storage(text);
    storage.addLayoutManager(layoutManager);
    RecordingLogger::clear();
    mark.applyTemporaryTo(*layoutManager);
    // Units 13 to 15 give {13, 2}, which ends one past the length of 14 and must be refused with
    // an error.
    TextStringAttribute::attribute(QORTextRange(QORTextMode::utf16, 13, 15), "qor-XMLIKH", 1).applyTemporaryTo(*layoutManager);
    NSRange effective;
    // Characters 3 to 6 are units 4 to 7. Index 5 is the emoji's first unit, and the effective
    // range must span the whole mark, {4, 4}.
    EXPECT_EQ(layoutManager->temporaryAttributesAtCharacterIndex(5, &effective), (Attributes{{"qor-XMLIKN", 2}}));
    EXPECT_EQ(effective, NSMakeRange(4, 4));
    EXPECT_TRUE(layoutManager->temporaryAttributesAtCharacterIndex(13).empty());
    // Temporary attributes belong to the layout manager, so the storage must not carry the key.
    EXPECT_TRUE(rangesWith(storage, "qor-XMLIKN").empty());
    auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Attribute range {13, 2} beyond string length 14. See: ")) << errors[0];
}
