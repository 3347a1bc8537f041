#pragma once
// A path as data: its elements in the order they were added. Drawing it is up to the context.

#include "CoreGraphics/CGGeometry.h"

#include <array>
#include <optional>
#include <vector>

enum class CGPathElementType { moveToPoint = 0, addLineToPoint = 1, addQuadCurveToPoint = 2, addCurveToPoint = 3, closeSubpath = 4 };

// Points as the platform hands them out: a quadratic curve gives (control, end), a cubic curve gives
// (control 1, control 2, end).
struct CGPathElement {
    CGPathElementType type = CGPathElementType::moveToPoint;
    std::array<CGPoint, 3> points{};

    size_t pointCount() const;
    friend bool operator==(const CGPathElement& a, const CGPathElement& b);
};

class CGPath {
public:
    void moveTo(CGPoint point);
    // A segment without a current point is ignored, as on the platform.
    void addLineTo(CGPoint point);
    void addQuadCurveTo(CGPoint end, CGPoint control);
    void addCurveTo(CGPoint end, CGPoint control1, CGPoint control2);
    // Closes the current subpath; the current point returns to its start.
    void closeSubpath();
    // A closed subpath from the rectangle's origin, counter-clockwise in a y-up space.
    void addRect(const CGRect& rect);
    // A closed subpath around the rectangle whose corners are quarter ellipses of the given width and height,
    // each at most half the rectangle's side; a rectangle without corners when either is 0.
    void addRoundedRect(const CGRect& rect, CGFloat cornerWidth, CGFloat cornerHeight);
    static CGPath roundedRect(const CGRect& rect, CGFloat cornerWidth, CGFloat cornerHeight);
    void addPath(const CGPath& path);

    const std::vector<CGPathElement>& elements() const { return mElements; }
    bool isEmpty() const { return mElements.empty(); }
    std::optional<CGPoint> currentPoint() const { return mCurrent; }

    friend bool operator==(const CGPath&, const CGPath&) = default;

private:
    std::vector<CGPathElement> mElements;
    std::optional<CGPoint> mCurrent;
    CGPoint mSubpathStart;
};

using CGMutablePath = CGPath;
