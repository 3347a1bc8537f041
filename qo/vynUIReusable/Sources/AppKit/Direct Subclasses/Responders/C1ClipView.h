#pragma once
// A clip view that reports its bounds and frame changes, and can scroll without reporting it. Each handler
// observes its notification only while a callback is set on it; both callbacks receive the clip view.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0ClipView.h"
#include "vynUIReusable/AppKit/Ladder/ObservationHandlers.h"

namespace qo {

class C1ClipView : public WithGeometryHandlers<C0ClipView, C1ClipView*> {
public:
    // Binds the observation handlers.
    explicit C1ClipView(const CGRect& frame = CGRect()) : WithGeometryHandlers(frame) { bindGeometryHandlers(); }

    // `scrollToPoint`; without `notify`, `onBoundsDidChange` does not hear of it.
    virtual void scroll(const CGPoint& point, bool notify);
};

}  // namespace qo
