/*
 * Provides an event without contexts on top of ContextEvent, giving every subscription an empty
 * std::monostate as its context. Handlers are wrapped to drop that extra argument, while storage,
 * order and removal are left to the inner event.
 */
#pragma once

#include "vynFoundationObservables/ContextEvent.h"

#include <variant>

namespace qo {

// A synchronous publisher of one value: a fire calls every subscription in
// subscription order. The event owns its subscriptions: releasing the
// returned disposable does not end one. Single-threaded.
template <class Value>
class Event {
    using NoContext = std::monostate;

public:
    using Handler = std::function<void(const Value&)>;

    // The target is held weakly, so the handler is skipped once the target is gone. A handler that
    // captures a shared pointer to its own target would defeat this.
    template <class Target>
    std::shared_ptr<Disposable> subscribeTarget(const std::shared_ptr<Target>& target,
                                                std::type_identity_t<std::function<void(Target&, const Value&)>> handler)
    {
        return event_.subscribeTarget(NoContext{}, target,
                                      [handler = std::move(handler)](Target& object, const Value& value, const NoContext&) {
                                          handler(object, value);
                                      });
    }

    template <class Id>
    std::shared_ptr<Disposable> subscribeId(Id id, Handler handler)
    {
        return event_.subscribeId(NoContext{}, std::move(id),
                                  [handler = std::move(handler)](const Value& value, const NoContext&) { handler(value); });
    }

    template <class Target>
    void unsubscribeTarget(const std::shared_ptr<Target>& target)
    {
        event_.unsubscribeTarget(target);
    }

    // The identifier must have the type used when subscribing, with text literals matching
    // std::string.
    template <class Id>
    void unsubscribeId(const Id& id)
    {
        event_.unsubscribeId(id);
    }

    void fire(const Value& value)
    {
        // Every context is accepted, so no subscription is filtered out.
        event_.fire(value, [](const NoContext&) { return true; });
    }

    void unsubscribeAll() { event_.unsubscribeAll(); }

private:
    ContextEvent<Value, NoContext> event_;
};

} // namespace qo
