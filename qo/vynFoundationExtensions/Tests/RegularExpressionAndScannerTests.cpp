/*
 * Covers two wrappers, one around a regular expression and one around a scanner. Matches come back
 * as a list per match holding the whole match and then its groups, in UTF-16 ranges or in string
 * indexes. The scanner calls share one position, so their order in the test matters.
 */
#include "vynFoundationExtensions/QORRegularExpression.h"
#include "vynFoundationExtensions/QORScanner.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using CharacterRange = NSString::IndexRange;

TEST(QORRegularExpressionTest, MatchesInBothIndexSpaces) {
  auto expression = std::make_shared<NSRegularExpression>("b");
  // The literal is split because b is a hex digit and would otherwise be read as part of the last
  // escape.
  NSString text = "a\xF0\x9F\x98\x80" "b";
  // The emoji takes units 1 and 2, so b is at 3. Counted in characters, as below, it is at 2.
  EXPECT_EQ(ext(expression).matches().ranges(text), (std::vector<std::vector<NSRange>>{{{3, 1}}}));
  auto positions = ext(expression).indexableMatches().ranges(text);
  ASSERT_EQ(positions.size(), 1u);
  ASSERT_TRUE(positions[0][0]);
  EXPECT_EQ(text.distance(NSString::View::characters, positions[0][0]->lowerBound), 2);
  EXPECT_EQ(text.distance(NSString::View::characters, positions[0][0]->upperBound), 3);
}

TEST(QORRegularExpressionTest, GroupsAndMissingMatches) {
  auto expression = std::make_shared<NSRegularExpression>("(\\d)(x)?");
  auto matches = ext(expression).indexableMatches();
  EXPECT_EQ(matches.nsRanges("1x 2"), (std::vector<std::vector<NSRange>>{{{0, 2}, {0, 1}, {1, 1}},
                                                                          {{3, 1}, {3, 1}, {NSNotFound, 0}}}));
  // The optional group took no part in the second match: NSNotFound in one form, an empty optional
  // in the other.
  EXPECT_FALSE(matches.ranges("1x 2")[1][2]);
  EXPECT_TRUE(matches.nsRanges("none").empty());
  // The range holds just the space between the digits.
  EXPECT_TRUE(ext(expression).matches().ranges("1 2", 0, NSRange(1, 1)).empty());
}

TEST(QORRegularExpressionTest, HasMatchAndReplacingWithinARange) {
  auto letter = ext(std::make_shared<NSRegularExpression>("\\w"));
  EXPECT_FALSE(letter.hasMatch(""));
  EXPECT_TRUE(letter.hasMatch(" a"));
  NSString text = "ab ab";
  CharacterRange tail{{3, 0}, {5, 0}};
  // Units 1 to 3 are "b ", which cuts the first "ab" in half.
  EXPECT_FALSE(ext(std::make_shared<NSRegularExpression>("ab")).hasMatch(text, 0, CharacterRange{{1, 0}, {3, 0}}));
  // Text outside the range is kept, so just the second pair is swapped.
  EXPECT_EQ(ext(std::make_shared<NSRegularExpression>("(a)(b)")).replacingMatches(text, "$2$1", 0, tail).utf8(), "ab ba");
  EXPECT_EQ(ext(std::make_shared<NSRegularExpression>("(a)(b)")).replacingMatches(text, "$2$1").utf8(), "ba ba");
}

TEST(QORScannerTest, ScansAnswerAValueOrNone) {
  auto scanner = std::make_shared<NSScanner>(NSString("rgba(1, 0.5 ,x"));
  QORScanner scan = ext(scanner);
  // Case is ignored when comparing, but the text returned is the scanner's own.
  EXPECT_EQ(scan.scanString("RGBA(")->utf8(), "rgba(");
  EXPECT_EQ(scan.scanInteger(), 1);
  EXPECT_EQ(scan.scanString(",")->utf8(), ",");
  EXPECT_EQ(scan.scanCGFloat(), CGFloat(0.5f));
  // A comma comes next, so no number is read, and the failed scan leaves the comma for the
  // following call.
  EXPECT_FALSE(scan.scanDouble());
  EXPECT_EQ(scan.scanUpToString("x")->utf8(), ",");
  EXPECT_EQ(scan.scanCharacters(CharacterSet(NSString("x")))->utf8(), "x");
  EXPECT_FALSE(scan.scanUpToCharacters(CharacterSet::newlines()));
  EXPECT_TRUE(scanner->isAtEnd());
}

TEST(QORScannerTest, CGFloatValueReadsALeadingNumber) {
  EXPECT_EQ(cgFloatValue("  2.5px"), 2.5);
  // 0.1 has no exact binary form, so the expected value goes through float to match the precision
  // of the scan; 2.5 is exact either way.
  EXPECT_EQ(cgFloatValue("0.1"), CGFloat(0.1f));
  EXPECT_FALSE(cgFloatValue("px"));
  EXPECT_FALSE(cgFloatValue(""));
}

} // namespace
} // namespace qo
