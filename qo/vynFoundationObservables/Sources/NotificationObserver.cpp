/*
 * Hooks a handler up to the default notification centre for the length of an observer's life. The
 * constructor registers a block that sees the handler and the mute flag through a weak pointer,
 * and the destructor hands the stored token back. The two application observers differ from the
 * base just in the name they pass, and the list type flips mute flags while the registrations stay
 * in place.
 */
#include "vynFoundationObservables/NotificationObserver.h"

#include "AppKit/NSApplicationNotifications.h"

namespace qo {

NotificationObserver::NotificationObserver(NSNotificationName name, const void* object,
                                           std::shared_ptr<NSOperationQueue> queue, Handler handler)
    : notificationName_(name)
{
    // The handler is stored before registering, because a notification may arrive as soon as the
    // centre knows the block.
    state_->handler = std::move(handler);
    notificationObserver_ = NSNotificationCenter::defaultCenter()->addObserverForName(
        std::move(name), object, std::move(queue), [weakState = std::weak_ptr<State>(state_)](const NSNotification& notification) {
            auto state = weakState.lock();
            if (!state || !state->isActive)
                return;
            // Calling a copy keeps the function object alive while it runs, even if the handler
            // replaces itself through setHandler().
            if (auto handler = state->handler)
                handler(notification);
        });
}

NotificationObserver::~NotificationObserver()
{
    if (notificationObserver_)
        NSNotificationCenter::defaultCenter()->removeObserver(notificationObserver_);
}

AppDidBecomeActiveNotification::AppDidBecomeActiveNotification(const void* object,
                                                               std::shared_ptr<NSOperationQueue> queue, Handler handler)
    : NotificationObserver(NSApplicationDidBecomeActiveNotification, object, std::move(queue), std::move(handler))
{
}

AppWillEnterForegroundNotification::AppWillEnterForegroundNotification(const void* object,
                                                                       std::shared_ptr<NSOperationQueue> queue,
                                                                       Handler handler)
    : NotificationObserver(NSApplicationWillBecomeActiveNotification, object, std::move(queue), std::move(handler))
{
}

void NotificationObservers::activate() const
{
    for (const auto& observer : instance)
        observer->setActive(true);
}

void NotificationObservers::deactivate() const
{
    for (const auto& observer : instance)
        observer->setActive(false);
}

} // namespace qo
