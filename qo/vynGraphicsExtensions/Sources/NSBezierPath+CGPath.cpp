/*
 * Replays the elements of an AppKit path in order on a new Core Graphics path, reusing one buffer
 * for their points.
 */
#include "vynGraphicsExtensions/NSBezierPath+CGPath.h"

namespace qo {

CGMutablePath cgPath(const NSBezierPath& path) {
    CGMutablePath result;
    std::array<CGPoint, 3> points{};
    for (size_t i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAtIndex(i, &points)) {
        case NSBezierPath::Element::moveTo: result.moveTo(points[0]); break;
        case NSBezierPath::Element::lineTo: result.addLineTo(points[0]); break;
        // AppKit lists the control points first and the end point last, while these calls take the
        // end point first.
        case NSBezierPath::Element::cubicCurveTo: result.addCurveTo(points[2], points[0], points[1]); break;
        case NSBezierPath::Element::closePath: result.closeSubpath(); break;
        case NSBezierPath::Element::quadraticCurveTo: result.addQuadCurveTo(points[1], points[0]); break;
        }
    }
    return result;
}

}  // namespace qo
