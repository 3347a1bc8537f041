/*
 * Derives the hover state from two sources, mouse events and a position check whenever a tracking
 * area is made, and passes both through one setter that fires the event.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TrackingView.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

const std::shared_ptr<NSTrackingArea>& C0TrackingView::area()
{
    if (!area_) area_ = makeTrackingArea();
    return area_;
}

std::shared_ptr<NSTrackingArea> C0TrackingView::makeTrackingArea()
{
    auto area = std::make_shared<NSTrackingArea>(bounds(), options(), this);
    setMouseOver(isMouseInside(*this));
    return area;
}

void C0TrackingView::setMouseOver(bool isMouseOver)
{
    // Both sources may report the same state in turn; this check keeps repeats from firing.
    if (isMouseOver == øisMouseOver_) return;
    øisMouseOver_ = isMouseOver;
    onTrackingStatusDidChanged.fire(isMouseOver);
}

void C0TrackingView::setupDefaults() { addTrackingArea(area()); }

void C0TrackingView::updateTrackingAreas()
{
    // The old area leaves before its replacement is stored, since `area_` is the only reference
    // kept here for removing it.
    removeTrackingArea(area());
    area_ = makeTrackingArea();
    addTrackingArea(area_);
    C0View::updateTrackingAreas();
}

void C0TrackingView::mouseEntered(const NSEvent& event)
{
    setMouseOver(true);
    C0View::mouseEntered(event);
}

void C0TrackingView::mouseExited(const NSEvent& event)
{
    setMouseOver(false);
    C0View::mouseExited(event);
}

}  // namespace qo
