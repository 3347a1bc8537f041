/*
 * Builds a triangle from three corners chosen by orientation and closes it, so that the outline
 * has a third side as well.
 */
#include "vynDrawing/BezierPathFactory.h"

namespace qo {

std::shared_ptr<NSBezierPath> BezierPathFactory::triangle(TriangleOrientation orientation, CGSize size) {
    CGFloat w = size.width, h = size.height;
    std::array<CGPoint, 3> points;
    switch (orientation) {
    // The tip sits at the middle of one edge: a 10 by 20 size gives (5, 0), (10, 20) and (0, 20).
    case TriangleOrientation::up: points = {CGPoint{w / 2, 0}, CGPoint{w, h}, CGPoint{0, h}}; break;
    case TriangleOrientation::down: points = {CGPoint{0, 0}, CGPoint{w, 0}, CGPoint{w / 2, h}}; break;
    case TriangleOrientation::left: points = {CGPoint{0, h / 2}, CGPoint{w, 0}, CGPoint{w, h}}; break;
    case TriangleOrientation::right: points = {CGPoint{0, 0}, CGPoint{w, h / 2}, CGPoint{0, h}}; break;
    }
    auto path = NSBezierPath::bezierPath();
    path->moveToPoint(points[0]);
    path->lineToPoint(points[1]);
    path->lineToPoint(points[2]);
    path->closePath();
    return path;
}

}  // namespace qo
