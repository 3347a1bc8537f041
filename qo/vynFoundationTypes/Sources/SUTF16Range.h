#pragma once
// A pair of bounds counted in UTF-16 code units.

#include "Foundation/NSString.h"

#include <optional>

namespace qo {

struct SCharacterRange;

struct SUTF16Range {
    NSInteger lowerBound = 0;
    NSInteger upperBound = 0;

    SUTF16Range() = default;
    SUTF16Range(NSInteger lowerBound, NSInteger upperBound) : lowerBound(lowerBound), upperBound(upperBound) {}
    // (location, location + length); an overflowing sum stops the process.
    static SUTF16Range fromLocation(NSInteger location, NSInteger length);
    // An empty range at the location.
    static SUTF16Range fromLocation(NSInteger location) { return SUTF16Range(location, location); }

    bool isEmpty() const { return upperBound - lowerBound == 0; }
    // The text of the range; the range must lie within the string.
    NSString string(const NSString& in) const;
    // None when either bound is not a character boundary.
    std::optional<SCharacterRange> characterRange(const NSString& string) const;

    friend bool operator==(const SUTF16Range&, const SUTF16Range&) = default;
};

}  // namespace qo
