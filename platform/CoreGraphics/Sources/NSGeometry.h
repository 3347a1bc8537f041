#pragma once
// Foundation's geometry additions over the Core Graphics values: edge insets, rectangle edges and rounding
// a rectangle to whole points.

#include "CoreGraphics/CGGeometry.h"

#include <cstdint>

struct NSEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;
    friend constexpr bool operator==(const NSEdgeInsets&, const NSEdgeInsets&) = default;
};

constexpr NSEdgeInsets NSEdgeInsetsZero{};

// An edge of a rectangle; it hashes by its raw value, as enumerations do.
enum class NSRectEdge : unsigned { minX = 0, minY = 1, maxX = 2, maxY = 3 };

// For each edge and each dimension, which way to round: inward, outward or to the nearest whole
// point. Per axis, two of minimum, maximum and length decide; the third follows from them.
enum NSAlignmentOptions : std::uint64_t {
    NSAlignMinXInward = 1ULL << 0,
    NSAlignMinYInward = 1ULL << 1,
    NSAlignMaxXInward = 1ULL << 2,
    NSAlignMaxYInward = 1ULL << 3,
    NSAlignWidthInward = 1ULL << 4,
    NSAlignHeightInward = 1ULL << 5,
    NSAlignMinXOutward = 1ULL << 8,
    NSAlignMinYOutward = 1ULL << 9,
    NSAlignMaxXOutward = 1ULL << 10,
    NSAlignMaxYOutward = 1ULL << 11,
    NSAlignWidthOutward = 1ULL << 12,
    NSAlignHeightOutward = 1ULL << 13,
    NSAlignMinXNearest = 1ULL << 16,
    NSAlignMinYNearest = 1ULL << 17,
    NSAlignMaxXNearest = 1ULL << 18,
    NSAlignMaxYNearest = 1ULL << 19,
    NSAlignWidthNearest = 1ULL << 20,
    NSAlignHeightNearest = 1ULL << 21,
    // Halves on the y axis round towards smaller y, as in a flipped view.
    NSAlignRectFlipped = 1ULL << 63,
    NSAlignAllEdgesInward = NSAlignMinXInward | NSAlignMaxXInward | NSAlignMinYInward | NSAlignMaxYInward,
    NSAlignAllEdgesOutward = NSAlignMinXOutward | NSAlignMaxXOutward | NSAlignMinYOutward | NSAlignMaxYOutward,
    NSAlignAllEdgesNearest = NSAlignMinXNearest | NSAlignMaxXNearest | NSAlignMinYNearest | NSAlignMaxYNearest,
};

constexpr NSAlignmentOptions operator|(NSAlignmentOptions a, NSAlignmentOptions b) {
    return NSAlignmentOptions(std::uint64_t(a) | std::uint64_t(b));
}

// The standardised rectangle with its edges rounded as the options say. An axis for which the
// options name fewer than two of minimum, maximum and length keeps its values; when all three
// are named, minimum and maximum decide.
CGRect NSIntegralRectWithOptions(const CGRect& rect, NSAlignmentOptions options);
