#pragma once

#include "vynTypes/HandlerBox.h"

#include "Dispatch/DispatchQueue.h"

#include <optional>
#include <type_traits>

namespace qo {

// A box for one closure that receives a value, through which an object reports
// an event to its owner. Values handed to a queue are copied before the fire
// returns; targets are held weakly.
template <class Value>
class EventHandler : public detail::HandlerBox<std::function<void(const Value&)>> {
    using Base = detail::HandlerBox<std::function<void(const Value&)>>;

public:
    using Callback = std::function<void(const Value&)>;
    using typename Base::OnDidSet;

    using Base::callback;
    using Base::setCallback;

    const OnDidSet& onDidSet() const { return this->onDidSetClosure(); }
    void setOnDidSet(OnDidSet onDidSet) { this->setOnDidSetClosure(std::move(onDidSet)); }

    // Without a queue the handler runs inside the fire; with one, in one task
    // per fire on that queue.
    void set(std::optional<DispatchQueue> queue, Callback handler)
    {
        if (!queue) {
            setCallback(std::move(handler));
            return;
        }
        setCallback([queue = std::move(*queue), handler = std::move(handler)](const Value& value) {
            queue.async([handler, value] { handler(value); });
        });
    }

    // As above, and only while the target exists: with a queue, when the task runs.
    template <class Target>
    void set(const std::shared_ptr<Target>& target, std::optional<DispatchQueue> queue,
             std::type_identity_t<std::function<void(Target&, const Value&)>> handler)
    {
        auto bound = [weakTarget = std::weak_ptr<Target>(target), handler = std::move(handler)](const Value& value) {
            if (auto target = weakTarget.lock())
                handler(*target, value);
        };
        set(std::move(queue), std::move(bound));
    }

    void reset() { setCallback(nullptr); }

    void fire(const Value& value) const
    {
        if (auto callback = this->state_->current())
            callback(value);
    }

    // Queues one task that fires a copy of the value with whatever callback is
    // installed when it runs.
    void fire(const Value& value, const DispatchQueue& queue) const
    {
        queue.async([state = this->state_, value] {
            if (auto callback = state->current())
                callback(value);
        });
    }
};

} // namespace qo
