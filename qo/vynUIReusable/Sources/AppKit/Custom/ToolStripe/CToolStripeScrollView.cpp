/*
 * Configures a transparent scroll view and clip view, and reports each resize so that an owner can
 * lay out the stripe again. The scroll view starts out horizontal; its owner calls the scroller
 * setup again once the orientation is known.
 */
#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeScrollView.h"

#include "vynUIReusable/AppKit/Custom/ToolStripe/ToolStripeLog.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

namespace qo {

CToolStripeScrollView::CToolStripeScrollView(const CGRect& frame) : NSScrollView(frame)
{
    setBorderType(NSBorderType::noBorder);
    setBackgroundColor(NSColor::clearColor());
    setDrawsBackground(false);
    // Without this AppKit may set content insets of its own, overriding the zero insets below.
    setAutomaticallyAdjustsContentInsets(false);
    setContentInsets(NSEdgeInsets{0, 0, 0, 0});
    setScrollerInsets(NSEdgeInsets{0, 0, 0, 0});
    setAutohidesScrollers(true);
    setupScrollers(false);
    setWantsLayer(true);
}

void CToolStripeScrollView::setupScrollers(bool isVertical)
{
    setHasHorizontalScroller(!isVertical);
    setHasVerticalScroller(isVertical);
    setHorizontalScrollElasticity(isVertical ? NSScrollElasticity::none : NSScrollElasticity::allowed);
    setVerticalScrollElasticity(isVertical ? NSScrollElasticity::allowed : NSScrollElasticity::none);
    // Each call replaces both scrollers, so a scroller pointer obtained earlier must not be kept
    // across it.
    setHorizontalScroller(make<CToolStripeScroller>().release());
    setVerticalScroller(make<CToolStripeScroller>().release());
}

void CToolStripeScrollView::setFrameSize(const CGSize& size)
{
    // The base runs first, so handlers of the event already find the new size in the frame.
    NSScrollView::setFrameSize(size);
    toolStripeLogger()->verbose("setFrameSize", LogDetails{{"newSize", toString(size)}}, "SV");
    onFrameSizeDidChanged_.fire(size);
}

CToolStripeClipView::CToolStripeClipView(const CGRect& frame) : NSClipView(frame)
{
    setWantsLayer(true);
    setDrawsBackground(false);
    setBackgroundColor(NSColor::clearColor());
}

}  // namespace qo
