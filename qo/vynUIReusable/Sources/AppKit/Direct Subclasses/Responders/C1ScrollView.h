#pragma once
// A ladder scroll view that reports live scrolling, and its own bounds and frame changes. Each handler
// observes its notification only while a callback is set on it; the bounds and frame callbacks receive the
// scroll view's bounds.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0ScrollView.h"
#include "vynUIReusable/AppKit/Ladder/ObservationHandlers.h"

#include "vynFoundationObservables/NotificationObserver.h"
#include "vynTypes/CompletionHandler.h"

#include <memory>

namespace qo {

class C1ScrollView : public WithGeometryHandlers<C0ScrollView, CGRect> {
public:
    using WithGeometryHandlers::WithGeometryHandlers;

    // Once as a wheel gesture or a scroller drag starts, after each of its steps, once as it ends.
    CompletionHandler onWillStartLiveScroll;
    CompletionHandler onDidLiveScroll;
    CompletionHandler onDidEndLiveScroll;

    // Null while no callback is set.
    const NotificationObserver* willStartLiveScrollObserver() const { return willStartLiveScrollObserver_.get(); }
    const NotificationObserver* didLiveScrollObserver() const { return didLiveScrollObserver_.get(); }
    const NotificationObserver* didEndLiveScrollObserver() const { return didEndLiveScrollObserver_.get(); }

protected:
    // Binds the observation handlers, then runs the four hooks.
    void setup() override;

    // Makes storing and clearing a callback switch its observation on and off.
    virtual void bindObservationHandlers();

private:
    std::unique_ptr<NotificationObserver> willStartLiveScrollObserver_;
    std::unique_ptr<NotificationObserver> didLiveScrollObserver_;
    std::unique_ptr<NotificationObserver> didEndLiveScrollObserver_;
};

}  // namespace qo
