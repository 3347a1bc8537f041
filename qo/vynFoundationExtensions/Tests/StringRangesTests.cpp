/*
 * Pins down, by worked examples, how string positions, ranges and hashes behave for plain text and
 * for characters that need two UTF-16 units. NSRange counts UTF-16 units, whereas character
 * positions step over whole characters, so many cases place an emoji next to ASCII letters to make
 * the two counts differ. The table tests run each case through the same assertions and print the
 * input on failure. Found ranges are turned back into text by one shared helper before they are
 * compared.
 */
#include "vynFoundationExtensions/NSRangeExtensions.h"
#include "vynFoundationExtensions/NSStringExtensions.h"
#include "vynFoundationExtensions/StringAsRange.h"
#include "vynFoundationExtensions/StringHash.h"
#include "vynFoundationExtensions/StringIndexes.h"
#include "vynFoundationExtensions/StringRanges.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// One character written as four UTF-8 bytes, which becomes the surrogate pair D83D DC4D, two
// units, in UTF-16.
const std::string thumbsUp = "\xF0\x9F\x91\x8D";

// Cuts the ranges out in the order given, so comparing the result also checks the order in which a
// search found them.
std::vector<std::string> texts(const NSString& string, const std::vector<NSString::IndexRange>& ranges) {
    std::vector<std::string> result;
    for (const auto& range : ranges) result.push_back(string.substring(range).utf8());
    return result;
}

TEST(StringRangesTests, ConvertsBetweenNSRangesAndCharacterPositions) {
    EXPECT_EQ(ranges("").nsRange(), NSRange(0, 0));
    // Three characters but four UTF-16 units: "a" at 0, the pair at 1 and 2, "b" at 3.
    const NSString text("a" + thumbsUp + "b");
    EXPECT_EQ(ranges(text).nsRange(), NSRange(0, 4));
    EXPECT_EQ(ranges(text).nsRange(ranges(text).range()), NSRange(0, 4));

    struct Case {
        NSRange range;
        bool converts;
    };
    // A range converts only if both ends fall on character boundaries within 0 to 4. {1, 2} covers
    // the whole pair, and the empty {4, 0} is still valid because it sits exactly at the end.
    const std::vector<Case> cases = {
        {{1, 2}, true},  {{0, 4}, true},  {{4, 0}, true},
        {{1, 1}, false},  // ends inside the surrogate pair
        {{2, 1}, false},  // starts inside it
        {{3, 2}, false},  // beyond the end
        {{NSNotFound, 0}, false},
    };
    for (const Case& c : cases) {
        const auto converted = ranges(text).range(c.range);
        EXPECT_EQ(converted.has_value(), c.converts) << c.range.location << "," << c.range.length;
        if (converted) {
            // Converting back must give the same numbers, so no accepted range is silently widened
            // or shifted.
            EXPECT_EQ(ranges(text).nsRange(*converted), c.range);
        }
    }
    EXPECT_TRUE(ranges(text).ranges({}).empty());
    EXPECT_EQ(texts(text, ranges(text).ranges({{0, 1}, {1, 2}})), (std::vector<std::string>{"a", thumbsUp}));
    EXPECT_EQ(substring(text, NSRange(3, 1)), NSString("b"));
}

TEST(StringIndexesTests, CountsCharactersFromEitherEnd) {
    const NSString text("abc");
    EXPECT_EQ(indexes(text).index(1), (NSString::Index{1, 0}));
    // Offset 0 from the end is the position after the last character, so the last character itself
    // is at -1.
    EXPECT_EQ(indexes(text).indexFromEnd(0), text.endIndex());
    EXPECT_EQ(indexes(text).indexFromEnd(-1), (NSString::Index{2, 0}));
    const NSString emoji(thumbsUp + "x");
    // The emoji counts as one character, so the text has two characters in three units. The sign
    // is negative because the target lies before the starting point.
    EXPECT_EQ(indexes(emoji).distance(emoji.endIndex(), emoji.startIndex()), -2);
}

TEST(StringAsRangeTests, EnclosedRangesConsumeTheirDelimiters) {
    using Direction = StringAsRange::SearchDirection;
    struct Case {
        std::string text, delimiters;
        Direction direction;
        std::vector<std::string> found;
    };
    // A delimiter that closes one range can't open the next. In "%a% b %c%" the second % closes
    // "a", so " b " is not found, and in "|x|y|" only one bar is left for "y". Adjacent delimiters
    // enclose an empty string, which still counts as found. Searching backward gives the same
    // ranges here, last one first.
    const std::vector<Case> cases = {
        {"%a% b %c%", "%", Direction::forward, {"a", "c"}},
        {"%a% b %c%", "%", Direction::backward, {"c", "a"}},
        {"|x|y|", "|", Direction::forward, {"x"}},
        {"%%", "%", Direction::forward, {""}},
        {"say 'hi' now", "'", Direction::forward, {"hi"}},
        {"say 'hi' now", "'", Direction::backward, {"hi"}},
        {"a(b)c)d(", "()", Direction::forward, {"b", "d"}},  // either parenthesis opens or closes
        {"one % only", "%", Direction::forward, {}},
        {"", "%", Direction::forward, {}},
        {thumbsUp + "[" + thumbsUp + "]", "[]", Direction::forward, {thumbsUp}},
    };
    for (const Case& c : cases) {
        const NSString text(c.text);
        EXPECT_EQ(texts(text, asRange(text).rangesEnclosedBy(c.delimiters, c.direction)), c.found) << c.text;
    }
}

TEST(StringAsRangeTests, RangeBetweenOpeningAndClosingSets) {
    using Direction = StringAsRange::SearchDirection;
    // Units 1 and 3 hold the first pair of parentheses, 5 and 7 the second, so the direction
    // decides whether "b" or "d" is found.
    const NSString text("a(b)c(d)");
    EXPECT_EQ(text.substring(*asRange(text).rangeBetween("(", ")", Direction::forward)), NSString("b"));
    EXPECT_EQ(text.substring(*asRange(text).rangeBetween("(", ")", Direction::backward)), NSString("d"));
    EXPECT_FALSE(asRange(text).rangeBetween("[", "]", Direction::forward));
    // Searching only inside "c(d": no closing parenthesis there.
    const NSString::IndexRange inside{{4, 0}, {7, 0}};
    EXPECT_FALSE(asRange(text).rangeBetween("(", ")", Direction::forward, inside));
    // An empty search range has no room for a delimiter and finds nothing.
    EXPECT_FALSE(asRange(text).rangeEnclosedBy("(", Direction::forward, NSString::IndexRange{{3, 0}, {3, 0}}));
}

TEST(StringHashTests, HashesOverScalarsWithWrapping) {
    struct Case {
        std::string text;
        NSInteger djb2, sdbm;
    };
    // The djb2 hash starts at 5381 and takes hash * 33 + scalar for each scalar: "a" gives 5381 *
    // 33 + 97 = 177670. The sdbm hash starts at 0 with the factor 65599. The precomposed é is one
    // scalar, 233, not two bytes, while e with a combining accent is two scalars, 101 and 769, so
    // the two spellings hash differently.
    const std::vector<Case> cases = {
        {"", 5381, 0},
        {"a", 177670, 97},
        {"abc", 193485963, 417419622498},
        {"\xC3\xA9", 177806, 233},
        {"e\xCC\x81", 5864011, 6626268},
    };
    for (const Case& c : cases) {
        const StringHash hash(c.text);
        EXPECT_EQ(hash.djb2Hash(), c.djb2) << c.text;
        EXPECT_EQ(hash.sdbmHash(), c.sdbm) << c.text;
    }
    // Long texts wrap around rather than overflow.
    const StringHash long_(std::string(64, 'z'));
    EXPECT_EQ(long_.djb2Hash(), long_.computeDjb2Hash());
    StringHash assigned("abc");
    // An assigned hash replaces the computed one, which would be 193485963 for this text.
    assigned.setDjb2Hash(7);
    EXPECT_EQ(assigned.djb2Hash(), 7);
}

TEST(NSRangeExtensionsTests, ConstructorsAndTests) {
    EXPECT_EQ(nsRangeFromStart(3, 5), NSRange(3, 2));
    // The end comes first and the start second, yet the result is the same range as above.
    EXPECT_EQ(nsRangeFromEnd(5, 3), NSRange(3, 2));
    EXPECT_EQ(nsRangeAt(4), NSRange(4, 0));
    EXPECT_EQ(nsRangeOfLength(4), NSRange(0, 4));
    // The length comes first here and the location second, the reverse of NSRange itself.
    EXPECT_EQ(nsRangeOfLength(4, 2), NSRange(2, 4));
    EXPECT_EQ(nsRangeNotFound, NSRange(NSNotFound, 0));
    EXPECT_EQ(movingLocation(NSRange(3, 2), 1), NSRange(4, 1));
    // The 4 is added to the length, giving 2 + 4 = 6, and is not a new end.
    EXPECT_EQ(extended(NSRange(3, 2), 4), NSRange(3, 6));
    EXPECT_EQ(end(NSRange(3, 2)), 5);
    EXPECT_TRUE(isEmpty(NSRange(3, 0)));
    // A negative length counts as empty too.
    EXPECT_TRUE(isEmpty(NSRange(3, -1)));

    // Covers 2 up to 7. An empty range at 7 is still contained, but {5, 3} reaches 8 and {1, 2}
    // starts too early.
    const NSRange container(2, 5);
    EXPECT_TRUE(contains(container, container));
    EXPECT_TRUE(contains(container, NSRange(7, 0)));
    EXPECT_FALSE(contains(container, NSRange(1, 2)));
    EXPECT_FALSE(contains(container, NSRange(5, 3)));
}

TEST(NSStringExtensionsTests, SearchesAndEnumerationErrors) {
    const NSString text("a-b-c");
    EXPECT_EQ(utf16Characters("a" + thumbsUp), (std::vector<std::uint16_t>{0x61, 0xD83D, 0xDC4D}));
    EXPECT_EQ(optionalRange(text, "-", NSString::CompareOptions::backwards), NSRange(3, 1));
    EXPECT_FALSE(optionalRange(text, "x"));
    // The search sees only "-b-c", so the "a" at 0 is out of reach.
    EXPECT_FALSE(optionalRange(text, "a", NSString::CompareOptions::none, NSRange(1, 4)));
    EXPECT_EQ(nsRange(text, "c"), NSRange(4, 1));
    EXPECT_EQ(nsRange(text, "z").location, NSNotFound);
    EXPECT_EQ(replacingCharacters(text, NSRange(1, 3), "+"), NSString("a+c"));

    const NSString lines("one\ntwo\nthree");
    std::vector<NSRange> seen;
    const auto enumerate = [&] {
        enumerateSubstrings(lines, NSRange(0, lines.length()), NSString::EnumerationOptions::byLines,
                            [&](const std::optional<NSString>& line, NSRange range, NSRange, bool&) {
                                seen.push_back(range);
                                // The range is recorded before the throw, so the failing line
                                // appears in the list. The exception has to pass through the
                                // enumeration to the caller, and "three" must not be visited.
                                if (line == NSString("two")) throw std::runtime_error("bad line");
                            });
    };
    EXPECT_THROW(enumerate(), std::runtime_error);
    // Line ranges leave out the newline: "one" fills 0 to 2, the newline is at 3, and "two" starts
    // at 4.
    EXPECT_EQ(seen, (std::vector<NSRange>{{0, 3}, {4, 3}}));  // stopped at the failing line
}

}  // namespace
}  // namespace qo
