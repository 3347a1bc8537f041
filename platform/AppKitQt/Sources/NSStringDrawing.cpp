#include "AppKitQt/NSStringDrawing.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/QtTextMeasurer.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// As in measuring, so that drawn text takes the size it was measured at.
constexpr qreal drawingScale = 10;

}  // namespace

void drawInRect(const NSAttributedString& string, const CGRect& rect)
{
    if (!NSGraphicsContext::currentContext() || string.length() == 0) return;
    CGRect area = rect.standardized();
    if (area.size.width <= 0 || area.size.height <= 0) return;
    QPainter& painter = currentPainter();
    painter.save();
    // The painter of a view that is not flipped runs y up; text runs down from the rectangle's top.
    bool yUp = painter.worldTransform().m22() < 0;
    painter.translate(area.minX(), yUp ? area.maxY() : area.minY());
    if (yUp) painter.scale(1, -1);
    painter.setClipRect(QRectF(0, 0, area.size.width, area.size.height), Qt::IntersectClip);
    painter.scale(1 / drawingScale, 1 / drawingScale);
    painter.setPen(Qt::black);
    layOutText(string, area.size.width, drawingScale)->draw(&painter, QPointF(0, 0));
    painter.restore();
}

void drawInRect(const NSString& string, const CGRect& rect, const NSAttributedString::Attributes& attributes)
{
    drawInRect(NSAttributedString(string, attributes), rect);
}
