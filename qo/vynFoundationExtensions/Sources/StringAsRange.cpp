/*
 * Finds text enclosed by characters from delimiter sets, in either direction. One helper locates a
 * single pair of delimiters inside a UTF-16 range; the single searches return its first answer,
 * and the search for all ranges calls it again on what remains until no pair is left. Optional
 * index ranges are turned into UTF-16 ranges before the search, and the pair found is turned back
 * into positions of the text between.
 */
#include "vynFoundationExtensions/StringAsRange.h"

#include "Foundation/CharacterSet.h"

namespace qo {
namespace {

// Whole ranges are kept rather than locations, since a delimiter outside the basic plane takes two
// UTF-16 units.
struct Delimited {
    NSRange opening;
    NSRange closing;
};

// The opening and closing delimiters of the first enclosed range in `range`, in UTF-16 units.
std::optional<Delimited> findDelimited(const NSString& text, const CharacterSet& opening, const CharacterSet& closing,
                                       StringAsRange::SearchDirection direction, NSRange range) {
    using Options = NSString::CompareOptions;
    const NSInteger end = NSMaxRange(range);
    if (direction == StringAsRange::SearchDirection::forward) {
        const NSRange open = text.rangeOfCharacterFromSet(opening, Options::none, range);
        if (open.location == NSNotFound) return std::nullopt;
        // Starts after the opening delimiter; with one set for both ends, the same character would
        // otherwise match as its own closing.
        const NSRange close = text.rangeOfCharacterFromSet(closing, Options::none, NSRange(NSMaxRange(open), end - NSMaxRange(open)));
        if (close.location == NSNotFound) return std::nullopt;
        return Delimited{open, close};
    }
    // Backwards the closing delimiter is found first, then the nearest opening one before it. In
    // "(a(b)" this yields "b", while the forward search pairs the first "(" with the ")" and
    // yields "a(b".
    const NSRange close = text.rangeOfCharacterFromSet(closing, Options::backwards, range);
    if (close.location == NSNotFound) return std::nullopt;
    const NSRange open =
        text.rangeOfCharacterFromSet(opening, Options::backwards, NSRange(range.location, close.location - range.location));
    if (open.location == NSNotFound) return std::nullopt;
    return Delimited{open, close};
}

NSRange utf16Range(const NSString& text, const std::optional<NSString::IndexRange>& in) {
    if (!in) return NSRange(0, text.length());
    const NSInteger lower = text.distance(NSString::View::utf16, in->lowerBound);
    return NSRange(lower, text.distance(NSString::View::utf16, in->upperBound) - lower);
}

// Two adjacent delimiters give an empty range, which still counts as found.
NSString::IndexRange positions(const Delimited& found) {
    return {{NSMaxRange(found.opening), 0}, {found.closing.location, 0}};
}

}  // namespace

std::vector<NSString::IndexRange> StringAsRange::rangesEnclosedBy(const NSString& delimiters, SearchDirection direction,
                                                                  std::optional<NSString::IndexRange> in) const {
    const CharacterSet set(delimiters);
    std::vector<NSString::IndexRange> result;
    NSRange remaining = utf16Range(instance(), in);
    // Each round takes both delimiters out of the remainder, so the loop ends and no delimiter
    // serves two ranges. With an odd number of them the direction matters: "*a*b*" gives "a"
    // forward and "b" backward.
    while (const auto found = findDelimited(instance(), set, set, direction, remaining)) {
        result.push_back(positions(*found));
        // The remainder leaves out the delimiter that closed (or, backwards, opened) the range.
        if (direction == SearchDirection::forward) {
            const NSInteger start = NSMaxRange(found->closing);
            remaining = NSRange(start, NSMaxRange(remaining) - start);
        } else {
            remaining = NSRange(remaining.location, found->opening.location - remaining.location);
        }
    }
    return result;
}

std::optional<NSString::IndexRange> StringAsRange::rangeEnclosedBy(const NSString& delimiters, SearchDirection direction,
                                                                   std::optional<NSString::IndexRange> in) const {
    return rangeBetween(delimiters, delimiters, direction, in);
}

std::optional<NSString::IndexRange> StringAsRange::rangeBetween(const NSString& opening, const NSString& closing,
                                                                SearchDirection direction,
                                                                std::optional<NSString::IndexRange> in) const {
    const auto found = findDelimited(instance(), CharacterSet(opening), CharacterSet(closing), direction, utf16Range(instance(), in));
    if (!found) return std::nullopt;
    return positions(*found);
}

}  // namespace qo
