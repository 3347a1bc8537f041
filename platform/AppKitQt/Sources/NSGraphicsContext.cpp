/*
 * Lets drawing code paint into a bitmap through a QPainter. The bitmap's pixels are copied into a
 * premultiplied QImage, the context paints on that copy, and its destructor converts the result
 * and writes it back. The bitmap therefore shows the drawing only after the context is destroyed.
 */
#include "AppKitQt/NSGraphicsContext.h"

#include "AppKit/NSImageRep.h"
#include "AppKitQt/NSScreen.h"

#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cstring>

// Drawing into bitmaps.

namespace {

// The image and painter a bitmap context paints with, made before the context that uses them.
struct BitmapCanvas {
    explicit BitmapCanvas(NSBitmapImageRep& bitmap) : bitmap(bitmap)
    {
        const int wide = int(bitmap.pixelsWide()), high = int(bitmap.pixelsHigh());
        if (const std::uint8_t* pixels = std::as_const(bitmap).bitmapData()) {
            // The conversion makes a copy, so painting does not touch the bitmap's own memory.
            // Without pixels the image starts out transparent.
            image = QImage(pixels, wide, high, qsizetype(bitmap.bytesPerRow()), QImage::Format_RGBA8888)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        } else {
            image = QImage(wide, high, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        CGSize points = bitmap.size();
        // A bitmap 200 pixels wide and 100 points wide gets a ratio of 2, so drawing is done in
        // points.
        image.setDevicePixelRatio(points.width > 0 ? wide / points.width : 1);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // y up from the bottom left.
        painter.translate(0, points.height);
        // After the shift and the flip, y = 0 lands on the bottom edge and y = height on the top.
        painter.scale(1, -1);
    }

    // Held by reference and written in the context's destructor, so the bitmap must outlive the
    // context.
    NSBitmapImageRep& bitmap;
    QImage image;
    QPainter painter;
};

class QtBitmapContext : private BitmapCanvas, public QtCGContext {
public:
    explicit QtBitmapContext(NSBitmapImageRep& bitmap) : BitmapCanvas(bitmap), QtCGContext(BitmapCanvas::painter) {}

    ~QtBitmapContext() override
    {
        // The painter has to finish before the image it paints on is read.
        BitmapCanvas::painter.end();
        QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        std::uint8_t* pixels = bitmap.bitmapData();
        const auto rowBytes = std::size_t(bitmap.bytesPerRow());
        for (int y = 0; y < rgba.height(); ++y) std::memcpy(pixels + y * rowBytes, rgba.constScanLine(y), rowBytes);
    }
};

} // namespace

CGFloat QtGraphicsBackend::mainScreenBackingScaleFactor() const
{
    auto screen = NSScreen::mainScreen();
    return screen ? screen->qtScreen()->devicePixelRatio() : 1;
}

std::unique_ptr<CGContext> QtGraphicsBackend::makeBitmapContext(NSBitmapImageRep& bitmap)
{
    // An empty bitmap gets no context, so callers must expect null.
    if (bitmap.pixelsWide() <= 0 || bitmap.pixelsHigh() <= 0) return nullptr;
    return std::make_unique<QtBitmapContext>(bitmap);
}
