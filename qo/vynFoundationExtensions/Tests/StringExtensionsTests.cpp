/*
 * Runs string helpers over tables of inputs and expected results, most of them about case,
 * affixes, padding, escaping and shortening. Several inputs use accents, emoji or line-break
 * pairs, because these helpers count whole characters where bytes or scalars would give other
 * answers. The last test turns to splitting and to conversions into data, URLs and character
 * codes.
 */
#include "vynFoundationExtensions/StringExtensions.h"

#include <gtest/gtest.h>

#include <map>

namespace qo {
namespace {

TEST(StringExtensionsTests, FirstLettersAndPrefixesChangeCase) {
    struct Case {
        std::string input, expected;
        // A function pointer in each row lets one table and one loop serve both operations.
        std::string (*operation)(std::string_view);
    };
    const std::vector<Case> cases = {
        {"", "", lowercasingFirstLetter},
        {"A", "a", lowercasingFirstLetter},
        {"URLSession", "uRLSession", lowercasingFirstLetter},
        {"view", "View", uppercasingFirstLetter},
        {"\xC3\x9F", "SS", uppercasingFirstLetter},                // ß as a whole
        {"\xC3\x9Fx", "SSx", uppercasingFirstLetter},              // ß then the rest
        {"e\xCC\x81tude", "E\xCC\x81tude", uppercasingFirstLetter},  // the accent stays with its letter
        {"p\xE2\x80\xA6", "P\xE2\x80\xA6", uppercasingFirstLetter},    // ASCII first, more beyond ASCII
        {"\r\nx", "\r\nx", uppercasingFirstLetter},
    };
    for (const Case& c : cases) EXPECT_EQ(c.operation(c.input), c.expected) << c.input;

    EXPECT_EQ(lowercasingPrefix("ABCDEF", 3), "abcDEF");
    // A count beyond the end takes the whole string, while zero and negative counts change
    // nothing.
    EXPECT_EQ(lowercasingPrefix("ABCDEF", 10), "abcdef");
    EXPECT_EQ(lowercasingPrefix("ABCDEF", 0), "ABCDEF");
    EXPECT_EQ(lowercasingPrefix("ABCDEF", -1), "ABCDEF");
    EXPECT_EQ(uppercasingPrefix("abc", 2), "ABc");
}

TEST(StringExtensionsTests, AffixesAndPadding) {
    EXPECT_EQ(removingPrefix("NSButton", "NS"), "Button");
    EXPECT_EQ(removingPrefix("NSButton", ""), "NSButton");
    EXPECT_EQ(removingPrefix("NSButton", "UI"), "NSButton");
    EXPECT_EQ(removingPrefix("\xC3\xA9t\xC3\xA9", "e\xCC\x81"), "t\xC3\xA9");  // canonically equal prefix
    EXPECT_EQ(removingPrefix("e\xCC\x81t", "e"), "e\xCC\x81t");                 // only part of a character
    EXPECT_EQ(removingSuffix("buttonCell", "Cell"), "button");
    // The text occurs, but not at the end, so nothing is removed.
    EXPECT_EQ(removingSuffix("a-middle-b", "middle"), "a-middle-b");
    EXPECT_EQ(padded("42", 5, "0"), "00042");
    // Text already longer than the width is returned uncut.
    EXPECT_EQ(padded("123456", 5, "0"), "123456");
    // The emoji is four bytes but one character, so a width of 3 needs two fill characters.
    EXPECT_EQ(padded("\xF0\x9F\x91\x8D", 3, "_"), "__\xF0\x9F\x91\x8D");
}

TEST(StringExtensionsTests, ReplacementsOfOccurrences) {
    EXPECT_EQ(replacingFirstOccurrence("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(replacingLastOccurrence("a-b-c", "-", "+"), "a-b+c");
    EXPECT_EQ(replacingFirstOccurrence("a-b-c", "x", "+"), "a-b-c");
    // Neither replacement contains a key of the table, so the result does not depend on the order
    // in which the pairs are applied.
    const std::map<std::string, std::string> table = {{"<", "&lt;"}, {">", "&gt;"}};
    EXPECT_EQ(replacingOccurrences("<a><b>", table), "&lt;a&gt;&lt;b&gt;");
}

TEST(StringExtensionsTests, EscapedCollapsesBackslashPairs) {
    struct Case {
        std::string input, expected;
    };
    const std::vector<Case> cases = {
        {"a\tb\"c", "a\\tb\\\"c"},
        {"line\r\nnext", "line\\r\\nnext"},
        {std::string("nul\0", 4), "nul\\0"},
        {"it's", "it\\'s"},
        {"already \\\" escaped", "already \\\" escaped"},
        {"lone \\d", "lone \\d"},
        {"two \\\\", "two \\"},
        {"three \\\\\\", "three \\\\"},
        {"four \\\\\\\\", "four \\\\"},
        {"\"\xCC\x81", "\\\"\xCC\x81"},  // a quote carrying a combining mark is escaped all the same
    };
    // Each pair of backslashes becomes one and an odd one is kept: three give two, and four give
    // two as well. The row with the null byte passes its length, since the string would otherwise
    // end before it.
    for (const Case& c : cases) EXPECT_EQ(escaped(c.input), c.expected) << c.input;
}

TEST(StringExtensionsTests, TruncatedInMiddleKeepsBothEnds) {
    struct Case {
        std::string input;
        NSInteger length;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abcdefghijkl", 4, "a..l"},   {"abcdefghijkl", 5, "ab..l"}, {"abcdefghijkl", 10, "abcd..ijkl"},
        {"abcdefghij", 10, "abcd..ghij"}, {"abcd", 4, "a..d"},       {"abcdefghijkl", 3, "abcdefghijkl"},
        {"abc", 4, "abc"},
    };
    // The two dots count towards the length. For 5, three characters remain and the start gets the
    // extra one: "ab..l". Text of exactly the given length is still cut, while shorter text and
    // lengths below 4 leave the input as it is.
    for (const Case& c : cases) EXPECT_EQ(truncatedInMiddle(c.input, c.length), c.expected) << c.input << " " << c.length;
}

TEST(StringExtensionsTests, ShortenedKeepsTheStartAndMarksTheCut) {
    struct Case {
        std::string input;
        NSInteger length;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef\u2026"},
        {"", 0, ""},
        {"a", 0, "\u2026"},
        // Characters, not bytes: an accented letter of two scalars counts once and is never split.
        {"e\xCC\x81" "e\xCC\x81" "e\xCC\x81", 2, "e\xCC\x81" "e\xCC\x81" "\u2026"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    // The mark comes on top of the length: "abcdefg" cut to 6 has seven characters with it. Text
    // that fits exactly gets no mark.
    for (const Case& c : cases) EXPECT_EQ(shortened(c.input, c.length), c.expected) << c.input << " " << c.length;
    EXPECT_EQ(shortened(std::string(9'000'000, 'x'), 200), std::string(200, 'x') + "\u2026");
}

TEST(StringExtensionsTests, SplittingWrappingAndConversions) {
    // Each whitespace character separates on its own, so two tabs leave an empty component.
    EXPECT_EQ(whitespaceSeparatedComponents("a b\t\tc"), (std::vector<std::string>{"a", "b", "", "c"}));
    // Carriage return and line feed count as two separators here, with an empty component between
    // them.
    EXPECT_EQ(newlineSeparatedComponents("a\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(wrapped("x", "'"), "'x'");
    EXPECT_EQ(StringAsWrapping{"name"}.with("\""), "\"name\"");

    EXPECT_EQ(fourCharCode(""), 0u);
    // The bytes are packed with the first one highest: 0x61626364.
    EXPECT_EQ(fourCharCode("abcd"), 1633837924u);
    // With five letters the first is shifted out, which leaves 0x62636465, the code of "bcde".
    EXPECT_EQ(fourCharCode("abcde"), 1650680933u);

    EXPECT_EQ(encodedData("abc", NSStringEncoding::ascii), Data(std::string_view("abc")));
    try {
        // The last letter lies beyond ASCII, and the call must throw rather than drop or replace
        // it.
        encodedData("caf\xC3\xA9", NSStringEncoding::ascii);
        FAIL() << "expected StringError";
    } catch (const StringError& error) {
        EXPECT_EQ(error.kind(), StringError::Kind::unableToEncodeToDataUsingEncoding);
        EXPECT_EQ(error.encoding(), NSStringEncoding::ascii);
    }
    EXPECT_TRUE(url("https://example.com/a?b=c"));
    // Two UTF-8 bytes make one UTF-16 unit, which is what NSString counts.
    EXPECT_EQ(asNSString("\xC3\xA9").length(), 1);
}

}  // namespace
}  // namespace qo
