/*
 * Checks text offsets and ranges counted in UTF-8 bytes, UTF-16 units, characters or Unicode
 * scalars. The samples are chosen so that these counts differ, which makes a mix-up of modes show
 * as a wrong number. The tests go from single offsets to ranges, then to a string that carries a
 * range through edits, and end with the two plain range structs. A bound that is no boundary in
 * the target mode is expected to give none, and an invalid offset or order to stop the process.
 */
#include "vynFoundationTypes/QORStringRange.h"
#include "vynFoundationTypes/SCharacterRange.h"
#include "vynFoundationTypes/SUTF16Range.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using Offset = std::optional<NSInteger>;
const Offset none = std::nullopt;

const std::string eAcute = "\xC3\xA9";                 // U+00E9, two UTF-8 bytes
const std::string eCombining = "e\xCC\x81";            // e + U+0301
const std::string thumbsUp = "\xF0\x9F\x91\x8D";       // U+1F44D, a surrogate pair
// One character made of three scalars: 4 + 3 + 4 = 11 bytes and 2 + 1 + 2 = 5 UTF-16 units.
const std::string technologist = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB";  // woman ZWJ laptop

// One place in a text, by its offset in each mode; none where the place is not a boundary of that mode.
struct Place {
    // Each row of four numbers in the tables below follows this order.
    Offset utf8, utf16, characters, unicodeScalars;
    Offset in(QORTextMode mode) const {
        switch (mode) {
        case QORTextMode::utf8: return utf8;
        case QORTextMode::utf16: return utf16;
        case QORTextMode::characters: return characters;
        case QORTextMode::unicodeScalars: return unicodeScalars;
        }
        return none;
    }
};

struct ConversionCase {
    std::string name;
    std::string text;
    std::vector<Place> places;
};

TEST(QORTextIndexTests, ConvertsEveryPlaceBetweenModesAndNeverRounds) {
    // In the emoji case, bytes 2 to 4 lie inside the four-byte sequence and have no counterpart,
    // and neither has UTF-16 offset 2, between the surrogates. In "combining" and "crlf", offset 2
    // is a boundary in three modes but splits a character, so only the character offset is none.
    const std::vector<ConversionCase> cases = {
        {"precomposed", "a" + eAcute, {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, none, none, none}, {3, 2, 2, 2}}},
        {"emoji",
         "a" + thumbsUp,
         {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, none, none, none}, {3, none, none, none}, {4, none, none, none},
          {none, 2, none, none}, {5, 3, 2, 2}}},
        {"combining", "a" + eCombining, {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, none, 2}, {3, none, none, none}, {4, 3, 2, 3}}},
        {"crlf", "a\r\n", {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, none, 2}, {3, 3, 2, 3}}},
    };
    for (const ConversionCase& c : cases) {
        const NSString text(c.text);
        for (const Place& place : c.places) {
            for (QORTextMode from : QORTextMode::allCases()) {
                const Offset offset = place.in(from);
                // A place without an offset in the source mode cannot be a starting point; it is
                // still tested as a target from the modes that have one.
                if (!offset) continue;
                for (QORTextMode to : QORTextMode::allCases())
                    EXPECT_EQ(QORTextIndex::convert(*offset, from, to, text), place.in(to))
                        << c.name << ": " << from.name() << " " << *offset << " -> " << to.name();
            }
        }
    }
}

// When both modes agree the offset comes back untouched, so even -5 and 99 pass for a text of
// three bytes. A caller cannot use such a conversion as a bounds check.
TEST(QORTextIndexTests, SameModeConversionIsUnchecked) {
    const NSString text("a" + eAcute);
    for (QORTextMode mode : QORTextMode::allCases()) {
        EXPECT_EQ(QORTextIndex::convert(-5, mode, mode, text), -5);
        EXPECT_EQ(QORTextIndex::convert(99, mode, mode, text), 99);
    }
}

TEST(QORTextIndexTests, OffsetOutsideTheStringStopsTheProcess) {
    const NSString text("a" + eAcute);
    // The text is three bytes long, so 3 would be its end and 4 is the first offset outside.
    // EXPECT_DEATH runs the call in a child process and matches the error output.
    EXPECT_DEATH(QORTextIndex::convert(4, QORTextMode::utf8, QORTextMode::utf16, text), "out of bounds");
    EXPECT_DEATH(QORTextIndex::convert(-1, QORTextMode::characters, QORTextMode::utf8, text), "out of bounds");
}

TEST(QORTextIndexTests, StringIndexAlignsToTheTargetMode) {
    const NSString text("a" + thumbsUp);
    const QORTextIndex insidePair(QORTextMode::utf16, 2);
    // Without a target mode the position is not aligned, so it equals the one aligned to UTF-16,
    // where 2 is a valid offset.
    EXPECT_EQ(insidePair.stringIndex(text, QORTextMode::utf16), insidePair.stringIndex(text));
    // Offset 2 lies between the two surrogates and is no scalar boundary.
    EXPECT_FALSE(insidePair.stringIndex(text, QORTextMode::unicodeScalars));
    EXPECT_EQ(QORTextIndex(QORTextMode::utf8, 5).stringIndex(text, QORTextMode::characters), text.endIndex());
}

TEST(QORTextModeTests, RawValuesNamesAndLengths) {
    const NSString text("a" + eCombining + thumbsUp);
    // Each sum lists "a", the accented "e" and the emoji in turn. The position in this list is
    // also the raw value expected for the mode.
    const std::vector<std::pair<std::string, NSInteger>> expected = {
        {"utf8", 1 + 3 + 4}, {"utf16", 1 + 2 + 2}, {"characters", 3}, {"unicodeScalars", 1 + 2 + 1}};
    for (int raw = 0; raw < 4; ++raw) {
        const auto mode = QORTextMode::fromRawValue(raw);
        ASSERT_TRUE(mode);
        EXPECT_EQ(mode->rawValue(), raw);
        // Raw values double as indexes into allCases(), so reordering the modes breaks this.
        EXPECT_EQ(QORTextMode::allCases()[std::size_t(raw)], *mode);
        EXPECT_EQ(mode->name(), expected[std::size_t(raw)].first);
        EXPECT_EQ(mode->length(text), expected[std::size_t(raw)].second);
    }
    EXPECT_FALSE(QORTextMode::fromRawValue(-1));
    EXPECT_FALSE(QORTextMode::fromRawValue(4));
}

TEST(QORTextRangeTests, ConstructionAndSummary) {
    // With no bounds given the range is (0, 0); a single number, as in the next line, is the upper
    // bound.
    EXPECT_EQ(QORTextRange(QORTextMode::utf16), QORTextRange(QORTextMode::utf16, 0, 0));
    EXPECT_EQ(QORTextRange(QORTextMode::utf8, 4), QORTextRange(QORTextMode::utf8, 0, 4));
    EXPECT_EQ(QORTextRange::fromLocation(QORTextMode::utf16, 3, 4), QORTextRange(QORTextMode::utf16, 3, 7));
    EXPECT_EQ(QORTextRange(QORTextMode::utf16, 3, 7).summary(), "utf16:{3,7}");
    EXPECT_EQ(QORTextRange(QORTextMode::unicodeScalars, 0, 12).summary(), "unicodeScalars:{0,12}");
    EXPECT_EQ(QORTextRange(QORTextMode::utf8, 2, 9).withUpperBound(4), QORTextRange(QORTextMode::utf8, 2, 4));
    // Equal numbers in different modes are different ranges.
    EXPECT_FALSE(QORTextRange(QORTextMode::utf8, 1, 2) == QORTextRange(QORTextMode::utf16, 1, 2));
    EXPECT_DEATH(QORTextRange::fromLocation(QORTextMode::utf16, INT64_MAX, 1), "overflow");

    const NSString text("a" + thumbsUp + "b");
    // The positions enclose the emoji, which is units 1 to 3 but bytes 1 to 5.
    const NSString::IndexRange positions{text.index(NSString::View::utf16, 1), text.index(NSString::View::utf16, 3)};
    EXPECT_EQ(QORTextRange(QORTextMode::utf8, positions, text), QORTextRange(QORTextMode::utf8, 1, 5));
}

TEST(QORTextRangeTests, NSRangeSubstringAndConversion) {
    const NSString text("a" + eAcute + thumbsUp + eCombining);  // utf16: a(0) é(1) pair(2,3) e(4) accent(5)
    // utf16 ranges pass unchecked, even outside the string.
    EXPECT_EQ(QORTextRange(QORTextMode::utf16, 50, 60).nsRange(text), NSRange(50, 10));
    // Byte 7 comes after 1 + 2 + 4 bytes, which is unit 4, hence location 1 and length 3.
    EXPECT_EQ(QORTextRange(QORTextMode::utf8, 1, 7).nsRange(text), NSRange(1, 3));
    EXPECT_FALSE(QORTextRange(QORTextMode::utf8, 2, 7).nsRange(text));  // inside é

    // Characters 1 and 2 are the accented letter and the emoji.
    EXPECT_EQ(QORTextRange(QORTextMode::characters, 1, 3).substring(text), NSString(eAcute + thumbsUp));
    EXPECT_EQ(QORTextRange(QORTextMode::unicodeScalars, 3, 5).substring(text), NSString(eCombining));
    EXPECT_FALSE(QORTextRange(QORTextMode::unicodeScalars, 3, 4).substring(text));  // splits e from its accent
    EXPECT_FALSE(QORTextRange(QORTextMode::utf16, 0, 3).substring(text));           // splits the pair

    EXPECT_EQ(QORTextRange(QORTextMode::characters, 1, 4).converted(QORTextMode::utf8, text),
              QORTextRange(QORTextMode::utf8, 1, 10));
    // Scalar 4 lies between the last "e" and its accent, so there is no character offset for it.
    EXPECT_FALSE(QORTextRange(QORTextMode::unicodeScalars, 0, 4).converted(QORTextMode::characters, text));
    // The upper bound 99 is far past the six units of the text, yet the range comes back unchanged
    // because the mode stays the same.
    const QORTextRange sameMode(QORTextMode::utf16, 7, 99);
    EXPECT_EQ(sameMode.converted(QORTextMode::utf16, text), sameMode);
}

// The replace rows over "0123456789" with the range (3, 6) and a three-unit replacement.
struct ReplaceCase {
    // The range (lower, upper) is held while the span (from, to) is replaced; flagOff and flagOn
    // are the bounds expected for each value of the flag passed to the constructor.
    std::string row;
    NSInteger lower, upper, from, to;
    std::pair<NSInteger, NSInteger> flagOff, flagOn;
};

TEST(QORStringRangeTests, ReplaceFollowsTheFirstMatchingRow) {
    // The replacement is three units long, so a span before the range shifts it by 3 minus the
    // span's length: 1 to 3 moves (3, 6) to (4, 7). A span that overlaps one end leaves what
    // remains of the range: 4 to 8 cuts it to (3, 4). The flag matters only when the span is
    // exactly the range. In the last row an insert at the start would give (6, 6), but (3, 3) is
    // expected, as for an insert at the end.
    const std::vector<ReplaceCase> cases = {
        {"span after the range", 3, 6, 6, 8, {3, 6}, {3, 6}},
        {"insert at the end", 3, 6, 6, 6, {3, 6}, {3, 6}},
        {"span before the range", 3, 6, 1, 3, {4, 7}, {4, 7}},
        {"insert at the start", 3, 6, 3, 3, {6, 9}, {6, 9}},
        {"exactly the range", 3, 6, 3, 6, {3, 6}, {0, 0}},
        {"covers with spare on both sides", 3, 6, 2, 7, {0, 0}, {0, 0}},
        {"inside the range", 3, 6, 4, 5, {3, 8}, {3, 8}},
        {"starts inside, passes the end", 3, 6, 4, 8, {3, 4}, {3, 4}},
        {"starts inside, ends at the end", 3, 6, 4, 6, {3, 4}, {3, 4}},
        {"starts at the start, passes the end", 3, 6, 3, 8, {3, 3}, {3, 3}},
        {"covers the start, ends inside", 3, 6, 2, 5, {5, 6}, {5, 6}},
        {"starts before, ends at the end", 3, 6, 1, 6, {4, 4}, {4, 4}},
        {"starts at the start, ends inside", 3, 6, 3, 4, {6, 8}, {6, 8}},
        {"insert into an empty range", 3, 3, 3, 3, {3, 3}, {3, 3}},
    };
    for (const ReplaceCase& c : cases) {
        for (bool flag : {false, true}) {
            QORStringRange value("0123456789", QORTextRange(QORTextMode::utf16, c.lower, c.upper), flag);
            value.replace(c.from, c.to, "xyz");
            const auto expected = flag ? c.flagOn : c.flagOff;
            EXPECT_EQ(value.range(), QORTextRange(QORTextMode::utf16, expected.first, expected.second))
                << c.row << (flag ? " (erasing)" : "");
            std::string text = "0123456789";
            // The expected string is worked out separately with std::string; its byte offsets fit
            // because the text is ASCII.
            text.replace(std::size_t(c.from), std::size_t(c.to - c.from), "xyz");
            EXPECT_EQ(value.string(), NSString(text)) << c.row;
        }
    }
}

TEST(QORStringRangeTests, EditsOffCharacterBoundariesChangeNothing) {
    const NSString text("a" + eCombining + "b");
    QORStringRange scalars(text, QORTextRange(QORTextMode::unicodeScalars, 0, 4), false);
    scalars.replace(2, 3, "x");  // between e and its accent
    EXPECT_EQ(scalars.string(), text);
    EXPECT_EQ(scalars.range(), QORTextRange(QORTextMode::unicodeScalars, 0, 4));

    QORStringRange utf16("x" + thumbsUp, QORTextMode::utf16, false);
    // The unit does occur in the text, but replacing it would split the emoji, so the string must
    // stay whole.
    utf16.replaceFirst(NSString(std::u16string(u"\xDC4D")), "y");  // the low surrogate alone
    EXPECT_EQ(utf16.string(), NSString("x" + thumbsUp));
    // Reversed bounds stop the process, unlike a bound inside a character, which is ignored.
    EXPECT_DEATH(scalars.replace(3, 2, "x"), "from <= to");
}

TEST(QORStringRangeTests, ShiftByPrefixCountsThePrefixInTheRangeMode) {
    struct Case {
        std::string prefix;
        QORTextMode mode;
        NSInteger shift;
    };
    // The shift is the length of the prefix in the range's own mode, so one emoji moves the bounds
    // by 2, 4, 1 or 1.
    const std::vector<Case> cases = {
        {thumbsUp, QORTextMode::utf16, 2},        {thumbsUp, QORTextMode::utf8, 4},
        {thumbsUp, QORTextMode::characters, 1},   {thumbsUp, QORTextMode::unicodeScalars, 1},
        {technologist, QORTextMode::utf16, 5},    {technologist, QORTextMode::utf8, 11},
        {technologist, QORTextMode::characters, 1}, {technologist, QORTextMode::unicodeScalars, 3},
    };
    for (const Case& c : cases) {
        QORStringRange value("let x = 1", QORTextRange(c.mode, 4, 5), false);
        value.shiftByPrefix(c.prefix, c.prefix + "let x = 1");
        EXPECT_EQ(value.range(), QORTextRange(c.mode, 4 + c.shift, 5 + c.shift)) << c.mode.name();
        // The range must still select the "x" it covered before the prefix was added.
        EXPECT_EQ(value.range().substring(value.string()), NSString("x")) << c.mode.name();
    }
}

TEST(QORStringRangeTests, BoundEditsClampToTheString) {
    QORStringRange value("abcdef", QORTextRange(QORTextMode::utf8, 1, 3), false);
    EXPECT_EQ(value.prepending(""), value);
    // Two units in front move both bounds by 2; text added at the end leaves them alone.
    EXPECT_EQ(value.prepending("xy").range(), QORTextRange(QORTextMode::utf8, 3, 5));
    EXPECT_EQ(value.appending("gh").range(), value.range());
    EXPECT_EQ(value.appending("gh").string(), NSString("abcdefgh"));

    QORStringRange length = value;
    // A negative length counts as 0, and one past the end stops at the string's length, 6.
    length.setLength(-2);
    EXPECT_EQ(length.range(), QORTextRange(QORTextMode::utf8, 1, 1));
    length.setLength(100);
    EXPECT_EQ(length.range(), QORTextRange(QORTextMode::utf8, 1, 6));

    EXPECT_EQ(value.movingLowerBound(-5).range(), QORTextRange(QORTextMode::utf8, 0, 3));
    // 1 + 5 would pass the upper bound, so the lower bound stops at 3. In the same way the upper
    // bound never drops below the lower one.
    EXPECT_EQ(value.movingLowerBound(5).range(), QORTextRange(QORTextMode::utf8, 3, 3));
    EXPECT_EQ(value.movingUpperBound(10).range(), QORTextRange(QORTextMode::utf8, 1, 6));
    EXPECT_EQ(value.movingUpperBound(-10).range(), QORTextRange(QORTextMode::utf8, 1, 1));

    const QORStringRange twelve("0123456789ab", QORTextRange(QORTextMode::utf16, 8, 10), false);
    // Each bound is clamped by itself: 13 and 15 both become 12, so the range collapses and does
    // not keep its length.
    EXPECT_EQ(twelve.moved(5).range(), QORTextRange(QORTextMode::utf16, 12, 12));
    EXPECT_EQ(twelve.moved(-5).range(), QORTextRange(QORTextMode::utf16, 3, 5));
    const QORStringRange early("0123456789ab", QORTextRange(QORTextMode::utf16, 2, 4), false);
    EXPECT_EQ(early.moved(-5).range(), QORTextRange(QORTextMode::utf16, 0, 0));
    EXPECT_EQ(early.moved(0), early);

    QORStringRange reset = early;
    reset.resetToWholeString();
    EXPECT_EQ(reset.range(), QORTextRange(QORTextMode::utf16, 0, 12));
}

TEST(QORStringRangeTests, ReplaceFirstConvertsTheFoundSpanToTheRangeMode) {
    const QORStringRange value(thumbsUp + "a b", QORTextRange(QORTextMode::characters, 3, 4), false);
    const QORStringRange replaced = value.replacingFirst("a", "xy");
    EXPECT_EQ(replaced.string(), NSString(thumbsUp + "xy b"));
    // "a" sits at character 1, before the range, and grows by one character, so (3, 4) becomes (4,
    // 5).
    EXPECT_EQ(replaced.range(), QORTextRange(QORTextMode::characters, 4, 5));
    EXPECT_EQ(value.replacingFirst("zzz", "q"), value);
    // The emoji takes two units, so "b" comes after 2 + 2 + 1 = 5 units.
    EXPECT_EQ(*replaced.nsRange(), NSRange(5, 1));
}

TEST(QORStringRangeTests, EqualityComparesStringsByCanonicalEquivalence) {
    // Both strings are one character long though their bytes differ (2 and 3), so counting in
    // characters keeps the ranges equal and leaves the string comparison to decide.
    const QORStringRange precomposed(eAcute, QORTextMode::characters, false);
    EXPECT_EQ(precomposed, QORStringRange(eCombining, QORTextMode::characters, false));
    // The flag takes part in equality too.
    EXPECT_FALSE(precomposed == QORStringRange(eAcute, QORTextMode::characters, true));

    const NSString text("ab" + thumbsUp);
    const QORStringRange fromPositions(text, QORTextMode::utf8,
                                       {text.index(NSString::View::characters, 1), text.endIndex()}, false);
    // Character 1 starts at byte 1, and the end is 1 + 1 + 4 = 6.
    EXPECT_EQ(fromPositions.range(), QORTextRange(QORTextMode::utf8, 1, 6));
}

TEST(CharacterAndUTF16RangeTests, ConvertBetweenCharactersAndUnits) {
    const NSString text("a" + thumbsUp + eCombining + "z");
    const SCharacterRange characters = SCharacterRange::fromLocation(1, 2);
    EXPECT_EQ(characters.length(), 2);
    EXPECT_EQ(characters.substring(text), NSString(thumbsUp + eCombining));
    // The emoji and the accented "e" take two units each, so the upper bound is 1 + 2 + 2 = 5.
    EXPECT_EQ(characters.utf16Range(text), SUTF16Range(1, 5));

    EXPECT_EQ(SUTF16Range::fromLocation(1, 4).string(text), NSString(thumbsUp + eCombining));
    EXPECT_TRUE(SUTF16Range::fromLocation(3).isEmpty());
    const auto back = SUTF16Range(1, 5).characterRange(text);
    ASSERT_TRUE(back);
    // Compared as pairs because SCharacterRange defines no equality operator.
    EXPECT_EQ(std::make_pair(back->lowerBound, back->upperBound), std::make_pair(NSInteger(1), NSInteger(3)));
    EXPECT_FALSE(SUTF16Range(2, 5).characterRange(text));  // inside the pair
    EXPECT_FALSE(SUTF16Range(1, 4).characterRange(text));  // before the accent
    // Building a reversed range is allowed; the process stops only when it is applied to a string.
    EXPECT_DEATH(SCharacterRange(3, 2).range(text), "lowerBound");
}

}  // namespace
}  // namespace qo
