#pragma once
// What the ladders' notification handlers share: storing a callback on a handler starts observing a
// notification that the view itself posts, clearing it stops. Observers deliver on the main queue and reach
// the view weakly.

#include "vynFoundationObservables/NotificationObserver.h"
#include "vynTypes/EventHandler.h"

#include "AppKitQt/NSView.h"
#include "Foundation/NSOperationQueue.h"

#include <functional>
#include <memory>
#include <type_traits>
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

}  // namespace qo::ladder_detail

namespace qo {

// A view that reports its bounds and frame changes: each handler observes its notification only while a
// callback is set on it. The callbacks receive the bounds, or the view itself when `Value` is a pointer to it.
template <class Base, class Value>
class WithGeometryHandlers : public Base {
public:
    using Base::Base;

    EventHandler<Value> onBoundsDidChange;
    EventHandler<Value> onFrameDidChange;

    // Null while no callback is set.
    const NotificationObserver* boundsChangeObserver() const { return boundsChangeObserver_.get(); }
    const NotificationObserver* frameChangeObserver() const { return frameChangeObserver_.get(); }

protected:
    // Makes storing and clearing a bounds or frame callback switch its observation on and off.
    void bindGeometryHandlers()
    {
        ladder_detail::bindObservation(*this, onBoundsDidChange, &WithGeometryHandlers::observeBoundsChanges);
        ladder_detail::bindObservation(*this, onFrameDidChange, &WithGeometryHandlers::observeFrameChanges);
    }

    // Each call drops the current observer; true starts a fresh one.
    virtual void observeBoundsChanges(bool observes)
    {
        this->setPostsBoundsChangedNotifications(observes);
        observe(boundsChangeObserver_, observes, NSViewBoundsDidChangeNotification,
                &WithGeometryHandlers::onBoundsDidChange);
    }
    virtual void observeFrameChanges(bool observes)
    {
        this->setPostsFrameChangedNotifications(observes);
        observe(frameChangeObserver_, observes, NSViewFrameDidChangeNotification,
                &WithGeometryHandlers::onFrameDidChange);
    }

    std::unique_ptr<NotificationObserver> boundsChangeObserver_;
    std::unique_ptr<NotificationObserver> frameChangeObserver_;

private:
    Value geometryValue()
    {
        if constexpr (std::is_same_v<Value, CGRect>)
            return this->bounds();
        else
            return static_cast<Value>(this);
    }
    void observe(std::unique_ptr<NotificationObserver>& observer, bool observes, const NSNotificationName& name,
                 EventHandler<Value> WithGeometryHandlers::*handler)
    {
        observer.reset();
        if (!observes) return;
        observer = ladder_detail::observePosted<WithGeometryHandlers>(
            *this, name, [handler](WithGeometryHandlers& view) { (view.*handler).fire(view.geometryValue()); });
    }
};

}  // namespace qo
