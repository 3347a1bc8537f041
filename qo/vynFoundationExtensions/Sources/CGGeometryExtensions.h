#pragma once
// Fixed sizes and frames, constructors from fewer values, copies with one field replaced, insets,
// centring, rounding to whole points, a debugging print and an ordering of sizes, over the Core
// Graphics values.

#include "CoreGraphics/CGGeometry.h"
#include "CoreGraphics/NSGeometry.h"
#include "Foundation/Any.h"

#include <optional>
#include <vector>

namespace qo {

// A view dimension without intrinsic size, the platform's value for views.
inline constexpr CGFloat noIntrinsicMetric = -1;

inline constexpr CGSize size100x100{100, 100};
inline constexpr CGSize size320x240{320, 240};
inline constexpr CGSize size640x480{640, 480};
inline constexpr CGSize defaultWindowSize{640, 420};

inline constexpr CGRect rect100x100() { return CGRect(0, 0, 100, 100); }
inline constexpr CGRect rect320x240() { return CGRect(0, 0, 320, 240); }
inline constexpr CGRect rect640x480() { return CGRect(0, 0, 640, 480); }

// ---- CGRect

inline constexpr CGRect rectWithSide(CGFloat side) { return CGRect(0, 0, side, side); }
inline constexpr CGRect rectWithWidth(CGFloat width) { return CGRect(0, 0, width, 0); }
inline constexpr CGRect rectWithWidth(CGFloat width, CGFloat height) { return CGRect(0, 0, width, height); }
inline constexpr CGRect rectWithSize(CGSize size) { return CGRect(CGPoint{}, size); }
inline constexpr CGRect rectWithOrigin(CGPoint origin) { return CGRect(origin, CGSize{}); }
// Sizes stay negative when `to` lies before `from`.
inline constexpr CGRect rectFrom(CGPoint from, CGPoint to) { return CGRect(from.x, from.y, to.x - from.x, to.y - from.y); }

inline constexpr CGRect withX(CGRect r, CGFloat x) { return r.origin.x = x, r; }
inline constexpr CGRect withY(CGRect r, CGFloat y) { return r.origin.y = y, r; }
inline constexpr CGRect withWidth(CGRect r, CGFloat width) { return r.size.width = width, r; }
inline constexpr CGRect withHeight(CGRect r, CGFloat height) { return r.size.height = height, r; }
inline constexpr CGRect withOrigin(CGRect r, CGPoint origin) { return r.origin = origin, r; }
inline constexpr CGRect withSize(CGRect r, CGSize size) { return r.size = size, r; }

// Insets never clamp: a rectangle inset past its size gets a negative size. "top" adds to y
// whatever the direction of the coordinate system.
inline constexpr CGRect insetBy(const CGRect& r, NSEdgeInsets insets) {
    return CGRect(r.origin.x + insets.left, r.origin.y + insets.top, r.size.width - (insets.left + insets.right),
                  r.size.height - (insets.top + insets.bottom));
}
inline constexpr CGRect insetAll(const CGRect& r, CGFloat a) { return insetBy(r, {a, a, a, a}); }
inline constexpr CGRect insetLeft(const CGRect& r, CGFloat a) { return insetBy(r, {0, a, 0, 0}); }
inline constexpr CGRect insetRight(const CGRect& r, CGFloat a) { return insetBy(r, {0, 0, 0, a}); }
inline constexpr CGRect insetTop(const CGRect& r, CGFloat a) { return insetBy(r, {a, 0, 0, 0}); }
inline constexpr CGRect insetBottom(const CGRect& r, CGFloat a) { return insetBy(r, {0, 0, a, 0}); }

// Centred by the standardised widths and heights; the result keeps r's own size.
CGRect centeredIn(const CGRect& r, const CGRect& container);
inline CGRect integral(const CGRect& r, NSAlignmentOptions options) { return NSIntegralRectWithOptions(r, options); }

// Writes "{minX=…; minY=…; maxX=…; maxY=…}" and a line end to standard output.
void printBounds(const CGRect& r);

// ---- CGSize

inline constexpr CGSize sizeWithSide(CGFloat side) { return {side, side}; }
inline constexpr CGSize sizeWithWidth(CGFloat width) { return {width, 0}; }
inline constexpr CGSize sizeWithHeight(CGFloat height) { return {0, height}; }
inline constexpr CGSize sizeWithIntrinsicWidth(CGFloat width) { return {width, noIntrinsicMetric}; }
inline constexpr CGSize sizeWithIntrinsicHeight(CGFloat height) { return {noIntrinsicMetric, height}; }
inline constexpr CGSize sizeFrom(CGPoint from, CGPoint to) { return {to.x - from.x, to.y - from.y}; }

// The platform's size-dictionary form: {"Width": w, "Height": h}. Reading gives nothing for a
// dictionary that is not one.
AnyDictionary dictionaryRepresentation(CGSize s);
std::optional<CGSize> sizeWithDictionary(const AnyDictionary& dictionary);

inline constexpr CGSize withWidth(CGSize s, CGFloat width) { return s.width = width, s; }
inline constexpr CGSize withNoIntrinsicWidth(CGSize s) { return s.width = noIntrinsicMetric, s; }
inline constexpr CGSize transposed(CGSize s) { return {s.height, s.width}; }
inline constexpr CGSize swapped(CGSize s) { return transposed(s); }
inline constexpr bool isEmpty(CGSize s) { return s.width == 0 || s.height == 0; }
// True when neither dimension exceeds the smallest positive normal double, so negative sizes count.
bool isZero(CGSize s);
CGSize integral(CGSize s, NSAlignmentOptions options);

// Holds when either dimension of a is smaller: not a total order ((1, 5) < (2, 3) and
// (2, 3) < (1, 5) both hold), so never use it to sort.
inline constexpr bool operator<(CGSize a, CGSize b) { return a.width < b.width || a.height < b.height; }
inline constexpr bool operator<=(CGSize a, CGSize b) { return !(b < a); }
inline constexpr bool operator>(CGSize a, CGSize b) { return b < a; }
inline constexpr bool operator>=(CGSize a, CGSize b) { return !(a < b); }

// A stable sort by width, and by height among equal widths.
std::vector<CGSize> sortedByWidthThenHeight(std::vector<CGSize> sizes);

}  // namespace qo
