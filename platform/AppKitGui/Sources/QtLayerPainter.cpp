/*
 * Paints a layer tree by recursion: a layer refreshes its cached image if needed, paints itself,
 * then hands its sublayers back to the same function under a shifted origin. Painter state is
 * saved and restored around each layer, so its clip and transform do not reach its siblings.
 */
#include "AppKitGui/QtLayerPainter.h"

#include "AppKitGui/QtCGContext.h"
#include "AppKitGui/QtConversions.h"
#include "QuartzCore/CALayer.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Draws the layer into a fresh cache when it needs display.
void display(CALayer& layer)
{
    layer.displayIfNeeded([&](const std::function<void(CGContext&)>& draw) {
        CGRect bounds = layer.bounds();
        qreal scale = layer.contentsScale() > 0 ? layer.contentsScale() : 1;
        QSize pixels(int(std::ceil(bounds.size.width * scale)), int(std::ceil(bounds.size.height * scale)));
        // An empty layer has no image to paint into, so a cache from an earlier, larger size is
        // dropped.
        if (pixels.isEmpty()) {
            layer.setBackingStore(nullptr);
            return;
        }
        auto image = std::make_shared<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
        image->setDevicePixelRatio(scale);
        image->fill(Qt::transparent);
        QPainter painter(image.get());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QtCGContext context(painter);
        draw(context);
        // Painting must be finished before the image is handed over as the cache.
        painter.end();
        layer.setBackingStore(image);
    });
}

} // namespace

void paintLayer(CALayer& layer, QPainter& painter)
{
    if (layer.isHidden()) return;
    display(layer);
    CGRect bounds = layer.bounds();
    QRectF whole(0, 0, bounds.size.width, bounds.size.height);
    painter.save();
    QPainterPath shape;
    shape.addRoundedRect(whole, layer.cornerRadius(), layer.cornerRadius());
    if (layer.backgroundColor()) painter.fillPath(shape, toQColor(*layer.backgroundColor()));
    // The clip is set after the background and before the cache, so it holds for the cached
    // drawing, the live content and the sublayers.
    if (layer.masksToBounds()) painter.setClipPath(shape, Qt::IntersectClip);
    // The cast is unchecked: a backing store must hold a QImage, as the one set in display does.
    if (auto image = std::static_pointer_cast<QImage>(layer.backingStore())) painter.drawImage(QPointF(0, 0), *image);
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QtCGContext context(painter);
        layer.renderContent(context);
        painter.restore();
    }
    paintSublayers(layer, painter);
    if (layer.borderColor() && layer.borderWidth() > 0) {
        qreal w = layer.borderWidth();
        painter.setClipping(false);
        painter.setPen(QPen(toQColor(*layer.borderColor()), w));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(whole.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
    painter.restore();
}

void paintSublayers(CALayer& layer, QPainter& painter)
{
    CGRect bounds = layer.bounds();
    for (const auto& sublayer : layer.sublayers()) {
        CGRect frame = sublayer->frame();
        painter.save();
        // Frames are in the parent's bounds coordinates, so a bounds origin at y 50 moves a
        // sublayer at y 70 up to 20.
        painter.translate(frame.origin.x - bounds.origin.x, frame.origin.y - bounds.origin.y);
        paintLayer(*sublayer, painter);
        painter.restore();
    }
}
