#pragma once
// A compiled regular expression over UTF-16 text (ICU's engine). Matching is thread-safe: every call
// matches on a clone of the compiled pattern.
#include "Foundation/NSRange.h"
#include "Foundation/NSString.h"

#include <memory>
#include <vector>

// One match: the whole match at index 0, then the capture groups in the order of their opening
// parentheses; a group that took no part has location NSNotFound.
class NSTextCheckingResult {
public:
  explicit NSTextCheckingResult(std::vector<NSRange> ranges) : ranges_(std::move(ranges)) {}

  NSRange range() const { return ranges_.front(); }
  NSInteger numberOfRanges() const { return NSInteger(ranges_.size()); }
  NSRange rangeAtIndex(NSInteger index) const { return ranges_.at(std::size_t(index)); }

private:
  std::vector<NSRange> ranges_;
};

class NSRegularExpression {
public:
  enum Options : unsigned {
    caseInsensitive = 1 << 0,
    allowCommentsAndWhitespace = 1 << 1,
    ignoreMetacharacters = 1 << 2,
    dotMatchesLineSeparators = 1 << 3,
    anchorsMatchLines = 1 << 4,
    useUnixLineSeparators = 1 << 5,
    useUnicodeWordBoundaries = 1 << 6,
  };
  enum MatchingOptions : unsigned {
    // Each match must start where the search range, or the previous match, ends.
    anchored = 1 << 2,
    withTransparentBounds = 1 << 3,
    withoutAnchoringBounds = 1 << 4,
  };

  // Throws NSError (Cocoa domain, code 2048) for a pattern that does not compile.
  explicit NSRegularExpression(const NSString& pattern, unsigned options = 0);
  ~NSRegularExpression();
  NSRegularExpression(const NSRegularExpression&) = delete;
  NSRegularExpression& operator=(const NSRegularExpression&) = delete;

  const NSString& pattern() const { return pattern_; }
  unsigned options() const { return options_; }
  NSInteger numberOfCaptureGroups() const;

  // The range is searched as a region of the text: with anchoring bounds (the default) "^" and "$"
  // match at its ends; without transparent bounds (the default) look-around does not see past them.
  NSInteger numberOfMatchesInString(const NSString& string, unsigned options, NSRange range) const;
  std::vector<NSTextCheckingResult> matchesInString(const NSString& string, unsigned options, NSRange range) const;
  // Every match in the range replaced by the template: "$n" is group n (as many digits as name an
  // existing group), "\" takes the next character literally. Text outside the range is kept.
  NSString stringByReplacingMatchesInString(const NSString& string, unsigned options, NSRange range,
                                            const NSString& templ) const;

  struct Compiled;

private:
  NSString pattern_;
  unsigned options_;
  std::unique_ptr<Compiled> compiled_;
};
