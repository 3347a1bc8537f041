/*
 * Turns character offsets into string positions and from there into text or UTF-16 offsets. Both
 * conversions go through range(), so they share its order check.
 */
#include "vynFoundationTypes/SCharacterRange.h"

#include "vynFoundationTypes/SUTF16Range.h"

#include "Foundation/Precondition.h"

namespace qo {

SCharacterRange SCharacterRange::fromLocation(NSInteger location, NSInteger length) {
    NSInteger upper = 0;
    // The check itself computes the sum, so without it upper would stay 0. (1, 2) gives the bounds
    // (1, 3).
    precondition(!__builtin_add_overflow(location, length, &upper), "Arithmetic overflow");
    return SCharacterRange(location, upper);
}

NSString::IndexRange SCharacterRange::range(const NSString& string) const {
    precondition(lowerBound <= upperBound, "Range requires lowerBound <= upperBound");
    return {string.index(NSString::View::characters, lowerBound), string.index(NSString::View::characters, upperBound)};
}

NSString SCharacterRange::substring(const NSString& string) const { return string.substring(range(string)); }

std::optional<SUTF16Range> SCharacterRange::utf16Range(const NSString& string) const {
    // Character boundaries are always UTF-16 boundaries.
    const NSString::IndexRange positions = range(string);
    // Measures the same two positions again in code units: characters (1, 3) of "a", a surrogate
    // pair and "e" with a combining accent become (1, 5).
    return SUTF16Range(string.distance(NSString::View::utf16, positions.lowerBound),
                       string.distance(NSString::View::utf16, positions.upperBound));
}

}  // namespace qo
