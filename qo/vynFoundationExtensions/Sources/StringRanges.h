#pragma once
// Conversions between NSRange (UTF-16 offsets) and ranges of character positions of a string.
// Made fresh by qo::ranges(string) on every use.

#include "Foundation/NSString.h"

#include <optional>
#include <vector>

namespace qo {

class StringRanges {
public:
    explicit StringRanges(NSString instance) : instance(std::move(instance)) {}

    // The whole string in UTF-16 units.
    NSRange nsRange() const;
    // The whole string in positions.
    NSString::IndexRange range() const;
    // The positions at UTF-16 offsets location and location + length; both must lie within the string.
    NSString::IndexRange range(NSInteger location, NSInteger length) const;
    // None for NSNotFound, for ends beyond the string and for ends off character boundaries.
    std::optional<NSString::IndexRange> range(NSRange from) const;
    NSRange nsRange(const NSString::IndexRange& from) const;
    // Each range converted as range(location, length), unchecked.
    std::vector<NSString::IndexRange> ranges(const std::vector<NSRange>& from) const;

    const NSString instance;
};

inline StringRanges ranges(const NSString& string) { return StringRanges(string); }

// The text of an NSRange of the string; the range must lie within it.
NSString substring(const NSString& string, NSRange nsRange);

}  // namespace qo
