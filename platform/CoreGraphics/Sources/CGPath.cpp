/*
 * Builds a path's element list while tracking the current point and the start of the open subpath.
 * Segments and closes are dropped until a move or an appended path has set a current point, so a
 * non-empty list begins with a move. Rectangles are composed from those basic calls, while addPath
 * copies elements directly and then takes over the other path's state.
 */
#include "CoreGraphics/CGPath.h"

#include <algorithm>

namespace {

// The distance of a cubic curve's control points from the ends of a quarter ellipse.
constexpr CGFloat kArc = 0.5522847498;

}  // namespace

size_t CGPathElement::pointCount() const {
    switch (type) {
    case CGPathElementType::moveToPoint:
    case CGPathElementType::addLineToPoint: return 1;
    case CGPathElementType::addQuadCurveToPoint: return 2;
    case CGPathElementType::addCurveToPoint: return 3;
    case CGPathElementType::closeSubpath: return 0;
    }
    return 0;
}

bool operator==(const CGPathElement& a, const CGPathElement& b) {
    if (a.type != b.type) return false;
    // Unused point slots are left out of the comparison, so two closes are equal whatever their
    // arrays hold.
    for (size_t i = 0; i < a.pointCount(); ++i) {
        if (!(a.points[i] == b.points[i])) return false;
    }
    return true;
}

void CGPath::moveTo(CGPoint point) {
    mElements.push_back({CGPathElementType::moveToPoint, {point}});
    mCurrent = mSubpathStart = point;
}

void CGPath::addLineTo(CGPoint point) {
    if (!mCurrent) return;
    mElements.push_back({CGPathElementType::addLineToPoint, {point}});
    mCurrent = point;
}

void CGPath::addQuadCurveTo(CGPoint end, CGPoint control) {
    if (!mCurrent) return;
    // The end comes first in the arguments but last in the element.
    mElements.push_back({CGPathElementType::addQuadCurveToPoint, {control, end}});
    mCurrent = end;
}

void CGPath::addCurveTo(CGPoint end, CGPoint control1, CGPoint control2) {
    if (!mCurrent) return;
    mElements.push_back({CGPathElementType::addCurveToPoint, {control1, control2, end}});
    mCurrent = end;
}

void CGPath::closeSubpath() {
    if (!mCurrent) return;
    mElements.push_back({CGPathElementType::closeSubpath, {}});
    // The current point stays set, so a segment added after the close starts here without a new
    // move.
    mCurrent = mSubpathStart;
}

void CGPath::addRect(const CGRect& rect) {
    CGRect r = rect.standardized();
    moveTo({r.minX(), r.minY()});
    addLineTo({r.maxX(), r.minY()});
    addLineTo({r.maxX(), r.maxY()});
    addLineTo({r.minX(), r.maxY()});
    closeSubpath();
}

void CGPath::addRoundedRect(const CGRect& rect, CGFloat cornerWidth, CGFloat cornerHeight) {
    CGRect r = rect.standardized();
    // Corners are cut to half a side, so opposite ones meet at most: a width of 30 with a corner
    // width of 20 uses 15.
    CGFloat rx = std::clamp(cornerWidth, CGFloat(0), r.width() / 2), ry = std::clamp(cornerHeight, CGFloat(0), r.height() / 2);
    if (rx == 0 || ry == 0) return addRect(r);
    CGFloat cx = rx * kArc, cy = ry * kArc;
    CGFloat x0 = r.minX(), x1 = r.maxX(), y0 = r.minY(), y1 = r.maxY();
    moveTo({x0 + rx, y0});
    addLineTo({x1 - rx, y0});
    // For (0, 0, 100, 50) with corners of 10, this runs from (90, 0) to (100, 10) with controls
    // near (95.52, 0) and (100, 4.48).
    addCurveTo({x1, y0 + ry}, {x1 - rx + cx, y0}, {x1, y0 + ry - cy});
    addLineTo({x1, y1 - ry});
    addCurveTo({x1 - rx, y1}, {x1, y1 - ry + cy}, {x1 - rx + cx, y1});
    addLineTo({x0 + rx, y1});
    addCurveTo({x0, y1 - ry}, {x0 + rx - cx, y1}, {x0, y1 - ry + cy});
    addLineTo({x0, y0 + ry});
    addCurveTo({x0 + rx, y0}, {x0, y0 + ry - cy}, {x0 + rx - cx, y0});
    closeSubpath();
}

CGPath CGPath::roundedRect(const CGRect& rect, CGFloat cornerWidth, CGFloat cornerHeight) {
    CGPath path;
    path.addRoundedRect(rect, cornerWidth, cornerHeight);
    return path;
}

void CGPath::addPath(const CGPath& path) {
    // Inserting a vector's own range into itself is not allowed, as growing it may invalidate the
    // iterators, so the elements are copied first. The current point is already right.
    if (&path == this) {
        auto copy = path.mElements;
        mElements.insert(mElements.end(), copy.begin(), copy.end());
        return;
    }
    mElements.insert(mElements.end(), path.mElements.begin(), path.mElements.end());
    // An empty path has no current point and must not erase this one's.
    if (path.mCurrent) {
        mCurrent = path.mCurrent;
        mSubpathStart = path.mSubpathStart;
    }
}
