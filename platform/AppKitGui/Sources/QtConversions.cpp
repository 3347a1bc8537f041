/*
 * Turns platform colours, fonts and images into their Qt counterparts. An image is rendered at a
 * wanted pixel size, either by scaling its closest bitmap or, if it has no bitmap, by running its
 * drawing handler in a temporary graphics context over the result.
 */
#include "AppKitGui/QtConversions.h"

#include "AppKit/NSFont.h"
#include "AppKit/NSImage.h"
#include "AppKitGui/QtCGContext.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Four or more components are read as red, green, blue and alpha, two as grey and alpha; another
// count gives an invalid QColor.
QColor toQColor(const CGColor& color)
{
    auto c = color.components();
    if (c.size() >= 4) return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
    if (c.size() == 2) return QColor::fromRgbF(float(c[0]), float(c[0]), float(c[0]), float(c[1]));
    return QColor();
}

QFont toQFont(const NSFont& font, qreal scale)
{
    QFont result(QString::fromStdString(font.familyName()));
    // Qt refuses a pixel size of 0 or less, hence the floor of 1. Below, a weight of 0.4 becomes
    // 600, and -1 would give -100 but is held at 100.
    result.setPixelSize(std::max(1, int(std::lround(font.pointSize() * scale))));
    // Weights run from -1 (ultra light) to 1 (black); Qt's from 100 to 900.
    result.setWeight(QFont::Weight(std::clamp(int(std::lround(400 + font.weight() * 500)), 100, 900)));
    return result;
}

namespace {

QImage fromBitmap(const NSBitmapImageRep& bitmap)
{
    // This QImage only wraps the bitmap's memory, so the deep copy is what lets the result outlive
    // the representation.
    if (const std::uint8_t* pixels = bitmap.bitmapData())
        return QImage(pixels, int(bitmap.pixelsWide()), int(bitmap.pixelsHigh()), int(bitmap.bytesPerRow()),
                      QImage::Format_RGBA8888)
            .copy();
    if (bitmap.file()) return QImage(QString::fromStdString(bitmap.file()->string()));
    return QImage();
}

} // namespace

QImage toQImage(const NSImage& image, qreal scale)
{
    CGSize size = image.size();
    QSize pixels(int(std::ceil(size.width * scale)), int(std::ceil(size.height * scale)));
    if (!image.isValid() || pixels.isEmpty()) return QImage();
    // The bitmap closest to the wanted pixel size, else the first drawn representation.
    const NSBitmapImageRep* best = nullptr;
    const NSCustomImageRep* custom = nullptr;
    for (const auto& rep : image.representations()) {
        if (auto* bitmap = dynamic_cast<const NSBitmapImageRep*>(rep.get())) {
            // Only widths are compared, and on a tie the earlier one stays: for 32 wanted pixels,
            // a bitmap of 24 listed before one of 40 wins.
            if (!best || std::abs(bitmap->pixelsWide() - pixels.width()) < std::abs(best->pixelsWide() - pixels.width()))
                best = bitmap;
        } else if (!custom) {
            custom = dynamic_cast<const NSCustomImageRep*>(rep.get());
        }
    }
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (custom && !best) {
        painter.scale(scale, scale);
        if (!custom->isFlipped()) {
            // The handler expects y to run up: after these two steps its y of 0 lands on the
            // bottom edge and its full height on the top.
            painter.translate(0, size.height);
            painter.scale(1, -1);
        }
        NSGraphicsContext context(std::make_unique<QtCGContext>(painter));
        NSGraphicsContext* previous = NSGraphicsContext::currentContext();
        NSGraphicsContext::setCurrentContext(&context);
        if (custom->drawingHandler()) custom->drawingHandler()(CGRect(0, 0, size.width, size.height));
        // The context is a local object, so the current one must be put back before it goes.
        NSGraphicsContext::setCurrentContext(previous);
    } else if (best) {
        QImage bitmap = fromBitmap(*best);
        if (!bitmap.isNull()) painter.drawImage(QRectF(QPointF(), QSizeF(pixels)), bitmap);
    }
    return result;
}
