/*
 * Checks that NSRegularExpression reports matches as UTF-16 ranges, respects the search range and
 * its bounds options, and expands replacement templates. The helpers whole and allRanges turn a
 * text and its matches into plain values that can be compared.
 */
#include "Foundation/NSError.h"
#include "Foundation/NSRegularExpression.h"

#include <gtest/gtest.h>

namespace {

NSRange whole(const NSString& s) { return {0, s.length()}; }

// Each inner list starts with the range of the whole match at index 0, followed by one range per
// capture group.
std::vector<std::vector<NSRange>> allRanges(const NSRegularExpression& re, const NSString& text, unsigned options,
                                            NSRange range) {
  std::vector<std::vector<NSRange>> out;
  for (const NSTextCheckingResult& match : re.matchesInString(text, options, range)) {
    std::vector<NSRange> ranges;
    for (NSInteger i = 0; i < match.numberOfRanges(); ++i)
      ranges.push_back(match.rangeAtIndex(i));
    out.push_back(ranges);
  }
  return out;
}

// The emoji takes two UTF-16 units, so b sits at 3, not 2. A group that took no part in the match
// has location NSNotFound and length 0 instead of being left out.
TEST(NSRegularExpressionTest, RangesAreUTF16WithUnusedGroupsNotFound) {
  NSRegularExpression re("(a)|(b)");
  NSString text = u"a\U0001F600b";
  EXPECT_EQ(allRanges(re, text, 0, whole(text)),
            (std::vector<std::vector<NSRange>>{{{0, 1}, {0, 1}, {NSNotFound, 0}},
                                               {{3, 1}, {NSNotFound, 0}, {3, 1}}}));
  EXPECT_EQ(re.numberOfCaptureGroups(), 2);
  EXPECT_EQ(re.numberOfMatchesInString("xyz", 0, {0, 3}), 0);
}

// Order in the pattern matters: with CR LF listed first, the pair at 1 becomes one match of length
// 2 instead of two matches.
TEST(NSRegularExpressionTest, LineEndAlternationTakesCRLFAsOne) {
  NSRegularExpression re("(\\r\\n)|(\\n)|(\\r)");
  NSString text = "a\r\nb\rc\n\n";
  std::vector<NSRange> matches;
  for (const auto& match : re.matchesInString(text, 0, whole(text)))
    matches.push_back(match.range());
  EXPECT_EQ(matches, (std::vector<NSRange>{{1, 2}, {4, 1}, {6, 1}, {7, 1}}));
}

// Range {1, 3} covers "bbb". By default ^ and $ match at its edges; without anchoring bounds they
// see the a and c around it and fail. Lookahead is the reverse: it sees the c at 4 only with
// transparent bounds.
TEST(NSRegularExpressionTest, TheRangeIsARegionWithAnchoringBounds) {
  NSRegularExpression re("^b+$");
  NSString text = "abbbc";
  EXPECT_EQ(re.numberOfMatchesInString(text, 0, {1, 3}), 1);
  EXPECT_EQ(re.numberOfMatchesInString(text, NSRegularExpression::withoutAnchoringBounds, {1, 3}), 0);
  NSRegularExpression ahead("b(?=c)");
  EXPECT_EQ(ahead.numberOfMatchesInString(text, 0, {1, 3}), 0);
  EXPECT_EQ(ahead.numberOfMatchesInString(text, NSRegularExpression::withTransparentBounds, {1, 3}), 1);
}

TEST(NSRegularExpressionTest, AnchoredMatchesMustFollowEachOther) {
  NSRegularExpression re("a");
  // The matches at 0 and 1 are adjacent; the b at 2 ends the chain, so the a at 3 is not counted.
  EXPECT_EQ(re.numberOfMatchesInString("aaba", NSRegularExpression::anchored, {0, 4}), 2);
  EXPECT_EQ(re.numberOfMatchesInString("baa", NSRegularExpression::anchored, {0, 3}), 0);
}

TEST(NSRegularExpressionTest, OptionsReachTheEngine) {
  EXPECT_EQ(NSRegularExpression("A", NSRegularExpression::caseInsensitive).numberOfMatchesInString("aA", 0, {0, 2}), 2);
  // With metacharacters ignored the dot is literal, so "axb" no longer matches.
  EXPECT_EQ(NSRegularExpression("a.b", NSRegularExpression::ignoreMetacharacters).numberOfMatchesInString("axb a.b", 0, {0, 7}), 1);
  EXPECT_EQ(NSRegularExpression("^x", NSRegularExpression::anchorsMatchLines).numberOfMatchesInString("x\nx", 0, {0, 3}), 2);
}

struct ReplaceCase {
  const char* pattern;
  const char* text;
  NSRange range;
  const char* templ;
  const char* expected;
};

TEST(NSRegularExpressionTest, TemplatesReplaceEveryMatchInTheRange) {
  // The range {0, 2} leaves the second b at 3 untouched. An unused group expands to nothing, an
  // escaped or trailing dollar stays literal, and "$12" with one group means group 1 followed by
  // the digit 2.
  const ReplaceCase cases[] = {
      {"(\\w)(\\d)", "a1 b2", {0, 5}, "$2$1", "1a 2b"},
      {"b", "abcb", {0, 2}, "[$0]", "a[b]cb"},
      {"(x)?y", "y", {0, 1}, "<$1>", "<>"},
      {"a", "a", {0, 1}, "\\$1 $", "$1 $"},
      {"(a)", "a", {0, 1}, "$12", "a2"},
      {"z", "abc", {0, 3}, "-", "abc"},
  };
  for (const ReplaceCase& c : cases) {
    NSRegularExpression re(c.pattern);
    EXPECT_EQ(re.stringByReplacingMatchesInString(c.text, 0, c.range, c.templ).utf8(), c.expected) << c.pattern;
  }
}

TEST(NSRegularExpressionTest, BadPatternsThrow) {
  try {
    NSRegularExpression re("(unclosed");
    // Reached only when the constructor accepts the pattern; the error has to come from
    // construction, not from the first match.
    FAIL();
  } catch (const NSError& error) {
    EXPECT_EQ(error.domain(), NSCocoaErrorDomain);
    EXPECT_EQ(error.code(), 2048);
  }
}

} // namespace
