/*
 * A plain value holding four edge distances, zero by default and compared member by member, with
 * arguments ordered top, left, bottom, right.
 */
#pragma once
// Distances inward from each edge of a rectangle.

#include "CoreGraphics/CGGeometry.h"

struct NSEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;

    friend constexpr bool operator==(const NSEdgeInsets&, const NSEdgeInsets&) = default;
};

inline constexpr NSEdgeInsets NSEdgeInsetsZero{};

constexpr NSEdgeInsets NSEdgeInsetsMake(CGFloat top, CGFloat left, CGFloat bottom, CGFloat right) {
    return {top, left, bottom, right};
}
