/*
 * Checks NSString across its four views (UTF-16, UTF-8, scalars and characters) and the operations
 * built on them. An Index pairs a UTF-16 offset with a byte offset inside a scalar's UTF-8 form,
 * and conversions between views are compared with hand counts, a plain walk and ICU. The remaining
 * tests cover searching, replacing, splitting, case mapping, normalization and lines. Two notions
 * of equality run through them: equal code units, and canonical equivalence, where a composed and
 * a decomposed accent count as the same.
 */
#include "Foundation/CharacterSet.h"
#include "Foundation/NSString.h"

#include <gtest/gtest.h>

#include <random>
#include <unicode/ubrk.h>

namespace {

using View = NSString::View;
using Options = NSString::CompareOptions;

// This and the next constant are canonically equivalent but differ in length: one UTF-16 unit
// here, two in the decomposed form. Many cases below depend on that difference.
const char* const eAcute = "\xC3\xA9";           // U+00E9
const char* const eCombining = "e\xCC\x81";      // e U+0301
const char* const thumbsUp = "\xF0\x9F\x91\x8D";  // U+1F44D

TEST(NSStringTests, DecodingRepairsOrRejectsIllFormedUTF8) {
    struct Case {
        std::string bytes;
        std::u16string repaired;
    };
    // Literals are split after some hex escapes because a following letter such as b would
    // otherwise be read as another hex digit.
    const Case cases[] = {
        {"ab", u"ab"},
        {"a\x80" "b", u"a\uFFFD" "b"},
        {"\xE2\x82", u"\uFFFD"},            // truncated three-byte sequence: one replacement
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xC0\xAF", u"\uFFFD\uFFFD"},      // overlong
        {thumbsUp, u"\U0001F44D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NSString(c.bytes).utf16(), c.repaired) << c.bytes;
        // Strict decoding must fail exactly where the lenient constructor had to insert U+FFFD.
        // This works as a test because none of the inputs contains a real U+FFFD.
        EXPECT_EQ(NSString::decodingUTF8(c.bytes).has_value(), c.repaired.find(u'\uFFFD') == std::u16string::npos) << c.bytes;
    }
    // A lone surrogate has no UTF-8 form, so it is written as the three bytes of U+FFFD.
    EXPECT_EQ(NSString(std::u16string(u"x\xD800y")).utf8(), "x\xEF\xBF\xBDy");
}

TEST(NSStringTests, ViewsCountTheirOwnElements) {
    // The sums below follow this order: a, composed accent, decomposed accent, emoji, CR LF. The
    // last three each count as one character although they span two UTF-16 units, which gives 5.
    const NSString text(std::string("a") + eAcute + eCombining + thumbsUp + "\r\n");
    EXPECT_EQ(text.count(View::utf16), 1 + 1 + 2 + 2 + 2);
    EXPECT_EQ(text.count(View::utf8), 1 + 2 + 3 + 4 + 2);
    EXPECT_EQ(text.count(View::unicodeScalars), 1 + 1 + 2 + 1 + 2);
    EXPECT_EQ(text.count(View::characters), 5);
}

// Compares the index against a plain walk over a long text mixing every kind of element, so that
// every block boundary of the index is crossed.
TEST(NSStringTests, IndexAgreesWithAPlainWalkOverALongMixedText) {
    const std::vector<std::string> pieces = {"a", "<", eAcute, eCombining, thumbsUp, "\r\n", "\r", "\xE2\x82\xAC",
                                             "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA" /* flag */};
    // The fixed seed yields the same text on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::string utf8;
    std::vector<std::string> characters;
    for (int i = 0; i < 3000; ++i) {
        const std::string& piece = pieces[random() % pieces.size()];
        // Keep CR and LF apart unless they were meant as a pair.
        if (piece == "\r" && random() % 2) continue;
        utf8 += piece;
    }
    const NSString text(utf8);
    ASSERT_EQ(text.utf8(), utf8);

    // Walk the scalars by hand.
    NSInteger u16 = 0, u8 = 0, scalars = 0;
    // At the top of each round u16, u8 and scalars describe the same position, the start of c.
    // They are advanced together at the end, so each check can convert from one view to another.
    for (char32_t c : text.unicodeScalars()) {
        const NSString::Index position{u16, 0};
        EXPECT_EQ(text.distance(View::utf8, position), u8);
        EXPECT_EQ(text.distance(View::unicodeScalars, position), scalars);
        EXPECT_EQ(text.index(View::unicodeScalars, scalars), position);
        EXPECT_EQ(text.index(View::utf8, u8), position);
        const int width8 = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // A byte offset inside a scalar maps to the scalar's UTF-16 start plus the remainder. For
        // an emoji at byte 10 and unit 6, byte 12 becomes {6, 2}, which is not a boundary in the
        // UTF-16 view.
        for (int tail = 1; tail < width8; ++tail) {
            EXPECT_EQ(text.index(View::utf8, u8 + tail), (NSString::Index{u16, tail}));
            EXPECT_FALSE(text.isBoundary({u16, tail}, View::utf16));
        }
        // Such a scalar takes two units, and the position between its surrogates is no scalar
        // boundary.
        if (c >= 0x10000) {
            EXPECT_FALSE(text.isBoundary({u16 + 1, 0}, View::unicodeScalars));
        }
        u16 += c < 0x10000 ? 1 : 2;
        u8 += width8;
        ++scalars;
    }
    EXPECT_EQ(text.count(View::utf8), u8);
    EXPECT_EQ(text.count(View::unicodeScalars), scalars);
    // The position one past the last byte is valid and equals endIndex.
    EXPECT_EQ(text.index(View::utf8, u8), text.endIndex());

    // Every character boundary maps back to its count.
    for (NSInteger k = 0; k <= text.count(View::characters); ++k)
        EXPECT_EQ(text.distance(View::characters, text.index(View::characters, k)), k);
}

// The index segments only the stretches around complex units; the result must equal segmenting the
// whole text at once, also where a stretch meets CR LF, emoji sequences, flags or Hangul.
TEST(NSStringTests, CharacterIndexAgreesWithSegmentingTheWholeText) {
    // Random neighbours combine into clusters that no single piece holds: CR with LF, two regional
    // letters into a flag, a leading consonant with a vowel into a Hangul syllable, or emoji
    // around a joiner.
    const std::vector<std::string> pieces = {"a", " ", "\r", "\n", "\r\n", "\xCC\x81", thumbsUp, "\xE2\x80\x8D" /* ZWJ */,
                                             "\xC2\xA9" /* copyright sign */, "\xF0\x9F\x87\xA9" /* regional D */,
                                             "\xE1\x84\x80" /* choseong */, "\xE1\x85\xA1" /* jungseong */, "\xC3\xA9"};
    std::mt19937 random(11);
    std::string utf8;
    for (int i = 0; i < 4000; ++i) utf8 += pieces[random() % pieces.size()];
    const NSString text(utf8);

    std::vector<NSInteger> expected;
    UErrorCode status = U_ZERO_ERROR;
    // The iterator works on the string's own buffer, so text has to stay alive and unchanged until
    // ubrk_close.
    UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(text.utf16().data()),
                                         int32_t(text.length()), &status);
    ASSERT_TRUE(U_SUCCESS(status));
    // Collects 0 and the end of the text as well, which is why the loop below runs up to and
    // including the character count.
    for (int32_t p = ubrk_first(iterator); p != UBRK_DONE; p = ubrk_next(iterator)) expected.push_back(p);
    ubrk_close(iterator);

    std::vector<NSInteger> actual;
    for (NSInteger k = 0; k <= text.count(View::characters); ++k) actual.push_back(text.index(View::characters, k).utf16);
    EXPECT_EQ(actual, expected);
}

TEST(NSStringTests, CharacterBoundariesFollowGraphemeClusters) {
    const NSString text(std::string("e") + "\xCC\x81" + "\r\n" + thumbsUp + "\xF0\x9F\x8F\xBD" /* skin tone */ + "x");
    // The accented e and CR LF take two units each, the emoji with its skin tone four, and x one,
    // giving the steps 0, 2, 4, 8 and 9.
    const std::vector<NSInteger> boundaries = {0, 2, 4, 8, 9};
    for (NSInteger k = 0; k < NSInteger(boundaries.size()); ++k)
        EXPECT_EQ(text.index(View::characters, k).utf16, boundaries[std::size_t(k)]);
    EXPECT_FALSE(text.isBoundary({1, 0}, View::characters));  // between e and its accent
    EXPECT_FALSE(text.isBoundary({3, 0}, View::characters));  // inside CR LF
    EXPECT_TRUE(text.isBoundary({3, 0}, View::unicodeScalars));
}

TEST(NSStringTests, SearchMatchesCanonicalEquivalentsOnCharacterBoundaries) {
    struct Case {
        std::string text;
        std::string target;
        Options options;
        NSRange expected;
    };
    const NSRange none(NSNotFound, 0);
    // Ranges are measured in the searched text, not in the target: "STRASSE" has seven units but
    // matches six, and a composed accent finds the decomposed one with length 2. Anchored accepts
    // a match only at the start, or at the end when combined with backwards. Literal compares code
    // units, so it finds a bare e inside an accented one but no longer treats the two accent forms
    // as equal.
    const Case cases[] = {
        {"a-b-c", "-", Options::none, {1, 1}},
        {"a-b-c", "-", Options::backwards, {3, 1}},
        {"a-b-c", "a", Options::anchored, {0, 1}},
        {"a-b-c", "b", Options::anchored, none},
        {"a-b-c", "c", Options::anchored | Options::backwards, {4, 1}},
        {"abc", "", Options::none, none},
        {"ABC", "b", Options::caseInsensitive, {1, 1}},
        {std::string("caf") + eAcute, std::string("caf") + eCombining, Options::none, {0, 4}},
        {std::string("caf") + eCombining, eAcute, Options::none, {3, 2}},
        {std::string("caf") + eCombining, "e", Options::none, none},  // only part of a character
        {std::string("caf") + eCombining, "e", Options::literal, {3, 1}},
        {std::string("caf") + eAcute, std::string("caf") + eCombining, Options::literal, none},
        {"a\r\nb", "\n", Options::none, {2, 1}},  // CR and LF are two characters to NSString
        {"a\r\nb", "\r\n", Options::none, {1, 2}},
        {"a\r\nb", "\n", Options::literal, {2, 1}},
        {"Stra\xC3\x9F" "e", "STRASSE", Options::caseInsensitive, {0, 6}},
        {std::string(thumbsUp) + "x" + thumbsUp, thumbsUp, Options::backwards, {3, 2}},
        {"\xE2\x84\xAA", "K", Options::none, {0, 1}},  // KELVIN SIGN decomposes to K
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSString(c.text).rangeOfString(c.target, c.options), c.expected) << c.text << " / " << c.target;
}

// The match must lie fully inside the range, but its location is still counted from the start of
// the whole text. In the last case the range begins at 1, which cuts off the only "<a".
TEST(NSStringTests, SearchStaysInsideTheGivenRange) {
    const NSString text("<a><b></b></a>");
    EXPECT_EQ(text.rangeOfString("<b", Options::backwards, NSRange(0, 6)), NSRange(3, 2));
    EXPECT_EQ(text.rangeOfString(">", Options::none, NSRange(4, 10)), NSRange(5, 1));
    EXPECT_EQ(text.rangeOfString("<a", Options::none, NSRange(1, 13)).location, NSNotFound);
}

TEST(NSStringTests, ReplacingOccurrencesReplacesEveryMatchOnce) {
    EXPECT_EQ(NSString("aXbXc").stringByReplacingOccurrencesOfString("X", "--"), NSString("a--b--c"));
    // The search resumes behind each match, so four letters give two replacements and overlapping
    // matches are not counted.
    EXPECT_EQ(NSString("aaaa").stringByReplacingOccurrencesOfString("aa", "b"), NSString("bb"));
    // One target replaces the composed and the decomposed accent alike.
    EXPECT_EQ(NSString(std::string(eAcute) + "x" + eCombining).stringByReplacingOccurrencesOfString(eAcute, "E"),
              NSString("ExE"));
}

TEST(NSStringTests, CharacterSetSearchesTrimsAndSplitsByScalars) {
    // Units: space 0, tab 1, emoji 2 and 3, a 4, space 5, b 6, line feed 7.
    const NSString text(std::string(" \t") + thumbsUp + "a b\n");
    EXPECT_EQ(text.rangeOfCharacterFromSet(CharacterSet(NSString(thumbsUp))), NSRange(2, 2));
    EXPECT_EQ(text.rangeOfCharacterFromSet(CharacterSet::whitespaces(), Options::backwards), NSRange(5, 1));
    // Anchored looks only at the start, which is a space, so the line feed at 7 does not count.
    EXPECT_EQ(text.rangeOfCharacterFromSet(CharacterSet::newlines(), Options::anchored).location, NSNotFound);
    EXPECT_EQ(text.stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines()), NSString(std::string(thumbsUp) + "a b"));
    const auto pieces = NSString("a\tb  c").componentsSeparatedByCharactersInSet(CharacterSet::whitespaces());
    // Two separators in a row leave an empty piece between them; they are not merged.
    EXPECT_EQ(pieces, (std::vector<NSString>{"a", "b", "", "c"}));
    EXPECT_TRUE(CharacterSet::whitespaces().contains(0x3000));  // ideographic space
    EXPECT_FALSE(CharacterSet::whitespaces().contains(U'\n'));
    EXPECT_TRUE(CharacterSet::newlines().contains(0x2028));
}

TEST(NSStringTests, CaseMappingIsFull) {
    EXPECT_EQ(NSString("stra\xC3\x9F" "e").uppercased(), NSString("STRASSE"));
    EXPECT_EQ(NSString("\xC4\xB0").lowercased().utf16(), u"i\u0307");  // dotted capital I
    EXPECT_EQ(NSString("URL").lowercased(), NSString("url"));
}

TEST(NSStringTests, PrecomposingComposesCanonicalSequences) {
    EXPECT_EQ(NSString(eCombining).precomposedStringWithCanonicalMapping(), NSString(eAcute));
    EXPECT_EQ(NSString(eAcute).precomposedStringWithCanonicalMapping(), NSString(eAcute));
    // Angstrom sign to A with ring above; a combining mark with no precomposed form stays.
    EXPECT_EQ(NSString(u"\u212B").precomposedStringWithCanonicalMapping().utf16(), u"\u00C5");
    EXPECT_EQ(NSString(u"x\u0301").precomposedStringWithCanonicalMapping().utf16(), u"x\u0301");
    EXPECT_EQ(NSString("").precomposedStringWithCanonicalMapping(), NSString(""));
}

// operator== compares without normalizing, so equivalent spellings are unequal there, while
// isCanonicallyEquivalent, hasPrefix and hasSuffix treat them as the same. The prefix and suffix
// tests also work on whole characters: a bare e is no prefix of an accented one.
TEST(NSStringTests, SwiftComparisonsUseCanonicalEquivalence) {
    EXPECT_TRUE(NSString(eAcute).isCanonicallyEquivalent(eCombining));
    EXPECT_FALSE(NSString(eAcute) == NSString(eCombining));
    EXPECT_TRUE(NSString(std::string(eCombining) + "x").hasPrefix(eAcute));
    EXPECT_FALSE(NSString(std::string(eCombining) + "x").hasPrefix("e"));
    EXPECT_TRUE(NSString(std::string("x") + eAcute).hasSuffix(eCombining));
    EXPECT_TRUE(NSString("abc").hasPrefix(""));
    EXPECT_FALSE(NSString("\r\n").hasPrefix("\r"));  // one character to Swift
    EXPECT_TRUE(NSString("a\r\n").hasSuffix("\r\n"));
}

TEST(NSStringTests, LineFunctionsKnowEveryTerminator) {
    const NSString text("ab\r\ncd\ne\xE2\x80\xA8" "f");  // U+2028 after e
    // The -1 values make an output that was never written show up in the comparison.
    NSInteger start = -1, end = -1, contentsEnd = -1;
    // Position 3 is in the middle of the terminator and still belongs to the first line: its
    // contents end at 2 and the next line starts at 4.
    text.getLineStart(&start, &end, &contentsEnd, NSRange(3, 0));  // on the LF of CR LF
    EXPECT_EQ((std::vector<NSInteger>{start, end, contentsEnd}), (std::vector<NSInteger>{0, 4, 2}));
    EXPECT_EQ(text.lineRangeForRange(NSRange(5, 0)), NSRange(4, 3));
    // Units 1 to 5 touch the first two lines, so the result spans both, including the second
    // line's terminator at 6.
    EXPECT_EQ(text.lineRangeForRange(NSRange(1, 5)), NSRange(0, 7));

    std::vector<std::pair<NSRange, NSRange>> lines;
    text.enumerateSubstringsInRange(NSRange(0, text.length()),
                                    NSString::EnumerationOptions::byLines | NSString::EnumerationOptions::substringNotRequired,
                                    [&](const std::optional<NSString>& substring, NSRange line, NSRange enclosing, bool&) {
                                        EXPECT_FALSE(substring);
                                        lines.emplace_back(line, enclosing);
                                    });
    // Each pair holds the line without its terminator and then with it. The last line has no
    // terminator, so both ranges are equal.
    const std::vector<std::pair<NSRange, NSRange>> expected = {
        {{0, 2}, {0, 4}}, {{4, 2}, {4, 3}}, {{7, 1}, {7, 2}}, {{9, 1}, {9, 1}}};
    EXPECT_EQ(lines, expected);
}

}  // namespace
