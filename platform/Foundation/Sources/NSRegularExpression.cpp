/*
 * Runs ICU regular expressions over the UTF-16 units of an NSString. The constructor compiles the
 * pattern once; every search then builds a short-lived Matcher that clones the compiled pattern,
 * binds the clone to the text and region, and reports matches through a callback. Counting,
 * collecting and replacing differ only in the callback they pass to forEach. Ranges and ICU's
 * offsets both count UTF-16 units, so they pass through without conversion.
 */
#include "Foundation/NSRegularExpression.h"

#include "Foundation/NSError.h"

#include <unicode/uregex.h>

#include <functional>

// Owns the ICU handle. If the NSRegularExpression constructor throws, its own destructor does not
// run, but this one does, because compiled_ is already built by then.
struct NSRegularExpression::Compiled {
  URegularExpression* expression = nullptr;
  ~Compiled() { uregex_close(expression); }
};

namespace {

// The class's option bits have their own values, so each is translated by name; bits without a
// counterpart here are dropped.
uint32_t icuFlags(unsigned options) {
  uint32_t flags = 0;
  if (options & NSRegularExpression::caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
  if (options & NSRegularExpression::allowCommentsAndWhitespace) flags |= UREGEX_COMMENTS;
  if (options & NSRegularExpression::ignoreMetacharacters) flags |= UREGEX_LITERAL;
  if (options & NSRegularExpression::dotMatchesLineSeparators) flags |= UREGEX_DOTALL;
  if (options & NSRegularExpression::anchorsMatchLines) flags |= UREGEX_MULTILINE;
  if (options & NSRegularExpression::useUnixLineSeparators) flags |= UREGEX_UNIX_LINES;
  if (options & NSRegularExpression::useUnicodeWordBoundaries) flags |= UREGEX_UWORD;
  return flags;
}

// A clone of the compiled pattern set on the text's region; closed when it goes.
class Matcher {
public:
  // ICU calls do nothing once status holds a failure, so one check at the end covers the whole
  // sequence. ICU keeps a pointer to the text instead of copying it, so the string must outlive
  // the Matcher. A range outside the text makes the region call fail, and forEach then reports no
  // match.
  Matcher(URegularExpression* compiled, const NSString& string, unsigned options, NSRange range) {
    UErrorCode status = U_ZERO_ERROR;
    expression_ = uregex_clone(compiled, &status);
    const std::u16string& units = string.utf16();
    uregex_setText(expression_, reinterpret_cast<const UChar*>(units.data()), int32_t(units.size()), &status);
    uregex_setRegion64(expression_, range.location, NSMaxRange(range), &status);
    // The option bit turns anchoring bounds off while ICU's argument turns them on, hence the
    // negation.
    uregex_useAnchoringBounds(expression_, !(options & NSRegularExpression::withoutAnchoringBounds), &status);
    uregex_useTransparentBounds(expression_, (options & NSRegularExpression::withTransparentBounds) != 0, &status);
    ok_ = U_SUCCESS(status);
    anchored_ = (options & NSRegularExpression::anchored) != 0;
    expectedStart_ = range.location;
  }
  ~Matcher() { uregex_close(expression_); }
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;

  // Calls `found` with each match's ranges, in order.
  void forEach(const std::function<void(const std::vector<NSRange>&)>& found) {
    if (!ok_)
      return;
    UErrorCode status = U_ZERO_ERROR;
    int32_t groups = uregex_groupCount(expression_, &status);
    // One slot more than the group count, for the whole match at index 0. The vector is reused for
    // the next match, so a callback must copy what it wants to keep.
    std::vector<NSRange> ranges(std::size_t(groups) + 1);
    while (U_SUCCESS(status) && uregex_findNext(expression_, &status) && U_SUCCESS(status)) {
      for (int32_t g = 0; g <= groups; ++g) {
        int64_t start = uregex_start64(expression_, g, &status);
        int64_t end = uregex_end64(expression_, g, &status);
        // ICU gives -1 as the start of a group that took no part in the match.
        ranges[std::size_t(g)] = start < 0 ? NSRange(NSNotFound, 0) : NSRange(start, end - start);
      }
      // Contiguity is checked here after each find. Searching "a" in "aaba" from 0 reports the
      // matches at 0 and 1, then finds one at 3 where 2 was expected and stops.
      if (anchored_ && ranges[0].location != expectedStart_)
        return;
      expectedStart_ = NSMaxRange(ranges[0]);
      found(ranges);
    }
  }

private:
  URegularExpression* expression_ = nullptr;
  bool ok_ = false;
  bool anchored_ = false;
  NSInteger expectedStart_ = 0;
};

} // namespace

NSRegularExpression::NSRegularExpression(const NSString& pattern, unsigned options)
    : pattern_(pattern), options_(options), compiled_(std::make_unique<Compiled>()) {
  UParseError parseError{};
  UErrorCode status = U_ZERO_ERROR;
  const std::u16string& units = pattern.utf16();
  compiled_->expression = uregex_open(reinterpret_cast<const UChar*>(units.data()), int32_t(units.size()),
                                      icuFlags(options), &parseError, &status);
  if (U_FAILURE(status))
    throw NSError(NSCocoaErrorDomain, 2048,
                  {{NSLocalizedDescriptionKey, "The value \u201c" + pattern.utf8() + "\u201d is invalid."},
                   {"NSInvalidValue", pattern.utf8()}});
}

// Defaulted here rather than in the header because unique_ptr needs the complete Compiled type to
// delete it.
NSRegularExpression::~NSRegularExpression() = default;

NSInteger NSRegularExpression::numberOfCaptureGroups() const {
  UErrorCode status = U_ZERO_ERROR;
  return uregex_groupCount(compiled_->expression, &status);
}

NSInteger NSRegularExpression::numberOfMatchesInString(const NSString& string, unsigned options,
                                                       NSRange range) const {
  NSInteger count = 0;
  Matcher(compiled_->expression, string, options, range).forEach([&](const std::vector<NSRange>&) { ++count; });
  return count;
}

std::vector<NSTextCheckingResult> NSRegularExpression::matchesInString(const NSString& string, unsigned options,
                                                                       NSRange range) const {
  std::vector<NSTextCheckingResult> results;
  Matcher(compiled_->expression, string, options, range).forEach([&](const std::vector<NSRange>& ranges) {
    results.emplace_back(ranges);
  });
  return results;
}

// Copies the text between matches and expands the template for each match; `copied` marks the end
// of the source text already handled. With pattern "([0-9])", template "[$1]" and text "a1b", the
// match at 1 appends "a" and then "[1]", `copied` becomes 2, and the final append adds "b".
NSString NSRegularExpression::stringByReplacingMatchesInString(const NSString& string, unsigned options,
                                                               NSRange range, const NSString& templ) const {
  const std::u16string& text = string.utf16();
  const std::u16string& t = templ.utf16();
  std::u16string out;
  std::size_t copied = 0;
  Matcher(compiled_->expression, string, options, range).forEach([&](const std::vector<NSRange>& ranges) {
    out.append(text, copied, std::size_t(ranges[0].location) - copied);
    for (std::size_t i = 0; i < t.size(); ++i) {
      char16_t c = t[i];
      if (c == u'\\' && i + 1 < t.size()) {
        out += t[++i];
      } else if (c == u'$' && i + 1 < t.size() && t[i + 1] >= u'0' && t[i + 1] <= u'9') {
        std::size_t group = std::size_t(t[++i] - u'0');
        // Takes a further digit only while the number still names a group. With two groups, "$12"
        // is group 1 followed by a literal "2"; with twelve groups it is group 12.
        while (i + 1 < t.size() && t[i + 1] >= u'0' && t[i + 1] <= u'9' &&
               group * 10 + std::size_t(t[i + 1] - u'0') < ranges.size())
          group = group * 10 + std::size_t(t[++i] - u'0');
        // The first digit is taken unchecked, so the number may still name no group; such a
        // reference, like a group that took no part, inserts nothing.
        if (group < ranges.size() && ranges[group].location != NSNotFound)
          out.append(text, std::size_t(ranges[group].location), std::size_t(ranges[group].length));
      } else {
        out += c;
      }
    }
    copied = std::size_t(NSMaxRange(ranges[0]));
  });
  out.append(text, copied, std::u16string::npos);
  return NSString(std::move(out));
}
