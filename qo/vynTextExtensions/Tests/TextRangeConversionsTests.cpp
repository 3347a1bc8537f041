/*
 * Checks the offset conversions on one text whose UTF-16 and character counts differ, and then the
 * location comparisons. Table-driven cases pair offsets with expected characters, and each
 * successful conversion is also run backwards. The text has 14 UTF-16 units but 10 characters,
 * because each of two "\r\n" pairs after the first, the first itself and the emoji count as one.
 */
#include "vynTextExtensions/NSTextContentStorage+Offsets.h"
#include "vynTextExtensions/NSTextLocation+Comparison.h"

#include <gtest/gtest.h>

using namespace qo;

namespace {

// Three "\r\n" lines and an emoji of two UTF-16 units: "ab\r\n" 0-3, "c😀d\r\n" 4-9, "e\r\n" 10-12, "f" 13.
std::unique_ptr<NSTextContentStorage> crlfStorage()
{
    auto storage = std::make_unique<NSTextContentStorage>();
    // The \U escape takes exactly eight hex digits, so the "d" after it is a letter of the text
    // and not part of the emoji's code.
    storage->setTextStorage(std::make_shared<NSTextStorage>(NSString(u"ab\r\nc\U0001F600d\r\ne\r\nf")));
    return storage;
}

CNSTextRange range(NSInteger from, NSInteger to) { return CNSTextRange(NSTextRange(NSTextLocation(from), NSTextLocation(to))); }

}  // namespace

TEST(TextRangeConversions, OffsetsCountUTF16UnitsFromTheDocumentStart)
{
    auto storage = crlfStorage();
    EXPECT_EQ(offsetsOf(*storage, range(4, 8)), std::make_pair(NSInteger(4), NSInteger(8)));
    EXPECT_EQ(lengthOf(*storage, range(4, 8)), 4);
    // The end offset is 14, one past the "f" at 13.
    EXPECT_EQ(documentOffsets(*storage), SUTF16Range(0, 14));
}

TEST(TextRangeConversions, CharacterRangesCountTheEmojiAsOneAndEndsInsideItGiveNone)
{
    auto storage = crlfStorage();
    // Offsets are UTF-16 units and the expected pair is in characters; none marks a range that
    // must not convert.
    struct Case {
        NSInteger from, to;
        std::optional<std::pair<NSInteger, NSInteger>> characters;
    };
    // "\r\n" is one character, the emoji another.
    const Case cases[] = {
        {0, 4, {{0, 3}}},
        {4, 8, {{3, 6}}},
        {8, 14, {{6, 10}}},
        {4, 6, std::nullopt},
        {6, 8, std::nullopt},
        {2, 3, std::nullopt},
        {12, 15, std::nullopt},
    };
    // For 4-8, the three characters before offset 4 are "a", "b" and "\r\n", and the range holds
    // "c", the emoji and "d", giving 3 to 6. Offset 6 falls between the emoji's two units and
    // offset 3 between "\r" and "\n", so ranges ending or starting there give none. 12-15 also
    // runs past the end at 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        auto characters = characterRangeOf(*storage, range(c.from, c.to));
        ASSERT_EQ(characters.has_value(), c.characters.has_value());
        // Both sides are none here, so there is no value to compare or convert back.
        if (!characters) continue;
        EXPECT_EQ(std::make_pair(characters->lowerBound, characters->upperBound), *c.characters);
        // And back.
        EXPECT_EQ(textRangeFor(*storage, *characters), range(c.from, c.to).textRange);
    }
}

TEST(TextRangeConversions, TextRangesNeedOffsetsWithinTheDocumentInOrder)
{
    auto storage = crlfStorage();
    EXPECT_EQ(textRangeFromOffset(*storage, 4, 8), range(4, 8).textRange);
    // An empty range at the very end of the document is still valid.
    EXPECT_EQ(textRangeFromOffset(*storage, 14, 14), range(14, 14).textRange);
    EXPECT_EQ(textRangeFromOffset(*storage, 4, 15), std::nullopt);
    EXPECT_EQ(textRangeFromOffset(*storage, -1, 2), std::nullopt);
    // Both offsets lie inside the document; the reversed order alone makes this none.
    EXPECT_EQ(textRangeFromOffset(*storage, 8, 4), std::nullopt);
    // The text has 10 characters, so 11 is out of range even though it would be a valid UTF-16
    // offset.
    EXPECT_EQ(textRangeFor(*storage, SCharacterRange(9, 11)), std::nullopt);
    EXPECT_EQ(textRangeFor(*storage, SCharacterRange(3, 2)), std::nullopt);
}

TEST(TextLocationComparison, OrdersLocations)
{
    NSTextLocation one(1), two(2);
    struct Case {
        NSTextLocation a, b;
        bool before, after, same, afterOrSame;
    };
    // The equal pair tells isAfterOrSame apart from isAfter, which agree on the other two rows.
    const Case cases[] = {
        {one, two, true, false, false, false},
        {two, one, false, true, false, true},
        {two, two, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.offset()) + " vs " + std::to_string(c.b.offset()));
        EXPECT_EQ(isBefore(c.a, c.b), c.before);
        EXPECT_EQ(isAfter(c.a, c.b), c.after);
        EXPECT_EQ(isSame(c.a, c.b), c.same);
        EXPECT_EQ(isAfterOrSame(c.a, c.b), c.afterOrSame);
    }
}
