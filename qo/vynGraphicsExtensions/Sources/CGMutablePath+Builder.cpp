/*
 * Turns a rectangle and a position or diagonal into two end points, which addLine appends to the
 * caller's own path.
 */
#include "vynGraphicsExtensions/CGMutablePath+Builder.h"

namespace qo {

void CGMutablePathAsBuilder::addLine(CGPoint from, CGPoint to) {
    CGMutablePath& path = instance();
    // Moving first starts a new subpath, so the line is not joined to whatever the path held
    // before.
    path.moveTo(from);
    path.addLineTo(to);
}

void CGMutablePathAsBuilder::addVerticalLine(const CGRect& rect, CGFloat x) { addLine({x, rect.minY()}, {x, rect.maxY()}); }

void CGMutablePathAsBuilder::addHorizontalLine(const CGRect& rect, CGFloat y) {
    addLine({rect.minX(), y}, {rect.maxX(), y});
}

void CGMutablePathAsBuilder::addDiagonalLine(NDiagonalLine line, const CGRect& rect) {
    if (line == NDiagonalLine::topLeftToBottomRight) return addLine({rect.minX(), rect.maxY()}, {rect.maxX(), rect.minY()});
    addLine({rect.minX(), rect.minY()}, {rect.maxX(), rect.maxY()});
}

}  // namespace qo
