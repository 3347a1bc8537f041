#pragma once
// The scroll view, clip view and scroller of a tool stripe: no border, no background, no insets, and
// scrollers that are never seen, so that a stripe with more tabs than fit scrolls along its direction only.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CInvisibleScroller.h"

#include "vynTypes/EventHandler.h"

#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSScrollView.h"

namespace qo {

class CToolStripeScroller : public CInvisibleScroller {
public:
    using CInvisibleScroller::CInvisibleScroller;
};

class CToolStripeScrollView : public NSScrollView {
public:
    explicit CToolStripeScrollView(const CGRect& frame = CGRect());

    // Announces every new frame size.
    EventHandler<CGSize>& onFrameSizeDidChanged() { return onFrameSizeDidChanged_; }

    // A vertical stripe scrolls and bounces vertically only, a horizontal one horizontally only; both
    // scrollers are new invisible ones.
    virtual void setupScrollers(bool isVertical);

    void setFrameSize(const CGSize& size) override;

private:
    EventHandler<CGSize> onFrameSizeDidChanged_;
};

class CToolStripeClipView : public NSClipView {
public:
    explicit CToolStripeClipView(const CGRect& frame = CGRect());
};

}  // namespace qo
