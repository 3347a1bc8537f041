#pragma once
// A scroller that takes no room and is never seen: an overlay scroller of the smallest positive width, fully
// transparent.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Scroller.h"

#include <limits>

namespace qo {

class CInvisibleScroller : public Scroller {
public:
    using Scroller::Scroller;

    // The smallest positive normal double, not 0, at every size and style.
    CGFloat scrollerWidthForControlSize(NSControlSize, NSScrollerStyle) const override
    {
        return std::numeric_limits<double>::min();
    }
    bool isCompatibleWithOverlayScrollers() const override { return true; }

protected:
    void setupUI() override
    {
        setScrollerStyle(NSScrollerStyle::overlay);
        setAlphaValue(0);
    }
};

}  // namespace qo
