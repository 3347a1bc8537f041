#include "AppKitQt/NSGraphicsContext.h"

#include "AppKitQt/QtConversions.h"

#include <QPainter>

void CGContext::saveGState() { painter_.save(); }
void CGContext::restoreGState() { painter_.restore(); }
void CGContext::setFillColor(const CGColor& color) { painter_.setBrush(toQColor(color)); }

void CGContext::setStrokeColor(const CGColor& color)
{
    QPen pen = painter_.pen();
    pen.setColor(toQColor(color));
    painter_.setPen(pen);
}

void CGContext::setLineWidth(CGFloat width)
{
    QPen pen = painter_.pen();
    pen.setWidthF(width);
    painter_.setPen(pen);
}

void CGContext::setAlpha(CGFloat alpha) { painter_.setOpacity(alpha); }

void CGContext::fillRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    painter_.fillRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height), painter_.brush());
}

void CGContext::strokeRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height));
    painter_.restore();
}

namespace {
thread_local NSGraphicsContext* current = nullptr;
}

NSGraphicsContext* NSGraphicsContext::currentContext() { return current; }
void NSGraphicsContext::setCurrentContext(NSGraphicsContext* context) { current = context; }
