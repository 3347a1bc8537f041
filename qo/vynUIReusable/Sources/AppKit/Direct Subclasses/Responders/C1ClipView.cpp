/*
 * Scrolls to a point, switching the bounds observation off around the move when the caller wants
 * no report of it.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1ClipView.h"

namespace qo {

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

}  // namespace qo
