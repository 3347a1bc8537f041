#pragma once
// Locations and ranges in a content storage's text, as UTF-16 offsets from its start.

#include "Foundation/NSComparisonResult.h"
#include "Foundation/NSRange.h"

#include <compare>
#include <optional>

class NSTextLocation {
public:
    constexpr NSTextLocation() = default;
    constexpr explicit NSTextLocation(NSInteger offset) : offset_(offset) {}

    constexpr NSInteger offset() const { return offset_; }
    constexpr NSComparisonResult compare(const NSTextLocation& other) const
    {
        return offset_ < other.offset_ ? NSOrderedAscending : offset_ > other.offset_ ? NSOrderedDescending : NSOrderedSame;
    }
    friend constexpr auto operator<=>(const NSTextLocation&, const NSTextLocation&) = default;

private:
    NSInteger offset_ = 0;
};

// From `location` up to, not including, `endLocation`.
class NSTextRange {
public:
    explicit NSTextRange(NSTextLocation location) : location_(location), endLocation_(location) {}
    // An end before the location raises NSInvalidArgumentException.
    NSTextRange(NSTextLocation location, NSTextLocation endLocation);
    static NSTextRange fromNSRange(NSRange range);

    NSTextLocation location() const { return location_; }
    NSTextLocation endLocation() const { return endLocation_; }
    bool isEmpty() const { return location_ == endLocation_; }
    NSInteger length() const { return endLocation_.offset() - location_.offset(); }
    NSRange nsRange() const { return {location_.offset(), length()}; }

    bool containsLocation(NSTextLocation location) const { return location_ <= location && location < endLocation_; }
    bool containsRange(const NSTextRange& range) const
    {
        return location_ <= range.location_ && range.endLocation_ <= endLocation_;
    }
    // Ranges that share a location; an empty range meets the ranges it lies within or at the end of.
    bool intersectsWithTextRange(const NSTextRange& range) const;
    std::optional<NSTextRange> textRangeByIntersectingWithTextRange(const NSTextRange& range) const;
    NSTextRange textRangeByFormingUnionWithTextRange(const NSTextRange& range) const;

    friend bool operator==(const NSTextRange&, const NSTextRange&) = default;

private:
    NSTextLocation location_;
    NSTextLocation endLocation_;
};
