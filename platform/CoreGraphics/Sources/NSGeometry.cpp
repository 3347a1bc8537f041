/*
 * Rounds a rectangle's edges to whole numbers as option bits ask. The bits are first reduced to
 * one rounding for the minimum, maximum and length of each axis; alignAxis then settles both axes
 * independently and writes into the standardised copy.
 */
#include "CoreGraphics/NSGeometry.h"

#include <cmath>

namespace {

enum class Rounding { none, inward, outward, nearest };

struct AxisOptions {
    Rounding min, max, length;
};

// When several bits are set for the same value, inward wins over outward, and outward over
// nearest.
Rounding rounding(std::uint64_t options, std::uint64_t inward, std::uint64_t outward, std::uint64_t nearest) {
    if (options & inward) return Rounding::inward;
    if (options & outward) return Rounding::outward;
    if (options & nearest) return Rounding::nearest;
    return Rounding::none;
}

// Only exact halves differ: 0.5 goes to 0 with halvesDown and to 1 without.
CGFloat nearest(CGFloat value, bool halvesDown) { return halvesDown ? std::ceil(value - 0.5) : std::floor(value + 0.5); }

// Inward moves a minimum up and a maximum or a length down; outward the other way.
CGFloat roundMin(CGFloat value, Rounding r, bool halvesDown) {
    // Rounding::none would end up as nearest here and in roundMax, so alignAxis rules it out
    // before calling.
    return r == Rounding::inward ? std::ceil(value) : r == Rounding::outward ? std::floor(value) : nearest(value, halvesDown);
}
CGFloat roundMax(CGFloat value, Rounding r, bool halvesDown) {
    return r == Rounding::inward ? std::floor(value) : r == Rounding::outward ? std::ceil(value) : nearest(value, halvesDown);
}

void alignAxis(CGFloat& origin, CGFloat& length, AxisOptions axis, bool halvesDown) {
    CGFloat min = origin, max = origin + length;
    if (axis.min != Rounding::none && axis.max != Rounding::none) {
        min = roundMin(min, axis.min, halvesDown);
        max = roundMax(max, axis.max, halvesDown);
        origin = min;
        // Inward rounding can make the edges cross: 0.2 to 0.7 becomes 1 to 0, which is held at
        // length 0 from origin 1.
        length = std::max<CGFloat>(0, max - min);
    } else if (axis.min != Rounding::none && axis.length != Rounding::none) {
        origin = roundMin(min, axis.min, halvesDown);
        length = roundMax(length, axis.length, halvesDown);
    } else if (axis.max != Rounding::none && axis.length != Rounding::none) {
        length = roundMax(length, axis.length, halvesDown);
        // The origin follows from the rounded length, so the maximum stays whole: a maximum of
        // 10.6 outward and a length of 10.2 inward give 11 - 10 = 1.
        origin = roundMax(max, axis.max, halvesDown) - length;
    }
}

}  // namespace

CGRect NSIntegralRectWithOptions(const CGRect& rect, NSAlignmentOptions options) {
    CGRect result = rect.standardized();
    std::uint64_t o = options;
    AxisOptions x{rounding(o, NSAlignMinXInward, NSAlignMinXOutward, NSAlignMinXNearest),
                  rounding(o, NSAlignMaxXInward, NSAlignMaxXOutward, NSAlignMaxXNearest),
                  rounding(o, NSAlignWidthInward, NSAlignWidthOutward, NSAlignWidthNearest)};
    AxisOptions y{rounding(o, NSAlignMinYInward, NSAlignMinYOutward, NSAlignMinYNearest),
                  rounding(o, NSAlignMaxYInward, NSAlignMaxYOutward, NSAlignMaxYNearest),
                  rounding(o, NSAlignHeightInward, NSAlignHeightOutward, NSAlignHeightNearest)};
    // The flipped option reaches the y axis alone, where it also governs a height rounded to
    // nearest.
    alignAxis(result.origin.x, result.size.width, x, false);
    alignAxis(result.origin.y, result.size.height, y, (o & NSAlignRectFlipped) != 0);
    return result;
}
