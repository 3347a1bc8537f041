#include "AppKit/NSBezierPath.h"

#include "AppKit/NSGraphicsContext.h"

#include "Foundation/NSException.h"

#include <algorithm>

namespace {

// The distance of a cubic curve's control points from the ends of a quarter ellipse.
constexpr CGFloat kArc = 0.5522847498;

}  // namespace

std::shared_ptr<NSBezierPath> NSBezierPath::bezierPathWithRect(const CGRect& rect) {
    auto path = bezierPath();
    path->mPath.addRect(rect);
    return path;
}

std::shared_ptr<NSBezierPath> NSBezierPath::bezierPathWithRoundedRect(const CGRect& rect, CGFloat xRadius, CGFloat yRadius) {
    CGRect r = rect.standardized();
    CGFloat rx = std::clamp(xRadius, CGFloat(0), r.width() / 2), ry = std::clamp(yRadius, CGFloat(0), r.height() / 2);
    if (rx == 0 || ry == 0) return bezierPathWithRect(r);
    CGFloat cx = rx * kArc, cy = ry * kArc;
    CGFloat x0 = r.minX(), x1 = r.maxX(), y0 = r.minY(), y1 = r.maxY();
    auto path = bezierPath();
    path->moveToPoint({x0 + rx, y0});
    path->lineToPoint({x1 - rx, y0});
    path->curveToPoint({x1, y0 + ry}, {x1 - rx + cx, y0}, {x1, y0 + ry - cy});
    path->lineToPoint({x1, y1 - ry});
    path->curveToPoint({x1 - rx, y1}, {x1, y1 - ry + cy}, {x1 - rx + cx, y1});
    path->lineToPoint({x0 + rx, y1});
    path->curveToPoint({x0, y1 - ry}, {x0 + rx - cx, y1}, {x0, y1 - ry + cy});
    path->lineToPoint({x0, y0 + ry});
    path->curveToPoint({x0 + rx, y0}, {x0, y0 + ry - cy}, {x0 + rx - cx, y0});
    path->closePath();
    return path;
}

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
    if (points) std::copy_n(element.points.begin(), element.pointCount(), points->begin());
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
    cg.saveGState();
    cg.setLineWidth(mLineWidth);
    cg.setLineCap(CGLineCap(int(mLineCapStyle)));
    cg.setLineDash(mDashPhase, mDashPattern);
    cg.beginPath();
    cg.addPath(mPath);
    cg.strokePath();
    cg.restoreGState();
}
