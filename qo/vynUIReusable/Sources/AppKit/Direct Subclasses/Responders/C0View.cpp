/*
 * Stops a non-release build when a view that was not set up enters a superview; leaving one
 * passes.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0View.h"

#include "vynRuntime/Abort.h"
#include "vynTypes/BuildInfo.h"

namespace qo {

void C0View::viewDidMoveToSuperview()
{
    NSView::viewDidMoveToSuperview();
    if (isSetUp_ || !superview() || BuildInfo::isRelease()) return;
    fatalError(className() + " was added to a superview without being made by qo::make");
}

}  // namespace qo
