#pragma once

#include "Foundation/NSNotificationCenter.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSOperationQueue.h"

#include <atomic>
#include <type_traits>

namespace qo {

// Observes one notification name on the default centre for as long as it
// lives, running a replaceable handler, and can be muted. The handler runs on
// the queue given at creation, or on the posting thread without one; change
// the handler and isActive on that thread.
class NotificationObserver : public NSObject {
public:
    using Handler = std::function<void(const NSNotification&)>;

    // A non-null object restricts the observer to notifications of that sender.
    NotificationObserver(NSNotificationName name, const void* object, std::shared_ptr<NSOperationQueue> queue,
                         Handler handler = {});
    ~NotificationObserver() override;
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

    Handler handler() const { return state_->handler; }
    void setHandler(Handler handler) { state_->handler = std::move(handler); }

    // The target is held weakly; once it is gone notifications are ignored.
    template <class Target>
    void setHandler(const std::shared_ptr<Target>& target,
                    std::type_identity_t<std::function<void(Target&, const NSNotification&)>> handler)
    {
        setHandler([weakTarget = std::weak_ptr<Target>(target), handler = std::move(handler)](const NSNotification& notification) {
            if (auto target = weakTarget.lock())
                handler(*target, notification);
        });
    }

    bool isActive() const { return state_->isActive; }
    void setActive(bool isActive) { state_->isActive = isActive; }

    const NSNotificationName& notificationName() const { return notificationName_; }
    const NSNotificationCenter::Token& notificationObserver() const { return notificationObserver_; }

private:
    // What the centre's block reaches, weakly, so that it outlives no observer.
    struct State {
        Handler handler;
        std::atomic<bool> isActive = true;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    NSNotificationName notificationName_;
    NSNotificationCenter::Token notificationObserver_;
};

// Observes the application becoming active.
class AppDidBecomeActiveNotification : public NotificationObserver {
public:
    AppDidBecomeActiveNotification(const void* object, std::shared_ptr<NSOperationQueue> queue, Handler handler = {});
};

// Observes the application about to become active.
class AppWillEnterForegroundNotification : public NotificationObserver {
public:
    AppWillEnterForegroundNotification(const void* object, std::shared_ptr<NSOperationQueue> queue,
                                       Handler handler = {});
};

// Mutes or resumes a list of observers at once.
struct NotificationObservers {
    std::vector<std::shared_ptr<NotificationObserver>> instance;

    void activate() const;
    void deactivate() const;
};

} // namespace qo
