/*
 * Checks how a text is cut into line mappings and how offsets, line and column cursors and UTF-16
 * ranges are converted with them. A mapping reads {line, length, length without its terminator,
 * start, end}, with lines from zero and lengths in the unit of the text mode. The parsing mode
 * decides what ends a line, the text mode what counts as one unit, and the parameterised cases
 * cross the two. The remaining tests build one text each and query it directly, including queries
 * that must return nothing or throw.
 */
#include "vynFoundationTypes/QORTextString.h"

#include "Foundation/NSScanner.h"

#include <gtest/gtest.h>

namespace qo {

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads have to sit in qo
// itself; inside the unnamed namespace they would not be found and failures would print without
// these forms.
void PrintTo(const QORTextStringMapping& mapping, std::ostream* out) { *out << mapping.description(); }
void PrintTo(const QORTextStringCursor& cursor, std::ostream* out) { *out << cursor.line << ":" << cursor.column; }

namespace {

using Mapping = QORTextStringMapping;
using Mode = QORTextStringParsingMode;
using Lines = std::vector<Mapping>;

constexpr Mode allParsingModes[] = {Mode::regexes, Mode::scanner, Mode::nsString, Mode::nsStringSubstrings};

TEST(QORTextStringTest, MappingDescription) {
  EXPECT_EQ((Mapping{3, 10, 9, 40, 50}).description(), "c=3:10{9};a=40:50");
}

// With no mappings even position 0 has no cursor, whereas in a text with lines the end position
// does have one.
TEST(QORTextStringTest, EmptyTextHasNoLinesInAnyMode) {
  for (Mode parsing : allParsingModes) {
    QORTextString text("", QORTextMode::utf16, parsing);
    EXPECT_EQ(text.length(), 0);
    EXPECT_TRUE(text.mappings().empty());
    EXPECT_FALSE(text.cursorAt(0));
    EXPECT_FALSE(text.absolutePosition(0, 0));
  }
}

TEST(QORTextStringTest, CursorsAndPositionsOfTwoLines) {
  QORTextString text("a\nb", QORTextMode::utf8, Mode::regexes);
  EXPECT_EQ(text.mappings(), (Lines{{0, 2, 1, 0, 2}, {1, 1, 1, 2, 3}}));
  EXPECT_EQ(text.lineCount(), 2);
  EXPECT_EQ(text.cursorAt(0), (QORTextStringCursor{0, 0}));
  EXPECT_EQ(text.cursorAt(2), (QORTextStringCursor{1, 0}));
  EXPECT_EQ(text.cursorAt(3), (QORTextStringCursor{1, 1}));
  EXPECT_FALSE(text.cursorAt(4));
  // A column may equal the full length of its line, terminator included: 0 + 2 gives 2, and column
  // 3 is refused.
  EXPECT_EQ(text.absolutePosition(0, 2), 2);
  EXPECT_FALSE(text.absolutePosition(0, 3));
  EXPECT_FALSE(text.absolutePosition(2, 0));
  // Negative columns are not refused but subtracted from the start of the line: 2 - 1 = 1.
  EXPECT_EQ(text.absolutePosition(1, -1), 1);
  EXPECT_EQ(text.textRangeAt({1, 0}, 1), QORTextRange(QORTextMode::utf8, 2, 3));
  EXPECT_FALSE(text.textRangeAt({0, 5}, 1));
}

TEST(QORTextStringTest, EndAfterATerminatorIsTheNextLine) {
  QORTextString text("ab\n", QORTextMode::utf16, Mode::regexes);
  EXPECT_EQ(text.mappings(), (Lines{{0, 3, 2, 0, 3}}));
  EXPECT_EQ(text.cursorAt(3), (QORTextStringCursor{1, 0}));
  EXPECT_EQ(text.cursorAt(2), (QORTextStringCursor{0, 2}));
}

// One row of the table: the name becomes the test's suffix, so it must be unique and alphanumeric.
struct LinesCase {
  const char* name;
  const char* text;
  QORTextMode mode;
  Mode parsing;
  Lines lines;
};

class QORTextStringLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(QORTextStringLinesTest, Lines) {
  const LinesCase& c = GetParam();
  EXPECT_EQ(QORTextString(c.text, c.mode, c.parsing).mappings(), c.lines);
}

// These values also serve UTF-16 and scalars, where CR and LF count one each: 1 + 2 = 3. As
// characters CRLF is a single unit, so the first line is 2 long.
const Lines crlfBytes{{0, 3, 1, 0, 3}, {1, 1, 1, 3, 4}};
const Lines crlfCharacters{{0, 2, 1, 0, 2}, {1, 1, 1, 2, 3}};
const Lines twoLineFeeds{{0, 2, 1, 0, 2}, {1, 1, 0, 2, 3}, {2, 1, 1, 3, 4}};

INSTANTIATE_TEST_SUITE_P(
    Texts, QORTextStringLinesTest,
    testing::Values(
        LinesCase{"crlfUTF8Regexes", "a\r\nb", QORTextMode::utf8, Mode::regexes, crlfBytes},
        LinesCase{"crlfUTF16Regexes", "a\r\nb", QORTextMode::utf16, Mode::regexes, crlfBytes},
        LinesCase{"crlfScalarsRegexes", "a\r\nb", QORTextMode::unicodeScalars, Mode::regexes, crlfBytes},
        LinesCase{"crlfCharactersRegexes", "a\r\nb", QORTextMode::characters, Mode::regexes, crlfCharacters},
        LinesCase{"crlfUTF8Scanner", "a\r\nb", QORTextMode::utf8, Mode::scanner, crlfBytes},
        LinesCase{"crlfCharactersScanner", "a\r\nb", QORTextMode::characters, Mode::scanner, crlfCharacters},
        LinesCase{"crlfNSString", "a\r\nb", QORTextMode::utf16, Mode::nsString, crlfBytes},
        LinesCase{"crlfNSStringSubstrings", "a\r\nb", QORTextMode::utf16, Mode::nsStringSubstrings, crlfBytes},
        LinesCase{"twoLineFeedsRegexes", "a\n\nb", QORTextMode::utf16, Mode::regexes, twoLineFeeds},
        LinesCase{"twoLineFeedsScanner", "a\n\nb", QORTextMode::utf16, Mode::scanner, twoLineFeeds},
        LinesCase{"twoLineFeedsNSString", "a\n\nb", QORTextMode::utf16, Mode::nsString, twoLineFeeds},
        LinesCase{"twoLineFeedsNSStringSubstrings", "a\n\nb", QORTextMode::utf16, Mode::nsStringSubstrings, twoLineFeeds},
        LinesCase{"leadingLineEndsScanner", "\n\ra", QORTextMode::utf16, Mode::scanner,
                  {{0, 1, 0, 0, 1}, {1, 1, 0, 1, 2}, {2, 1, 1, 2, 3}}},
        LinesCase{"loneCRRegexes", "a\rb\r", QORTextMode::utf16, Mode::regexes, {{0, 2, 1, 0, 2}, {1, 2, 1, 2, 4}}},
        LinesCase{"verticalTabScanner", "a\vb", QORTextMode::utf16, Mode::scanner, {{0, 2, 1, 0, 2}, {1, 1, 1, 2, 3}}},
        LinesCase{"verticalTabRegexes", "a\vb", QORTextMode::utf16, Mode::regexes, {{0, 3, 3, 0, 3}}},
        LinesCase{"formFeedScanner", "a\fb", QORTextMode::utf16, Mode::scanner, {{0, 2, 1, 0, 2}, {1, 1, 1, 2, 3}}},
        LinesCase{"scalarsCountEmojiOnce", "\xF0\x9F\x98\x80\nx", QORTextMode::unicodeScalars, Mode::regexes,
                  {{0, 2, 1, 0, 2}, {1, 1, 1, 2, 3}}},
        LinesCase{"utf8CountsBytes", "\xC3\xA9\nx", QORTextMode::utf8, Mode::regexes, {{0, 3, 2, 0, 3}, {1, 1, 1, 3, 4}}},
        LinesCase{"utf8CountsEmojiAsFourBytes", "\xF0\x9F\x98\x80\r\xE2\x82\xAC\r\nx", QORTextMode::utf8, Mode::regexes,
                  {{0, 5, 4, 0, 5}, {1, 5, 3, 5, 10}, {2, 1, 1, 10, 11}}},
        LinesCase{"utf16CountsEmojiAsTwoUnits", "\xF0\x9F\x98\x80\r\xE2\x82\xAC\r\nx", QORTextMode::utf16, Mode::regexes,
                  {{0, 3, 2, 0, 3}, {1, 3, 1, 3, 6}, {2, 1, 1, 6, 7}}},
        LinesCase{"lineSeparatorNSString", "a\xE2\x80\xA8" "b", QORTextMode::utf16, Mode::nsString,
                  {{0, 2, 1, 0, 2}, {1, 1, 1, 2, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QORTextStringTest, RangesThatTheModeCannotCountThrow) {
  // The literal is split because "e" is a hex digit and would extend the escape before it. In
  // UTF-16 the emoji takes units 1 and 2, so "e" is at 3, which is scalar 2.
  QORTextString text("a\xF0\x9F\x98\x80" "e\xCC\x81", QORTextMode::unicodeScalars, Mode::regexes);
  EXPECT_EQ(text.lengthOfRange({1, 2}), 1);
  EXPECT_EQ(text.locationOfRange({3, 0}), 2);
  try {
    // The range ends between the two halves of the emoji, so no whole number of scalars matches
    // it.
    text.lengthOfRange({0, 2});
    FAIL();
  } catch (const QORTextStringError& error) {
    EXPECT_EQ(error.kind(), QORTextStringError::Kind::unableToConvertNSRange);
    EXPECT_EQ(error.range(), NSRange(0, 2));
  }
  QORTextString characters("e\xCC\x81", QORTextMode::characters, Mode::regexes);
  // "e" and its combining accent form one character, and location 1 falls inside it.
  EXPECT_THROW(characters.locationOfRange({1, 0}), QORTextStringError);
  EXPECT_THROW(characters.locationOfRange({NSNotFound, 0}), QORTextStringError);
  NSScanner scanner(NSString("e\xCC\x81"));
  scanner.setScanLocation(1);
  EXPECT_THROW(characters.locationOfScanner(scanner), QORTextStringError);
  QORTextString utf16("abc", QORTextMode::utf16, Mode::regexes);
  // In utf16 mode the length is already in the right unit and comes back as given, even for a
  // range beyond the three units of the text.
  EXPECT_EQ(utf16.lengthOfRange({7, 9}), 9);
}

TEST(QORTextStringTest, DebugInfo) {
  QORTextString text("a\n", QORTextMode::utf16, Mode::regexes);
  EXPECT_EQ(text.debugInfo(), (DebugInfo{{"mode", "utf16"},
                                         {"length", NSInteger(2)},
                                         {"mappings", DebugValue::List{"c=0:2{1};a=0:2"}}}));
  QORTextString empty("", QORTextMode::characters, Mode::regexes);
  // The mappings entry is left out altogether when there are no lines.
  EXPECT_EQ(empty.debugInfo(), (DebugInfo{{"mode", "characters"}, {"length", NSInteger(0)}}));
}

TEST(QORTextStringTest, LongTextsMapEveryLine) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += i % 2 ? "\xC3\xA9\r\n" : "ab\n";
  QORTextString lines(text, QORTextMode::unicodeScalars, Mode::regexes);
  ASSERT_EQ(lines.lineCount(), 20000);
  EXPECT_EQ(lines.mappings().back(), (Mapping{19999, 3, 1, 59997, 60000}));
  EXPECT_EQ(lines.cursorAt(lines.length()), (QORTextStringCursor{20000, 0}));
}

} // namespace
} // namespace qo
