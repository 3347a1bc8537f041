#pragma once

#include "vynFoundationObservables/NotificationObserver.h"

#include <optional>

namespace qo {

// The user-info key under which a generic notification carries its payload.
inline const std::string GenericNotificationPayloadKey = "com.qo.notification-payload";

// A notification that carries one typed payload, as the only user-info entry.
template <class Payload>
class GenericNotification {
public:
    GenericNotification(NSNotificationName name, const void* object, Payload payload)
        : name_(std::move(name)), object_(object), payload_(std::move(payload))
    {
    }

    // None when the payload is missing or does not read as Payload.
    static std::optional<GenericNotification> fromNotification(const NSNotification& notification)
    {
        if (!notification.userInfo())
            return std::nullopt;
        auto entry = notification.userInfo()->find(GenericNotificationPayloadKey);
        if (entry == notification.userInfo()->end())
            return std::nullopt;
        auto payload = entry->second.template as<Payload>();
        if (!payload)
            return std::nullopt;
        return GenericNotification(notification.name(), notification.object(), std::move(*payload));
    }

    const NSNotificationName& name() const { return name_; }
    const void* object() const { return object_; }
    const Payload& payload() const { return payload_; }

    NSNotification notification() const
    {
        return NSNotification(name_, object_, NSNotification::UserInfo{{GenericNotificationPayloadKey, payload_}});
    }

    void post(NSNotificationCenter& center) const { center.postNotification(notification()); }

    // Observes the default centre; notifications whose payload is missing or of
    // another type are ignored. Observation ends with the returned observer.
    static std::shared_ptr<NotificationObserver> observe(NSNotificationName name, const void* object,
                                                         std::shared_ptr<NSOperationQueue> queue,
                                                         std::function<void(const Payload&)> handler)
    {
        return std::make_shared<NotificationObserver>(std::move(name), object, std::move(queue),
                                                      [handler = std::move(handler)](const NSNotification& notification) {
                                                          if (auto generic = fromNotification(notification))
                                                              handler(generic->payload());
                                                      });
    }

private:
    NSNotificationName name_;
    const void* object_;
    Payload payload_;
};

} // namespace qo
