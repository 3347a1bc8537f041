/*
 * Puts an optional background under the platform's split view drawing. A new colour only marks the
 * view for display, and the fill happens in the next `drawRect`.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SplitView.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void SplitView::setup()
{
    C2SplitView::setup();
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

void SplitView::setBackgroundColor(NSColor::Ptr color)
{
    backgroundColor_ = std::move(color);
    setNeedsDisplay(true);
}

void SplitView::drawRect(const CGRect& dirtyRect)
{
    // The fill comes before the platform's drawing, since the other way round it would cover the
    // dividers. A null colour skips it.
    if (backgroundColor_) {
        backgroundColor_->setFill();
        if (auto* context = NSGraphicsContext::currentContext()) context->cgContext().fillRect(bounds());
    }
    NSSplitView::drawRect(dirtyRect);
}

}  // namespace qo
