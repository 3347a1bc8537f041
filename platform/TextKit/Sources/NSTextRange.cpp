/*
 * Builds and combines half-open ranges of text offsets. The two-location constructor rejects a
 * reversed range, and the other methods build their results through it.
 */
#include "TextKit/NSTextRange.h"

#include "Foundation/NSException.h"

#include <algorithm>

NSTextRange::NSTextRange(NSTextLocation location, NSTextLocation endLocation) : location_(location), endLocation_(endLocation)
{
    if (endLocation < location) {
        NSException::raise(NSInvalidArgumentException, "A text range cannot end at " + std::to_string(endLocation.offset()) +
                                                           ", before its location " + std::to_string(location.offset()));
    }
}

NSTextRange NSTextRange::fromNSRange(NSRange range)
{
    return NSTextRange(NSTextLocation(range.location), NSTextLocation(range.location + range.length));
}

bool NSTextRange::intersectsWithTextRange(const NSTextRange& range) const
{
    if (isEmpty() || range.isEmpty()) {
        // An empty range at 2 meets 0 to 2, since both bounds come to 2.
        return std::max(location_, range.location_) <= std::min(endLocation_, range.endLocation_);
    }
    // Strict comparison keeps touching ranges apart: 0 to 2 does not meet 2 to 4.
    return location_ < range.endLocation_ && range.location_ < endLocation_;
}

std::optional<NSTextRange> NSTextRange::textRangeByIntersectingWithTextRange(const NSTextRange& range) const
{
    // Checked first, since apart ranges would give a reversed pair and make the constructor raise.
    if (!intersectsWithTextRange(range)) return std::nullopt;
    return NSTextRange(std::max(location_, range.location_), std::min(endLocation_, range.endLocation_));
}

NSTextRange NSTextRange::textRangeByFormingUnionWithTextRange(const NSTextRange& range) const
{
    return NSTextRange(std::min(location_, range.location_), std::max(endLocation_, range.endLocation_));
}
