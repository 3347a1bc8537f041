/*
 * Draws line figures by building a path and stroking it through one shared helper. A call to draw
 * looks up the current context and passes it to the virtual drawIn, which the two figures
 * override; the base version paints nothing.
 */
#include "vynGraphics/Shape.h"

#include "vynGraphicsExtensions/CGContext+Helpers.h"
#include "vynGraphicsExtensions/CGMutablePath+Builder.h"

namespace qo {

namespace {

void stroke(CGContext& context, const CGMutablePath& path, const NSColor& color, CGFloat lineWidth, bool isRounded) {
    // Drops a path the context may still hold, which would otherwise be stroked too.
    context.beginPath();
    context.addPath(path);
    if (isRounded) context.setLineCap(CGLineCap::round);
    context.setLineWidth(lineWidth);
    // On the given context, which need not be the current one.
    if (auto cg = color.cgColor()) context.setStrokeColor(*cg);
    context.strokePath();
}

}  // namespace

void Shape::drawIn(CGContext&, const CGRect&) {}

void Shape::draw(const CGRect& rect) {
    if (CGContext* context = GraphicsContext::current()) drawIn(*context, rect);
}

void DiagonalLinesShape::drawIn(CGContext& context, const CGRect& rect) {
    performSavingGState(context, [] { return true; }, [&] {
        CGMutablePath path;
        auto lines = builder(path);
        lines.addDiagonalLine(NDiagonalLine::topLeftToBottomRight, rect);
        lines.addDiagonalLine(NDiagonalLine::bottomLeftToTopRight, rect);
        stroke(context, path, *color, lineWidth, false);
    });
}

void PlusShape::drawIn(CGContext& context, const CGRect& rect) {
    performSavingGState(context, [] { return true; }, [&] {
        // Round caps add half a line width at both ends. In a rect from 0 to 20 with width 4, the
        // arms run from 2 to 18 and the caps reach 0 and 20.
        CGRect area = isRounded ? rect.insetBy(lineWidth / 2, lineWidth / 2) : rect;
        CGMutablePath path;
        auto lines = builder(path);
        lines.addVerticalLine(area, area.midX());
        lines.addHorizontalLine(area, area.midY());
        stroke(context, path, *color, lineWidth, isRounded);
    });
}

}  // namespace qo
