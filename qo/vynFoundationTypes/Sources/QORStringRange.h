#pragma once
// A string paired with a range of it that follows every edit made through this type. The range keeps
// its own mode; an edit whose span does not fall on character boundaries changes nothing.

#include "vynFoundationTypes/QORTextRange.h"

namespace qo {

class QORStringRange {
public:
    // The range covers the whole string.
    QORStringRange(NSString string, QORTextMode mode, bool shouldEraseIndexesOnExactReplace);
    QORStringRange(NSString string, QORTextRange range, bool shouldEraseIndexesOnExactReplace);
    QORStringRange(NSString string, QORTextMode mode, const NSString::IndexRange& range, bool shouldEraseIndexesOnExactReplace);

    const NSString& string() const { return string_; }
    const QORTextRange& range() const { return range_; }
    bool shouldEraseIndexesOnExactReplace() const { return shouldEraseIndexesOnExactReplace_; }

    std::optional<NSRange> nsRange() const { return range_.nsRange(string_); }

    NSInteger length() const { return range_.length(); }
    // Moves the upper bound to lower + n, kept inside the string; a negative n empties the range.
    void setLength(NSInteger length);

    void append(const NSString& text);
    QORStringRange appending(const NSString& text) const;
    void prepend(const NSString& text);
    QORStringRange prepending(const NSString& text) const;
    // Takes `newString`, which the caller built as `prefix` followed by the old string, and moves both
    // bounds by the prefix's own length in the range's mode.
    void shiftByPrefix(const NSString& prefix, const NSString& newString);

    void moveLowerBound(NSInteger by);
    QORStringRange movingLowerBound(NSInteger by) const;
    void moveUpperBound(NSInteger by);
    QORStringRange movingUpperBound(NSInteger by) const;
    // Moves both bounds; at either end of the string the range shrinks rather than leaving it.
    void move(NSInteger by);
    QORStringRange moved(NSInteger by) const;

    // Replaces the first occurrence of `target` (searched over the UTF-16 form) and adjusts the range.
    void replaceFirst(const NSString& target, const NSString& replacement);
    QORStringRange replacingFirst(const NSString& target, const NSString& replacement) const;
    // Replaces the span from `from` to `to`, counted in the range's mode; from > to stops the process.
    void replace(NSInteger from, NSInteger to, const NSString& replacement);

    // The whole string, counted in the range's mode.
    void resetToWholeString();

    // Strings compare as Swift strings do, by canonical equivalence.
    friend bool operator==(const QORStringRange& a, const QORStringRange& b);

private:
    NSInteger stringLength() const { return range_.mode.length(string_); }

    NSString string_;
    QORTextRange range_;
    bool shouldEraseIndexesOnExactReplace_;
};

}  // namespace qo
