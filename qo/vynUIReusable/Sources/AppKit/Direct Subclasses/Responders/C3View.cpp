/*
 * Paints the view's bounds in one colour, or leaves drawing to the base class when there is none.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C3View.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSGraphicsContext.h"

namespace qo {

void C3View::setBackgroundColor(std::shared_ptr<NSColor> color)
{
    backgroundColor_ = std::move(color);
    setNeedsDisplayInRect(bounds());
}

void C3View::drawRect(const CGRect& dirtyRect)
{
    // Read through the virtual getter, so a subclass that overrides it decides the colour painted.
    std::shared_ptr<NSColor> color = backgroundColor();
    if (!color) {
        C2View::drawRect(dirtyRect);
        return;
    }
    NSGraphicsContext* context = NSGraphicsContext::currentContext();
    if (!context) return;
    color->setFill();
    // The context's own compositing, source-over unless the drawing changed it.
    context->cgContext().fillRect(bounds());
}

}  // namespace qo
