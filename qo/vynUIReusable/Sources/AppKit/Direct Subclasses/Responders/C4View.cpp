#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C4View.h"

#include "AppKit/NSGraphicsContext.h"

namespace qo {

void C4View::drawRect(const CGRect& dirtyRect)
{
    C3View::drawRect(dirtyRect);
    NSGraphicsContext* context = NSGraphicsContext::currentContext();
    if (!context || drawingCallbacks_.empty()) return;
    // A copy, so that a callback may add another.
    for (const DrawingCallback& callback : std::vector<DrawingCallback>(drawingCallbacks_))
        callback(DrawingContext{*context, bounds(), dirtyRect});
}

}  // namespace qo
