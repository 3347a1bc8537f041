#pragma once
// What the ladders' notification handlers share: storing a callback on a handler starts observing a
// notification that the view itself posts, clearing it stops. Observers deliver on the main queue and reach
// the view weakly.

#include "vynFoundationObservables/NotificationObserver.h"

#include "AppKitQt/NSView.h"
#include "Foundation/NSOperationQueue.h"

#include <functional>
#include <memory>
#include <utility>

namespace qo::ladder_detail {

// Observes a notification posted by the view; `deliver` runs while the view lives.
template <class V>
std::unique_ptr<NotificationObserver> observePosted(V& view, const NSNotificationName& name,
                                                  std::function<void(V&)> deliver)
{
    return std::make_unique<NotificationObserver>(
        name, static_cast<const NSView*>(&view), NSOperationQueue::mainQueue(),
        [weakView = NSWeakReference<V>(&view), deliver = std::move(deliver)](const NSNotification&) {
            if (V* view = weakView.get()) deliver(*view);
        });
}

// After every change of the handler's callback, `observe` gets the view and whether a callback is set.
template <class V, class Handler, class Observe>
void bindObservation(V& view, Handler& handler, Observe observe)
{
    handler.setOnDidSet([weakView = NSWeakReference<V>(&view), observe = std::move(observe)](bool isSet) {
        if (V* view = weakView.get()) std::invoke(observe, *view, isSet);
    });
}

enum class Geometry { bounds, frame };

// Switches the view's bounds- or frame-changed notifications and drops the observer; on, with a fresh one.
template <class V>
void observeGeometryChanges(V& view, Geometry geometry, bool observes, std::unique_ptr<NotificationObserver>& observer,
                            std::function<void(V&)> deliver)
{
    bool bounds = geometry == Geometry::bounds;
    if (bounds)
        view.setPostsBoundsChangedNotifications(observes);
    else
        view.setPostsFrameChangedNotifications(observes);
    observer.reset();
    if (!observes) return;
    observer = observePosted(view, bounds ? NSViewBoundsDidChangeNotification : NSViewFrameDidChangeNotification,
                             std::move(deliver));
}

}  // namespace qo::ladder_detail
