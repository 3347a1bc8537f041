/*
 * Renders an image to an exact pixel size and paints it into a rectangle of a painter. drawImage
 * works out how many device pixels the target covers, gets an image of that size from
 * renderedImage, tints it if asked and draws it with the transform reset. renderedImage prefers a
 * representation with a drawing handler and otherwise scales a bitmap. A null QImage means nothing
 * to draw at each step, and drawImage then leaves the painter untouched.
 */
#include "AppKitQt/QtImageDrawing.h"

#include "AppKit/NSImage.h"
#include "AppKitQt/NSGraphicsContext.h"

#include <QPainter>

#include <cmath>

namespace {

QImage bitmapImage(const NSBitmapImageRep& bitmap)
{
    if (const std::uint8_t* data = bitmap.bitmapData()) {
        QImage pixels(data, int(bitmap.pixelsWide()), int(bitmap.pixelsHigh()), int(bitmap.bytesPerRow()),
                      QImage::Format_RGBA8888);
        // The QImage above only wraps the representation's buffer, so a deep copy is returned that
        // doesn't depend on the bitmap's lifetime.
        return pixels.copy();
    }
    if (bitmap.file()) return QImage(QString::fromStdString(bitmap.file()->string()));
    return QImage();
}

// The bitmap with the fewest pixels that still covers `pixels`, else the largest one.
const NSBitmapImageRep* bestBitmap(const NSImage& image, QSize pixels)
{
    const NSBitmapImageRep* best = nullptr;
    for (const auto& rep : image.representations()) {
        auto* bitmap = dynamic_cast<const NSBitmapImageRep*>(rep.get());
        if (!bitmap) continue;
        if (!best) {
            best = bitmap;
            continue;
        }
        bool covers = bitmap->pixelsWide() >= pixels.width() && bitmap->pixelsHigh() >= pixels.height();
        bool bestCovers = best->pixelsWide() >= pixels.width() && best->pixelsHigh() >= pixels.height();
        // A covering bitmap beats one that falls short, whatever their order. For 32 pixels and
        // widths 16, 64, 128, the 64 replaces the 16 and the 128 then loses as the larger of two
        // that cover; for 200 pixels none covers and the 128 wins.
        if (covers != bestCovers) {
            if (covers) best = bitmap;
            continue;
        }
        bool smaller = bitmap->pixelsWide() < best->pixelsWide();
        if (covers ? smaller : !smaller) best = bitmap;
    }
    return best;
}

QImage drawnImage(const NSImage& image, const NSCustomImageRep& rep, QSize pixels)
{
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    CGSize size = image.size();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // The handler draws in the image's own points: a 16-point image at 32 pixels is scaled by 2.
    painter.scale(pixels.width() / size.width, pixels.height() / size.height);
    // An unflipped representation has y running up, so y becomes height - y: its 0 lands on the
    // canvas's bottom edge.
    if (!rep.isFlipped()) {
        painter.translate(0, size.height);
        painter.scale(1, -1);
    }
    NSGraphicsContext context(std::make_unique<QtCGContext>(painter));
    NSGraphicsContext* previous = NSGraphicsContext::currentContext();
    // The current context is shared state, and this one lives on the stack: the previous one must
    // be back before the function returns.
    NSGraphicsContext::setCurrentContext(&context);
    bool drew = rep.drawingHandler() && rep.drawingHandler()(CGRect(CGPoint(), size));
    NSGraphicsContext::setCurrentContext(previous);
    painter.end();
    return drew ? canvas : QImage();
}

} // namespace

QImage renderedImage(const NSImage& image, QSize pixels)
{
    if (!image.isValid() || pixels.isEmpty()) return QImage();
    // A drawn representation wins wherever it stands in the list; if its handler draws nothing,
    // the result is null and bitmaps aren't tried.
    for (const auto& rep : image.representations())
        if (auto* drawn = dynamic_cast<const NSCustomImageRep*>(rep.get())) return drawnImage(image, *drawn, pixels);
    const NSBitmapImageRep* bitmap = bestBitmap(image, pixels);
    if (!bitmap) return QImage();
    QImage source = bitmapImage(*bitmap);
    if (source.isNull()) return source;
    // Gives the tinting and scaling one format with alpha that QPainter can paint on, whatever the
    // file held.
    source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (source.size() == pixels) return source;
    return source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void drawImage(QPainter& painter, const NSImage& image, const QRectF& target, const std::optional<QColor>& tint)
{
    if (target.isEmpty()) return;
    QTransform transform = painter.transform();
    qreal density = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    QRectF onDevice = transform.mapRect(target);
    // Subtracting 1e-6 keeps rounding noise from adding a pixel: 20.0000001 gives 20, while 20.3
    // still gives 21. The minimum of 1 keeps a very thin target from becoming an empty size, which
    // renderedImage refuses.
    QSize pixels(std::max(1, int(std::ceil(onDevice.width() * density - 1e-6))),
                 std::max(1, int(std::ceil(onDevice.height() * density - 1e-6))));
    QImage pixelsDrawn = renderedImage(image, pixels);
    if (pixelsDrawn.isNull()) return;
    if (tint) {
        QPainter tinting(&pixelsDrawn);
        // SourceIn weights the tint by the alpha already there, so clear pixels stay clear and
        // soft edges stay soft.
        tinting.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinting.fillRect(pixelsDrawn.rect(), *tint);
    }
    painter.save();
    // Under a y-up transform the image would come out upside down: draw it in device orientation.
    painter.resetTransform();
    painter.drawImage(onDevice, pixelsDrawn);
    painter.restore();
}
