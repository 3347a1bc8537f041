/*
 * Runs a shared compiled expression over a text and reshapes what it reports. Character ranges are
 * turned into UTF-16 ranges on the way in, and match ranges are turned back into positions on the
 * way out. The position form of the matches is built on the UTF-16 form, which in turn uses the
 * plain matcher, so options and match order are the same in all three.
 */
#include "vynFoundationExtensions/QORRegularExpression.h"

namespace qo::QORRegularExpression {
namespace {

NSRange utf16Range(const NSString& text, const std::optional<CharacterRange>& range) {
  if (!range)
    return NSRange(0, text.length());
  return NSRange(range->lowerBound.utf16, range->upperBound.utf16 - range->lowerBound.utf16);
}

} // namespace

std::vector<std::vector<NSRange>> Matches::ranges(const NSString& in, unsigned options,
                                                  std::optional<NSRange> range) const {
  std::vector<std::vector<NSRange>> out;
  for (const NSTextCheckingResult& match : instance()->matchesInString(in, options, range.value_or(NSRange(0, in.length())))) {
    std::vector<NSRange> ranges;
    for (NSInteger i = 0; i < match.numberOfRanges(); ++i)
      ranges.push_back(match.rangeAtIndex(i));
    out.push_back(std::move(ranges));
  }
  return out;
}

std::vector<std::vector<NSRange>> IndexableMatches::nsRanges(const NSString& in, unsigned options,
                                                             std::optional<CharacterRange> range) const {
  return Matches(instance()).ranges(in, options, utf16Range(in, range));
}

std::vector<std::vector<std::optional<CharacterRange>>> IndexableMatches::ranges(const NSString& in, unsigned options,
                                                                                 std::optional<CharacterRange> range) const {
  std::vector<std::vector<std::optional<CharacterRange>>> out;
  for (const std::vector<NSRange>& match : nsRanges(in, options, range)) {
    std::vector<std::optional<CharacterRange>> ranges;
    for (NSRange r : match) {
      // Tested before any arithmetic, because NSNotFound is a marker and not an offset. The empty
      // entry keeps group numbers usable as indices: "(a)|(b)" on "b" gives 0..1, none, 0..1.
      if (r.location == NSNotFound)
        ranges.push_back(std::nullopt);
      else
        ranges.push_back(CharacterRange{{r.location, 0}, {NSMaxRange(r), 0}});
    }
    out.push_back(std::move(ranges));
  }
  return out;
}

// An empty match counts too, so "a*" has a match in any text.
bool Main::hasMatch(const NSString& in, unsigned options, std::optional<CharacterRange> range) const {
  return instance()->numberOfMatchesInString(in, options, utf16Range(in, range)) > 0;
}

// In the template, $1 and the like stand for groups. Text outside the range is still part of the
// result, unchanged.
NSString Main::replacingMatches(const NSString& in, const NSString& withTemplate, unsigned options,
                                std::optional<CharacterRange> range) const {
  return instance()->stringByReplacingMatchesInString(in, options, utf16Range(in, range), withTemplate);
}

} // namespace qo::QORRegularExpression
