/*
 * Learns about hovering from two sources, the pointer events and a position check made whenever a
 * tracking area is built, and both lead to the same enter and leave steps. Those steps flip the
 * flag, swap the background and then fire the handler. An entry or exit that came without an event
 * is thus caught up at the next rebuild.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TrackableView.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void TrackableView::setup()
{
    View::setup();
    addTrackingArea(area());
    systemBackgroundColor_ = backgroundColor();
}

void TrackableView::setØoptions(unsigned options)
{
    øoptions_ = options;
    replaceTrackingArea();
}

const std::shared_ptr<NSTrackingArea>& TrackableView::area()
{
    if (!area_) area_ = makeTrackingArea();
    return area_;
}

void TrackableView::replaceTrackingArea()
{
    removeTrackingArea(area());
    // The new area takes the bounds as they are now, and building it can already fire the hover
    // handler.
    area_ = makeTrackingArea();
    addTrackingArea(area_);
}

std::shared_ptr<NSTrackingArea> TrackableView::makeTrackingArea()
{
    auto area = std::make_shared<NSTrackingArea>(bounds(), øoptions(), this);
    if (isMouseInside(*this)) enterMouseOverState();
    else if (øisMouseOver_) leaveMouseOverState();
    return area;
}

void TrackableView::setBackgroundColor(std::shared_ptr<NSColor> color)
{
    View::setBackgroundColor(std::move(color));
    // A swap passes through here too; the flag keeps its colour from being recorded as the one to
    // restore.
    if (!isChangingBackground_) systemBackgroundColor_ = backgroundColor();
}

void TrackableView::swapBackground(std::shared_ptr<NSColor> color)
{
    isChangingBackground_ = true;
    setBackgroundColor(std::move(color));
    isChangingBackground_ = false;
}

void TrackableView::enterMouseOverState()
{
    // The event and the position check can both report one entry; the second stops here.
    if (øisMouseOver_) return;
    øisMouseOver_ = true;
    if (øhoverBackgroundColor_) swapBackground(øhoverBackgroundColor_);
    onTrackingStatusDidChanged.fire(øisMouseOver_);
}

void TrackableView::leaveMouseOverState()
{
    øisMouseOver_ = false;
    // Also without a hover colour, and also to no colour at all.
    swapBackground(systemBackgroundColor_);
    onTrackingStatusDidChanged.fire(øisMouseOver_);
}

void TrackableView::updateTrackingAreas()
{
    replaceTrackingArea();
    View::updateTrackingAreas();
}

void TrackableView::mouseEntered(const NSEvent& event)
{
    enterMouseOverState();
    View::mouseEntered(event);
}

void TrackableView::mouseExited(const NSEvent& event)
{
    if (øisMouseOver_) leaveMouseOverState();
    View::mouseExited(event);
}

}  // namespace qo
