#include "AppKitQt/NSGraphicsContext.h"

#include "AppKitQt/QtConversions.h"

#include <QPainter>

void QtCGContext::saveGState() { painter_.save(); }
void QtCGContext::restoreGState() { painter_.restore(); }
void QtCGContext::setFillColor(const CGColor& color) { painter_.setBrush(toQColor(color)); }

void QtCGContext::setStrokeColor(const CGColor& color)
{
    QPen pen = painter_.pen();
    pen.setColor(toQColor(color));
    painter_.setPen(pen);
}

void QtCGContext::setLineWidth(CGFloat width)
{
    QPen pen = painter_.pen();
    pen.setWidthF(width);
    painter_.setPen(pen);
}

void QtCGContext::setLineCap(CGLineCap cap)
{
    QPen pen = painter_.pen();
    pen.setCapStyle(cap == CGLineCap::round ? Qt::RoundCap : cap == CGLineCap::square ? Qt::SquareCap : Qt::FlatCap);
    painter_.setPen(pen);
}

void QtCGContext::setAlpha(CGFloat alpha) { painter_.setOpacity(alpha); }

void QtCGContext::setBlendMode(CGBlendMode mode)
{
    painter_.setCompositionMode(mode == CGBlendMode::sourceOut ? QPainter::CompositionMode_SourceOut
                                                               : QPainter::CompositionMode_SourceOver);
}

void QtCGContext::fillRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    painter_.fillRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height), painter_.brush());
}

void QtCGContext::strokeRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height));
    painter_.restore();
}

void QtCGContext::addPath(const CGPath& path)
{
    auto point = [](CGPoint p) { return QPointF(p.x, p.y); };
    for (const CGPathElement& e : path.elements()) {
        switch (e.type) {
        case CGPathElementType::moveToPoint: path_.moveTo(point(e.points[0])); break;
        case CGPathElementType::addLineToPoint: path_.lineTo(point(e.points[0])); break;
        case CGPathElementType::addQuadCurveToPoint: path_.quadTo(point(e.points[0]), point(e.points[1])); break;
        case CGPathElementType::addCurveToPoint:
            path_.cubicTo(point(e.points[0]), point(e.points[1]), point(e.points[2]));
            break;
        case CGPathElementType::closeSubpath: path_.closeSubpath(); break;
        }
    }
}

void QtCGContext::strokePath()
{
    painter_.strokePath(path_, painter_.pen());
    path_ = QPainterPath();
}

void QtCGContext::fillPath(CGPathFillRule rule)
{
    path_.setFillRule(rule == CGPathFillRule::evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    painter_.fillPath(path_, painter_.brush());
    path_ = QPainterPath();
}

void QtCGContext::clip(CGPathFillRule rule)
{
    path_.setFillRule(rule == CGPathFillRule::evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    painter_.setClipPath(path_, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    path_ = QPainterPath();
}
