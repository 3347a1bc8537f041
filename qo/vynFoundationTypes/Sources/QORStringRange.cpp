/*
 * Keeps the bounds of a range in step with a string through edits, by arithmetic on element counts
 * in the range's own mode instead of a new search. The mutating methods change the string, the
 * bounds or both in place, and their copying forms run the same method on a copy. A first-match
 * replacement looks up the target in UTF-16, converts the hit to the range's mode and hands it to
 * the general replacement. That one works out the new bounds before it touches the string, so a
 * refused edit leaves both as they were.
 */
#include "vynFoundationTypes/QORStringRange.h"

#include "Foundation/Precondition.h"

#include <algorithm>

namespace qo {

QORStringRange::QORStringRange(NSString string, QORTextMode mode, bool shouldEraseIndexesOnExactReplace)
    : string_(std::move(string)), range_(mode, mode.length(string_)), shouldEraseIndexesOnExactReplace_(shouldEraseIndexesOnExactReplace) {}

// The range is stored as given, not compared with the string, so bounds that do not fit show up
// later, when a method turns them into positions.
QORStringRange::QORStringRange(NSString string, QORTextRange range, bool shouldEraseIndexesOnExactReplace)
    : string_(std::move(string)), range_(range), shouldEraseIndexesOnExactReplace_(shouldEraseIndexesOnExactReplace) {}

QORStringRange::QORStringRange(NSString string, QORTextMode mode, const NSString::IndexRange& range,
                               bool shouldEraseIndexesOnExactReplace)
    : string_(std::move(string)), range_(mode, range, string_), shouldEraseIndexesOnExactReplace_(shouldEraseIndexesOnExactReplace) {}

void QORStringRange::setLength(NSInteger length) {
    // Raising a negative length to 0 keeps the upper bound from passing below the lower one. With
    // lower 3 in a string of 10, a length of 20 gives 3..10 and a length of -1 gives 3..3.
    range_.upperBound = std::min(stringLength(), range_.lowerBound + std::max<NSInteger>(length, 0));
}

// The bounds stay put, so a range that covered the whole string does not grow over the added text.
void QORStringRange::append(const NSString& text) { string_ = string_ + text; }

QORStringRange QORStringRange::appending(const NSString& text) const {
    QORStringRange copy = *this;
    copy.append(text);
    return copy;
}

void QORStringRange::prepend(const NSString& text) {
    if (text.isEmpty()) return;
    shiftByPrefix(text, text + string_);
}

QORStringRange QORStringRange::prepending(const NSString& text) const {
    QORStringRange copy = *this;
    copy.prepend(text);
    return copy;
}

void QORStringRange::shiftByPrefix(const NSString& prefix, const NSString& newString) {
    const NSInteger shift = range_.mode.length(prefix);
    string_ = newString;
    range_.lowerBound += shift;
    range_.upperBound += shift;
}

// The lower bound stops at 0 and at the upper bound: 2..5 moved by -4 becomes 0..5, and moved by
// 10 becomes the empty 5..5.
void QORStringRange::moveLowerBound(NSInteger by) {
    if (by == 0) return;
    range_.lowerBound = std::min(std::max<NSInteger>(range_.lowerBound + by, 0), range_.upperBound);
}

QORStringRange QORStringRange::movingLowerBound(NSInteger by) const {
    QORStringRange copy = *this;
    copy.moveLowerBound(by);
    return copy;
}

void QORStringRange::moveUpperBound(NSInteger by) {
    if (by == 0) return;
    range_.upperBound = std::min(stringLength(), std::max(range_.lowerBound, range_.upperBound + by));
}

QORStringRange QORStringRange::movingUpperBound(NSInteger by) const {
    QORStringRange copy = *this;
    copy.moveUpperBound(by);
    return copy;
}

// The bound that leads in the direction of travel moves first, because each is clamped against the
// other. With 2..5 in a string of 10, a move by 4 sets upper to 9 and then lower to 6; lower first
// would have stuck at 5. Near the end, 6..9 moved by 3 shrinks to 9..10.
void QORStringRange::move(NSInteger by) {
    if (by == 0) return;
    const NSInteger count = stringLength();
    NSInteger& lower = range_.lowerBound;
    NSInteger& upper = range_.upperBound;
    if (by > 0) {
        upper = std::min(count, std::max(lower, upper + by));
        lower = std::min(std::max<NSInteger>(lower + by, 0), upper);
    } else {
        lower = std::min(std::max<NSInteger>(lower + by, 0), upper);
        upper = std::min(count, std::max(lower, upper + by));
    }
}

QORStringRange QORStringRange::moved(NSInteger by) const {
    QORStringRange copy = *this;
    copy.move(by);
    return copy;
}

void QORStringRange::replaceFirst(const NSString& target, const NSString& replacement) {
    const NSRange found = string_.rangeOfString(target);
    if (found.location == NSNotFound) return;
    const auto from = QORTextIndex::convert(found.location, QORTextMode::utf16, range_.mode, string_);
    const auto to = QORTextIndex::convert(NSMaxRange(found), QORTextMode::utf16, range_.mode, string_);
    // A match that starts or ends inside one of the mode's elements has no offset there, so
    // nothing is replaced.
    if (!from || !to) return;
    replace(*from, *to, replacement);
}

QORStringRange QORStringRange::replacingFirst(const NSString& target, const NSString& replacement) const {
    QORStringRange copy = *this;
    copy.replaceFirst(target, replacement);
    return copy;
}

void QORStringRange::replace(NSInteger a, NSInteger b, const NSString& replacement) {
    precondition(a <= b, "Replaced span requires from <= to");
    const NSInteger n = range_.mode.length(replacement);
    const NSInteger d = n - (b - a);
    const NSInteger lower = range_.lowerBound, upper = range_.upperBound;
    NSInteger newLower = lower, newUpper = upper;
    // An insertion exactly at the upper bound lands here and stays outside the range. The order of
    // the tests matters: the later branches can assume that the span and the range overlap.
    if (upper <= a) {
        // The span lies at or after the end of the range.
    } else if (b <= lower) {
        newLower = lower + d;
        newUpper = upper + d;
    } else if (a == lower && b == upper) {
        newLower = shouldEraseIndexesOnExactReplace_ ? 0 : a;
        newUpper = shouldEraseIndexesOnExactReplace_ ? 0 : a + n;
    } else if (a < lower && b > upper) {
        newLower = newUpper = 0;
    } else if (lower < a && b < upper) {
        newUpper = upper + d;
    } else if (lower < a && b >= upper) {
        newUpper = a;
    } else if (a == lower && b > upper) {
        newLower = newUpper = a;
    } else {
        // The span covers the front of the range but not what lies behind it, so the surviving
        // part starts right after the replacement. Replacing 0..4 by one element with the range at
        // 2..8 gives d = -3 and the range 1..5.
        newLower = a + n;
        newUpper = upper + d;
    }

    const NSString::Index start = QORTextIndex(range_.mode, a).stringIndex(string_);
    const NSString::Index end = QORTextIndex(range_.mode, b).stringIndex(string_);
    // Returning here is harmless to the state, since the new bounds are still in locals.
    // Characters mode skips the test because its positions are character boundaries already.
    if (range_.mode != QORTextMode::characters &&
        (!string_.isBoundary(start, NSString::View::characters) || !string_.isBoundary(end, NSString::View::characters)))
        return;
    string_ = string_.replacingSubrange({start, end}, replacement);
    range_.lowerBound = newLower;
    range_.upperBound = newUpper;
}

void QORStringRange::resetToWholeString() {
    range_.lowerBound = 0;
    range_.upperBound = stringLength();
}

// Bounds are compared as plain numbers, so in utf16 mode a composed and a decomposed "é", each
// with its whole-string range, differ (0..1 against 0..2) although the strings are equivalent.
bool operator==(const QORStringRange& a, const QORStringRange& b) {
    return a.range_ == b.range_ && a.shouldEraseIndexesOnExactReplace_ == b.shouldEraseIndexesOnExactReplace_ &&
           a.string_.isCanonicallyEquivalent(b.string_);
}

}  // namespace qo
