/*
 * Moves ranges between three forms: offsets in a mode, positions in a string, and UTF-16 ranges.
 * Most conversions go through positions, and one that needs a boundary the string does not have
 * gives no result instead of rounding.
 */
#include "vynFoundationTypes/QORTextRange.h"

#include "Foundation/Precondition.h"

namespace qo {

QORTextRange::QORTextRange(QORTextMode mode, const NSString::IndexRange& range, const NSString& string)
    : mode(mode),
      lowerBound(string.distance(mode.view(), range.lowerBound)),
      upperBound(string.distance(mode.view(), range.upperBound)) {}

QORTextRange QORTextRange::fromLocation(QORTextMode mode, NSInteger location, NSInteger length) {
    NSInteger upper = 0;
    // The sum is checked as it is made, since signed overflow would otherwise be undefined
    // behaviour.
    precondition(!__builtin_add_overflow(location, length, &upper), "Arithmetic overflow");
    return QORTextRange(mode, location, upper);
}

NSString::IndexRange QORTextRange::range(const NSString& string) const {
    precondition(lowerBound <= upperBound, "Range requires lowerBound <= upperBound");
    return {QORTextIndex(mode, lowerBound).stringIndex(string), QORTextIndex(mode, upperBound).stringIndex(string)};
}

std::optional<NSRange> QORTextRange::nsRange(const NSString& string) const {
    // The string is not consulted here, so bounds out of order give a negative length instead of
    // stopping the process as range() would.
    if (mode == QORTextMode::utf16) return NSRange(lowerBound, upperBound - lowerBound);
    const NSString::IndexRange positions = range(string);
    const auto lower = string.samePosition(positions.lowerBound, NSString::View::utf16);
    const auto upper = string.samePosition(positions.upperBound, NSString::View::utf16);
    if (!lower || !upper) return std::nullopt;
    const NSInteger location = string.distance(NSString::View::utf16, *lower);
    return NSRange(location, string.distance(NSString::View::utf16, *upper) - location);
}

std::optional<NSString> QORTextRange::substring(const NSString& string) const {
    const NSString::IndexRange positions = range(string);
    // Offsets in the other modes can fall inside a character, such as between CR and LF, and a
    // slice there would cut it in two.
    if (mode != QORTextMode::characters &&
        (!string.isBoundary(positions.lowerBound, NSString::View::characters) ||
         !string.isBoundary(positions.upperBound, NSString::View::characters)))
        return std::nullopt;
    return string.substring(positions);
}

std::optional<QORTextRange> QORTextRange::converted(QORTextMode to, const NSString& string) const {
    if (to == mode) return *this;
    const auto lower = QORTextIndex::convert(lowerBound, mode, to, string);
    const auto upper = QORTextIndex::convert(upperBound, mode, to, string);
    // One bound without a counterpart is enough to give up. For "\r\n", utf16 0..2 becomes
    // characters 0..1, while utf16 0..1 has no characters form.
    if (!lower || !upper) return std::nullopt;
    return QORTextRange(to, *lower, *upper);
}

std::string QORTextRange::summary() const {
    return std::string(mode.name()) + ":{" + std::to_string(lowerBound) + "," + std::to_string(upperBound) + "}";
}

}  // namespace qo
