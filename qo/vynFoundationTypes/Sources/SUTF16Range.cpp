/*
 * Cuts text by code unit offsets and converts such offsets to character offsets, refusing bounds
 * that would split a character.
 */
#include "vynFoundationTypes/SUTF16Range.h"

#include "vynFoundationTypes/SCharacterRange.h"

#include "Foundation/Precondition.h"

namespace qo {

SUTF16Range SUTF16Range::fromLocation(NSInteger location, NSInteger length) {
    NSInteger upper = 0;
    precondition(!__builtin_add_overflow(location, length, &upper), "Arithmetic overflow");
    return SUTF16Range(location, upper);
}

NSString SUTF16Range::string(const NSString& in) const {
    // NSRange takes a length, not an end: (1, 5) is passed as location 1, length 4.
    return in.substringWithRange(NSRange(lowerBound, upperBound - lowerBound));
}

std::optional<SCharacterRange> SUTF16Range::characterRange(const NSString& string) const {
    precondition(lowerBound <= upperBound, "Range requires lowerBound <= upperBound");
    const NSString::Index lower = string.index(NSString::View::utf16, lowerBound);
    const NSString::Index upper = string.index(NSString::View::utf16, upperBound);
    // Both ends are tested before counting, because a code unit offset may fall between surrogates
    // or before a combining accent. Such a bound gives none and is not rounded.
    if (!string.isBoundary(lower, NSString::View::characters) || !string.isBoundary(upper, NSString::View::characters))
        return std::nullopt;
    return SCharacterRange(string.distance(NSString::View::characters, lower), string.distance(NSString::View::characters, upper));
}

}  // namespace qo
