// The drawing members of NSView: marking what needs display, layers, the paint event that calls drawRect,
// drawing into an image (focus locking, display caching) and the backing scale.

#include "AppKitQt/NSView_p.h"

#include "AppKit/NSImageRep.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtLayerPainter.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSWindow.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using ns_view_detail::roundedRect;

// Marks views for display and paints them when Qt sends the paint event that update() asks for.
// paintEvent clears the mark, maps the painter to the view's bounds and calls drawRect between the
// layer's background and its sublayers and border. Drawing done between lockFocus and unlockFocus
// goes into `focusImage_`, which is painted over the rest until the view is next marked, when it
// is dropped. Clearing the mark does not cancel a repaint already asked for.
void NSView::setNeedsDisplay(bool needsDisplay)
{
    needsDisplay_ = needsDisplay;
    if (!needsDisplay) return;
    focusImage_.reset();
    update();
    updateTurnedHosts();
}

QRectF NSView::widgetRectForBoundsRect(const CGRect& rect) const
{
    CGRect r = rect.standardized();
    CGPoint s = scale();
    // Widget coordinates run downwards from the top. In an unflipped view 100 high, at scale 1 and
    // origin 0, a rectangle from y 10 to 30 gets the top 100 - 30 = 70.
    CGFloat top = isFlipped() ? (r.minY() - boundsOrigin_.y) * s.y : frame_.size.height - (r.maxY() - boundsOrigin_.y) * s.y;
    return QRectF((r.minX() - boundsOrigin_.x) * s.x, top, r.size.width * s.x, r.size.height * s.y);
}

void NSView::setNeedsDisplayInRect(const CGRect& rect)
{
    needsDisplay_ = true;
    updateTurnedHosts();
    // The focus image covers the whole view, so dropping it calls for a full repaint and not just
    // `rect`.
    if (focusImage_) {
        focusImage_.reset();
        update();
        return;
    }
    QRectF r = widgetRectForBoundsRect(rect);
    // One unit wider on each side, to take in antialiased edges that spill over the rectangle.
    update(roundedRect(r.x(), r.y(), r.width(), r.height()).adjusted(-1, -1, 1, 1));
}

std::shared_ptr<NSBitmapImageRep> NSView::bitmapImageRepForCachingDisplayInRect(const CGRect& rect) const
{
    CGRect r = rect.standardized();
    qreal scale = devicePixelRatioF();
    // Rounded up to whole pixels: 10.3 by 20 points at ratio 2 gives 21 by 40. The size set below
    // stays in points.
    auto bitmap = std::make_shared<NSBitmapImageRep>(std::int64_t(std::ceil(r.size.width * scale)),
                                                     std::int64_t(std::ceil(r.size.height * scale)));
    bitmap->setSize(r.size);
    return bitmap;
}

void NSView::cacheDisplayInRect(const CGRect& rect, NSBitmapImageRep& bitmap)
{
    if (bitmap.pixelsWide() <= 0 || bitmap.pixelsHigh() <= 0) return;
    QRectF area = widgetRectForBoundsRect(rect);
    QImage image = grab(area.toAlignedRect()).toImage();
    QSize pixels(int(bitmap.pixelsWide()), int(bitmap.pixelsHigh()));
    // The grabbed area is widened to whole units and taken in device pixels, so its size can
    // differ from the bitmap's.
    if (image.size() != pixels) image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGBA8888);
    std::uint8_t* data = bitmap.bitmapData();
    for (int row = 0; row < pixels.height(); ++row)
        std::copy_n(image.constScanLine(row), bitmap.bytesPerRow(), data + row * bitmap.bytesPerRow());
}

void NSView::drawRect(const CGRect&) {}

void NSView::setWantsLayer(bool wantsLayer)
{
    wantsLayer_ = wantsLayer;
    update();
}

const std::shared_ptr<CALayer>& NSView::layer()
{
    // Made on first request, at the view's size. A view that never wanted a layer gets null.
    if (wantsLayer_ && !layer_) {
        layer_ = CALayer::layer();
        layer_->setBounds(CGRect(0, 0, frame_.size.width, frame_.size.height));
        layer_->setAnchorPoint({0, 0});
        layer_->setDisplayObserver([this] { update(); });
    }
    return layer_;
}

void NSView::paintEvent(QPaintEvent* event)
{
    // Cleared before drawing, so that a mark set from within drawRect survives.
    needsDisplay_ = false;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF whole(0, 0, frame_.size.width, frame_.size.height);
    // Reads `layer_` directly: painting does not create a layer nobody has asked for.
    const CALayer* layer = wantsLayer_ ? layer_.get() : nullptr;
    // A hidden layer hides the view's own drawing too, not only the background and border.
    if (layer && layer->isHidden()) return;
    QPainterPath shape;
    shape.addRoundedRect(whole, layer ? layer->cornerRadius() : 0, layer ? layer->cornerRadius() : 0);
    if (layer && layer->backgroundColor()) painter.fillPath(shape, toQColor(*layer->backgroundColor()));

    painter.save();
    if (layer && layer->masksToBounds()) painter.setClipPath(shape);
    transformToBounds(painter);
    // Maps the widget rectangles of the event back to bounds coordinates, which is what drawRect
    // expects.
    QTransform toBounds = painter.transform().inverted();
    QRectF dirty = toBounds.mapRect(QRectF(event->rect()));
    std::vector<CGRect> drawn;
    for (const QRect& part : event->region()) {
        QRectF r = toBounds.mapRect(QRectF(part));
        drawn.emplace_back(r.x(), r.y(), r.width(), r.height());
    }
    // The swap keeps the list of an outer paint in `drawn`, and the second swap puts it back, so
    // painting may nest.
    std::swap(rectsBeingDrawn_, drawn);
    NSGraphicsContext context(std::make_unique<QtCGContext>(painter));
    NSGraphicsContext* previous = NSGraphicsContext::currentContext();
    NSGraphicsContext::setCurrentContext(&context);
    effectiveAppearance()->performAsCurrentDrawingAppearance(
        [&] { drawRect(CGRect(dirty.x(), dirty.y(), dirty.width(), dirty.height())); });
    NSGraphicsContext::setCurrentContext(previous);
    std::swap(rectsBeingDrawn_, drawn);
    painter.restore();
    if (layer && !layer->sublayers().empty()) {
        painter.save();
        // The restore above dropped the clip along with the bounds transform, so it is set again.
        if (layer->masksToBounds()) painter.setClipPath(shape);
        layer_->layoutIfNeeded();
        paintSublayers(*layer_, painter);
        painter.restore();
    }

    paintTurnedSubviews(painter);

    if (layer && layer->borderColor() && layer->borderWidth() > 0) {
        CGFloat w = layer->borderWidth();
        QPainterPath border;
        // A stroke is centred on its path. With width 4 and corner radius 10 the path moves in by
        // 2 and gets radius 8, which keeps the border within the view.
        QRectF inner = whole.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        CGFloat radius = std::max<CGFloat>(0, layer->cornerRadius() - w / 2);
        border.addRoundedRect(inner, radius, radius);
        painter.strokePath(border, QPen(toQColor(*layer->borderColor()), w));
    }
    if (focusImage_) painter.drawImage(whole, *focusImage_);
}

void NSView::getRectsBeingDrawn(const CGRect** rects, long* count) const
{
    // The pointer is into the list paintEvent holds, so it is good only during drawRect.
    if (rects) *rects = rectsBeingDrawn_.empty() ? nullptr : rectsBeingDrawn_.data();
    if (count) *count = long(rectsBeingDrawn_.size());
}

namespace {

// Falls back to the main screen for a view without a window, and to 1 without a screen.
CGFloat backingScale(const NSView& view)
{
    if (NSWindow* window = view.window()) return window->backingScaleFactor();
    auto screen = NSScreen::mainScreen();
    return screen ? screen->backingScaleFactor() : 1;
}

} // namespace

CGSize NSView::convertSizeToBacking(const CGSize& size) const
{
    CGFloat scale = backingScale(*this);
    return {size.width * scale, size.height * scale};
}

CGSize NSView::convertSizeFromBacking(const CGSize& size) const
{
    CGFloat scale = backingScale(*this);
    return {size.width / scale, size.height / scale};
}

void NSView::lockFocus()
{
    // Locks are not counted: a second one does nothing, and the first unlock ends the drawing.
    if (focus_) return;
    CGFloat scale = backingScale(*this);
    QSize pixels(int(std::ceil(frame_.size.width * scale)), int(std::ceil(frame_.size.height * scale)));
    auto focus = std::make_unique<FocusDrawing>();
    // Drawing adds to what an earlier lock left, as it would to the window's pixels.
    if (focusImage_ && focusImage_->size() == pixels) {
        focus->image = *focusImage_;
    } else {
        focus->image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        focus->image.fill(Qt::transparent);
    }
    // Must precede the painter, which then works in points and not in pixels.
    focus->image.setDevicePixelRatio(scale);
    focus->painter = std::make_unique<QPainter>(&focus->image);
    QPainter& painter = *focus->painter;
    painter.setRenderHint(QPainter::Antialiasing);
    transformToBounds(painter);
    focus->context = std::make_unique<NSGraphicsContext>(std::make_unique<QtCGContext>(painter));
    focus->previous = NSGraphicsContext::currentContext();
    NSGraphicsContext::setCurrentContext(focus->context.get());
    focus_ = std::move(focus);
}

void NSView::unlockFocus()
{
    if (!focus_) return;
    NSGraphicsContext::setCurrentContext(focus_->previous);
    // The context draws through the painter and the painter into the image, so they go in that
    // order before the image is moved.
    focus_->context.reset();
    focus_->painter.reset();
    focusImage_ = std::make_unique<QImage>(std::move(focus_->image));
    focus_.reset();
    update();
}

void NSView::transformToBounds(QPainter& painter) const
{
    CGPoint s = scale();
    if (!isFlipped()) {
        // The last call applies to a point first: the bounds origin is taken off, then the point
        // is scaled, then y is turned over from the bottom edge. At height 100 and scale 1, y 30
        // lands at 70.
        painter.translate(0, frame_.size.height);
        painter.scale(s.x, -s.y);
    } else {
        painter.scale(s.x, s.y);
    }
    painter.translate(-boundsOrigin_.x, -boundsOrigin_.y);
}
