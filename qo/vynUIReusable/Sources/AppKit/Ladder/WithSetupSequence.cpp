/*
 * Stops the process for a view that has a superview but no set-up; leaving a superview and release
 * builds pass.
 */
#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "vynRuntime/Abort.h"
#include "vynTypes/BuildInfo.h"

#include "AppKitQt/NSView.h"

namespace qo::ladder_detail {

void requireMade(const NSView& view, bool isSetUp)
{
    if (isSetUp || !view.superview() || BuildInfo::isRelease()) return;
    fatalError(view.className() + " was added to a superview without being made by qo::make");
}

}  // namespace qo::ladder_detail
