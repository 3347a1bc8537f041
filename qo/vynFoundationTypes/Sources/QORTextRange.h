#pragma once
// A range of offsets counted in one text mode, with an exclusive upper bound. Bounds are not checked
// on construction; the conversions expect 0 <= lowerBound <= upperBound <= the string's length.

#include "vynFoundationTypes/QORTextIndex.h"

#include <string>

namespace qo {

struct QORTextRange {
    QORTextMode mode;
    NSInteger lowerBound = 0;
    NSInteger upperBound = 0;

    explicit QORTextRange(QORTextMode mode) : mode(mode) {}
    QORTextRange(QORTextMode mode, NSInteger upperBound) : mode(mode), upperBound(upperBound) {}
    QORTextRange(QORTextMode mode, NSInteger lowerBound, NSInteger upperBound)
        : mode(mode), lowerBound(lowerBound), upperBound(upperBound) {}
    // Each bound is the distance in the mode from the start of the string to that position.
    QORTextRange(QORTextMode mode, const NSString::IndexRange& range, const NSString& string);
    // (location, location + length); an overflowing sum stops the process.
    static QORTextRange fromLocation(QORTextMode mode, NSInteger location, NSInteger length);

    NSInteger length() const { return upperBound - lowerBound; }
    QORTextRange withUpperBound(NSInteger bound) const { return QORTextRange(mode, lowerBound, bound); }

    // The positions of both bounds; bounds outside the string or out of order stop the process.
    NSString::IndexRange range(const NSString& string) const;
    // The UTF-16 range; a utf16 range is taken as it is, other modes need UTF-16 boundaries.
    std::optional<NSRange> nsRange(const NSString& string) const;
    // The slice between the bounds, or none when a bound is not on a character boundary.
    std::optional<NSString> substring(const NSString& string) const;
    std::optional<QORTextRange> converted(QORTextMode to, const NSString& string) const;

    // "utf16:{3,7}".
    std::string summary() const;

    friend bool operator==(const QORTextRange& a, const QORTextRange& b) {
        return a.mode == b.mode && a.lowerBound == b.lowerBound && a.upperBound == b.upperBound;
    }
};

}  // namespace qo
