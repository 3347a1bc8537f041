#pragma once
// A pair of bounds counted in characters (extended grapheme clusters).

#include "Foundation/NSString.h"

#include <optional>

namespace qo {

struct SUTF16Range;

struct SCharacterRange {
    NSInteger lowerBound = 0;
    NSInteger upperBound = 0;

    SCharacterRange() = default;
    SCharacterRange(NSInteger lowerBound, NSInteger upperBound) : lowerBound(lowerBound), upperBound(upperBound) {}
    // (location, location + length); an overflowing sum stops the process.
    static SCharacterRange fromLocation(NSInteger location, NSInteger length);

    NSInteger length() const { return upperBound - lowerBound; }
    // Offsets outside the string or out of order stop the process.
    NSString::IndexRange range(const NSString& string) const;
    NSString substring(const NSString& string) const;
    // None when either bound is not a UTF-16 boundary.
    std::optional<SUTF16Range> utf16Range(const NSString& string) const;
};

}  // namespace qo
