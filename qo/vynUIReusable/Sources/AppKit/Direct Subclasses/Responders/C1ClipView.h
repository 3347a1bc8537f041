#pragma once
// A clip view that reports its bounds and frame changes, and can scroll without reporting it. Each handler
// observes its notification only while a callback is set on it; both callbacks receive the clip view.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0ClipView.h"

#include "vynFoundationObservables/NotificationObserver.h"
#include "vynTypes/EventHandler.h"

#include <memory>

namespace qo {

class C1ClipView : public C0ClipView {
public:
    // Binds the observation handlers.
    explicit C1ClipView(const CGRect& frame = CGRect());

    // Never given null.
    EventHandler<C1ClipView*> onBoundsDidChange;
    EventHandler<C1ClipView*> onFrameDidChange;

    // Null while no callback is set.
    const NotificationObserver* boundsChangeObserver() const { return boundsChangeObserver_.get(); }
    const NotificationObserver* frameChangeObserver() const { return frameChangeObserver_.get(); }

    // `scrollToPoint`; without `notify`, `onBoundsDidChange` does not hear of it.
    virtual void scroll(const CGPoint& point, bool notify);

protected:
    // Each call drops the current observer; true starts a fresh one.
    virtual void observeBoundsChanges(bool observes);
    virtual void observeFrameChanges(bool observes);

private:
    void bindObservationHandlers();

    std::unique_ptr<NotificationObserver> boundsChangeObserver_;
    std::unique_ptr<NotificationObserver> frameChangeObserver_;
};

}  // namespace qo
