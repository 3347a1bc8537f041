#pragma once
// Platform integers, NSNotFound and NSRange: a span of UTF-16 code units as location and length.

#include <cstdint>

using NSInteger = std::int64_t;
using NSUInteger = std::uint64_t;

inline constexpr NSInteger NSNotFound = INT64_MAX;

struct NSRange {
    NSInteger location = 0;
    NSInteger length = 0;

    constexpr NSRange() = default;
    constexpr NSRange(NSInteger location, NSInteger length) : location(location), length(length) {}

    friend constexpr bool operator==(const NSRange&, const NSRange&) = default;
};

constexpr NSRange NSMakeRange(NSInteger location, NSInteger length) { return {location, length}; }
constexpr NSInteger NSMaxRange(NSRange range) { return range.location + range.length; }
