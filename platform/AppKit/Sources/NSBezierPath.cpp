/*
 * Builds a path by passing each segment to a CGPath, and paints it by replaying that path into the
 * current graphics context. Segments that continue from an earlier point are checked first, so a
 * failed call leaves the path as it was. Line width, caps and dash are held here and reach the
 * context only while stroking; filling ignores them.
 */
#include "AppKit/NSBezierPath.h"

#include "AppKit/NSGraphicsContext.h"

#include "Foundation/NSException.h"

#include <algorithm>

std::shared_ptr<NSBezierPath> NSBezierPath::bezierPathWithRect(const CGRect& rect) {
    auto path = bezierPath();
    path->mPath.addRect(rect);
    return path;
}

std::shared_ptr<NSBezierPath> NSBezierPath::bezierPathWithRoundedRect(const CGRect& rect, CGFloat xRadius, CGFloat yRadius) {
    auto path = bezierPath();
    path->mPath.addRoundedRect(rect, xRadius, yRadius);
    return path;
}

// Must run before the segment is added. A move, or a rectangle added by one of the factories, is
// what normally provides the point.
void NSBezierPath::requireCurrentPoint() const {
    if (!mPath.currentPoint()) NSException::raise(NSGenericException, "No current point for the path segment");
}

void NSBezierPath::moveToPoint(CGPoint point) { mPath.moveTo(point); }

void NSBezierPath::lineToPoint(CGPoint point) {
    requireCurrentPoint();
    mPath.addLineTo(point);
}

void NSBezierPath::curveToPoint(CGPoint end, CGPoint controlPoint1, CGPoint controlPoint2) {
    requireCurrentPoint();
    mPath.addCurveTo(end, controlPoint1, controlPoint2);
}

void NSBezierPath::curveToPoint(CGPoint end, CGPoint controlPoint) {
    requireCurrentPoint();
    mPath.addQuadCurveTo(end, controlPoint);
}

void NSBezierPath::closePath() { mPath.closeSubpath(); }

void NSBezierPath::appendBezierPath(const NSBezierPath& path) { mPath.addPath(path.mPath); }

NSBezierPath::Element NSBezierPath::elementAtIndex(size_t index, std::array<CGPoint, 3>* points) const {
    const auto& elements = mPath.elements();
    if (index >= elements.size()) {
        NSException::raise(NSRangeException, "Element " + std::to_string(index) + " beyond " +
                                                 std::to_string(elements.size()) + " path elements");
    }
    const auto& element = elements[index];
    // Only the slots the element uses are written: a line sets points[0] and leaves the other two
    // as the caller had them.
    if (points) std::copy_n(element.points.begin(), element.pointCount(), points->begin());
    // The types are matched by name, so the two enums don't have to agree in their numbers.
    switch (element.type) {
    case CGPathElementType::moveToPoint: return Element::moveTo;
    case CGPathElementType::addLineToPoint: return Element::lineTo;
    case CGPathElementType::addQuadCurveToPoint: return Element::quadraticCurveTo;
    case CGPathElementType::addCurveToPoint: return Element::cubicCurveTo;
    case CGPathElementType::closeSubpath: return Element::closePath;
    }
    return Element::closePath;
}

void NSBezierPath::fill() const {
    auto* context = NSGraphicsContext::currentContext();
    if (!context) return;
    CGContext& cg = context->cgContext();
    // Starting a new path drops whatever the context had collected, which would otherwise be
    // filled along with this one.
    cg.beginPath();
    cg.addPath(mPath);
    cg.fillPath(CGPathFillRule::winding);
}

void NSBezierPath::setLineDash(std::vector<CGFloat> pattern, CGFloat phase) {
    mDashPattern = std::move(pattern);
    mDashPhase = phase;
}

void NSBezierPath::stroke() const {
    auto* context = NSGraphicsContext::currentContext();
    if (!context) return;
    CGContext& cg = context->cgContext();
    // The saved state keeps this path's width, caps and dash from leaking into later drawing.
    cg.saveGState();
    cg.setLineWidth(mLineWidth);
    // The cast depends on NSLineCapStyle and CGLineCap numbering butt, round and square alike.
    cg.setLineCap(CGLineCap(int(mLineCapStyle)));
    cg.setLineDash(mDashPhase, mDashPattern);
    cg.beginPath();
    cg.addPath(mPath);
    cg.strokePath();
    cg.restoreGState();
}
