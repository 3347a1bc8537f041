#pragma once

#include "vynTypes/HandlerBox.h"

#include <type_traits>

namespace qo {

// A box for one closure that receives a value and may throw; the exception
// reaches the caller of fire.
template <class Value>
class ThrowingEventHandler : public detail::HandlerBox<std::function<void(const Value&)>> {
    using Base = detail::HandlerBox<std::function<void(const Value&)>>;

public:
    using Callback = std::function<void(const Value&)>;

    using Base::callback;
    using Base::setCallback;

    // Does nothing once the target is gone.
    template <class Target>
    void set(const std::shared_ptr<Target>& target,
             std::type_identity_t<std::function<void(Target&, const Value&)>> handler)
    {
        setCallback([weakTarget = std::weak_ptr<Target>(target), handler = std::move(handler)](const Value& value) {
            if (auto target = weakTarget.lock())
                handler(*target, value);
        });
    }

    void fire(const Value& value) const
    {
        if (auto callback = this->state_->current())
            callback(value);
    }
};

} // namespace qo
