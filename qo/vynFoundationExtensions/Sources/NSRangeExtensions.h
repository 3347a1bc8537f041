#pragma once
// Constructors and tests on NSRange. The caller keeps every sum and difference from overflowing.

#include "Foundation/NSRange.h"

namespace qo {

inline constexpr NSRange nsRangeNotFound{NSNotFound, 0};

// The constructors are named after their first argument.
constexpr NSRange nsRangeFromStart(NSInteger start, NSInteger end) { return {start, end - start}; }
constexpr NSRange nsRangeFromEnd(NSInteger end, NSInteger start) { return {start, end - start}; }
constexpr NSRange nsRangeAt(NSInteger location) { return {location, 0}; }
constexpr NSRange nsRangeOfLength(NSInteger length) { return {0, length}; }
constexpr NSRange nsRangeOfLength(NSInteger length, NSInteger location) { return {location, length}; }

// The end moves by n.
constexpr NSRange extended(NSRange range, NSInteger by) { return {range.location, range.length + by}; }
// The location moves by n; the end stays.
constexpr NSRange movingLocation(NSRange range, NSInteger by) { return {range.location + by, range.length - by}; }
constexpr bool isEmpty(NSRange range) { return range.length <= 0; }
constexpr NSInteger end(NSRange range) { return range.location + range.length; }
constexpr bool contains(NSRange range, NSRange other) {
    return other.location >= range.location && end(other) <= end(range);
}

}  // namespace qo
