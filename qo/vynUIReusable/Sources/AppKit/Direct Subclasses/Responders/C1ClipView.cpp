#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1ClipView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ObservationHandlers.h"

namespace qo {

C1ClipView::C1ClipView(const CGRect& frame) : C0ClipView(frame) { bindObservationHandlers(); }

void C1ClipView::scroll(const CGPoint& point, bool notify)
{
    if (notify) {
        scrollToPoint(point);
        return;
    }
    if (boundsChangeObserver_) boundsChangeObserver_->setActive(false);
    scrollToPoint(point);
    if (boundsChangeObserver_) boundsChangeObserver_->setActive(true);
}

void C1ClipView::bindObservationHandlers()
{
    ladder_detail::bindObservation(*this, onBoundsDidChange, &C1ClipView::observeBoundsChanges);
    ladder_detail::bindObservation(*this, onFrameDidChange, &C1ClipView::observeFrameChanges);
}

void C1ClipView::observeBoundsChanges(bool observes)
{
    auto deliver = [](C1ClipView& view) { view.onBoundsDidChange.fire(&view); };
    ladder_detail::observeGeometryChanges<C1ClipView>(*this, ladder_detail::Geometry::bounds, observes,
                                                      boundsChangeObserver_, deliver);
}

void C1ClipView::observeFrameChanges(bool observes)
{
    auto deliver = [](C1ClipView& view) { view.onFrameDidChange.fire(&view); };
    ladder_detail::observeGeometryChanges<C1ClipView>(*this, ladder_detail::Geometry::frame, observes,
                                                      frameChangeObserver_, deliver);
}

}  // namespace qo
