#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2View.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "Foundation/NSOperationQueue.h"

namespace qo {

namespace {

// Observes one of the view's own notifications on the main queue; the handler reaches the view weakly.
std::unique_ptr<NotificationObserver> observeOwn(C2View& view, const NSNotificationName& name,
                                              EventHandler<CGRect> C2View::*handler)
{
    return std::make_unique<NotificationObserver>(
        name, static_cast<const NSView*>(&view), NSOperationQueue::mainQueue(),
        [weakView = NSWeakReference<C2View>(&view), handler](const NSNotification&) {
            if (C2View* view = weakView.get()) (view->*handler).fire(view->bounds());
        });
}

}  // namespace

void C2View::setup()
{
    bindObservationHandlers();
    C1View::setup();
    tellAppearance();
}

void C2View::viewDidChangeEffectiveAppearance()
{
    C1View::viewDidChangeEffectiveAppearance();
    tellAppearance();
}

void C2View::tellAppearance()
{
    onAppearanceDidChanged.fire(systemAppearance(*this));
    setupAppearance(systemAppearance(*this));
}

void C2View::bindObservationHandlers()
{
    onBoundsDidChange.setOnDidSet([weakView = NSWeakReference<C2View>(this)](bool isSet) {
        if (C2View* view = weakView.get()) view->observeBoundsChanges(isSet);
    });
    onFrameDidChange.setOnDidSet([weakView = NSWeakReference<C2View>(this)](bool isSet) {
        if (C2View* view = weakView.get()) view->observeFrameChanges(isSet);
    });
}

void C2View::observeBoundsChanges(bool observes)
{
    setPostsBoundsChangedNotifications(observes);
    boundsChangeObserver_.reset();
    if (observes) boundsChangeObserver_ = observeOwn(*this, NSViewBoundsDidChangeNotification, &C2View::onBoundsDidChange);
}

void C2View::observeFrameChanges(bool observes)
{
    setPostsFrameChangedNotifications(observes);
    frameChangeObserver_.reset();
    if (observes) frameChangeObserver_ = observeOwn(*this, NSViewFrameDidChangeNotification, &C2View::onFrameDidChange);
}

}  // namespace qo
