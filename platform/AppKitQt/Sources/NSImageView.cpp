/*
 * Shows an image in a control and works out where it goes. The setters store their value and ask
 * for a repaint, and no geometry is cached. Each draw computes the image's rectangle afresh from
 * the current bounds, scaling first and then aligning the scaled size, and hands it to the painter
 * with an optional tint.
 */
#include "AppKitQt/NSImageView.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitQt/QtImageDrawing.h"

#include <QPainter>

#include <algorithm>

NSImageView::NSImageView(const CGRect& frame) : NSControl(frame) {}

NSImageView* NSImageView::imageViewWithImage(std::shared_ptr<NSImage> image)
{
    auto* view = new NSImageView;
    view->setImage(std::move(image));
    // Tests the member, since `image` has been moved from by now. With a null image the view keeps
    // its default frame.
    if (view->image_) view->setFrameSize(view->image_->size());
    return view;
}

void NSImageView::setImage(std::shared_ptr<NSImage> image)
{
    image_ = std::move(image);
    // Layout takes the view's natural size from the image, so a new one must invalidate it.
    // Scaling, alignment and tint don't enter into that size and only repaint.
    invalidateIntrinsicContentSize();
    update();
}

void NSImageView::setImageAlignment(NSImageAlignment alignment)
{
    alignment_ = alignment;
    update();
}

void NSImageView::setImageScaling(NSImageScaling scaling)
{
    scaling_ = scaling;
    update();
}

void NSImageView::setContentTintColor(std::shared_ptr<NSColor> color)
{
    tint_ = std::move(color);
    update();
}

CGSize NSImageView::intrinsicContentSize() const
{
    if (!image_) return {noIntrinsicMetric, noIntrinsicMetric};
    return image_->size();
}

CGRect NSImageView::imageRectForBounds(const CGRect& rect) const
{
    if (!image_) return CGRect::zero();
    CGRect area = rect.standardized();
    CGSize size = image_->size();
    // Keeps the divisions below from dividing by zero.
    if (size.width <= 0 || size.height <= 0) return CGRect::zero();
    // The largest factor at which both sides fit: a 200 by 100 image in a 100 by 100 area gives
    // min(0.5, 1) = 0.5, so 100 by 50.
    CGFloat fit = std::min(area.size.width / size.width, area.size.height / size.height);
    switch (scaling_) {
    case NSImageScaling::proportionallyDown:
        if (fit < 1) size = {size.width * fit, size.height * fit};
        break;
    case NSImageScaling::proportionallyUpOrDown: size = {size.width * fit, size.height * fit}; break;
    // Fills the area exactly, which leaves alignment without effect.
    case NSImageScaling::axesIndependently: size = area.size; break;
    case NSImageScaling::none: break;
    }

    enum class Edge { start, middle, end };
    Edge x = Edge::middle, y = Edge::middle;
    switch (alignment_) {
    case NSImageAlignment::center: break;
    case NSImageAlignment::top: y = Edge::start; break;
    case NSImageAlignment::topLeft: x = Edge::start, y = Edge::start; break;
    case NSImageAlignment::topRight: x = Edge::end, y = Edge::start; break;
    case NSImageAlignment::left: x = Edge::start; break;
    case NSImageAlignment::bottom: y = Edge::end; break;
    case NSImageAlignment::bottomLeft: x = Edge::start, y = Edge::end; break;
    case NSImageAlignment::bottomRight: x = Edge::end, y = Edge::end; break;
    case NSImageAlignment::right: x = Edge::end; break;
    }
    // An image longer than its room gets a negative offset when centred: 200 in 100 starts at -50
    // and overhangs both sides equally.
    auto place = [](Edge edge, CGFloat start, CGFloat room, CGFloat length) {
        switch (edge) {
        case Edge::start: return start;
        case Edge::middle: return start + (room - length) / 2;
        case Edge::end: return start + room - length;
        }
        return start;
    };
    // Controls are flipped: the top is at the smallest y.
    return CGRect(place(x, area.origin.x, area.size.width, size.width),
                  place(y, area.origin.y, area.size.height, size.height), size.width, size.height);
}

void NSImageView::drawRect(const CGRect&)
{
    if (!image_) return;
    std::optional<QColor> tint;
    if (image_->isTemplate()) {
        std::shared_ptr<NSColor> color = tint_ ? tint_ : NSColor::labelColor();
        // A colour without a CGColor leaves the tint empty, and the template is then drawn with
        // none.
        if (auto cg = color->cgColor()) tint = toQColor(*cg);
    }
    CGRect r = imageRectForBounds(bounds());
    drawImage(currentPainter(), *image_, QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height), tint);
}
