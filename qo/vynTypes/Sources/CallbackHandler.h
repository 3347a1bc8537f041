/*
 * Lets an object ask its owner a question through one replaceable closure. call() looks up the
 * installed closure and passes on its answer; a missing closure, a vanished target and a closure
 * that declines all give the same none.
 */
#pragma once

#include "vynTypes/HandlerBox.h"

#include <optional>
#include <type_traits>

namespace qo {

// A box for one closure that answers a value with an optional result.
template <class Value, class Result>
class CallbackHandler : public detail::HandlerBox<std::function<std::optional<Result>(const Value&)>> {
    using Base = detail::HandlerBox<std::function<std::optional<Result>(const Value&)>>;

public:
    using Callback = std::function<std::optional<Result>(const Value&)>;

    using Base::callback;
    using Base::setCallback;

    void set(Callback callback) { setCallback(std::move(callback)); }

    // Answers none once the target is gone.
    template <class Target>
    void set(const std::shared_ptr<Target>& target,
             std::type_identity_t<std::function<std::optional<Result>(Target&, const Value&)>> handler)
    {
        // A weak capture keeps the box from prolonging the target's life or forming a cycle with
        // it; the lock then holds the target until the handler returns.
        setCallback([weakTarget = std::weak_ptr<Target>(target),
                     handler = std::move(handler)](const Value& value) -> std::optional<Result> {
            if (auto target = weakTarget.lock())
                return handler(*target, value);
            return std::nullopt;
        });
    }

    std::optional<Result> call(const Value& value) const
    {
        if (auto callback = this->state_->current())
            return callback(value);
        return std::nullopt;
    }
};

} // namespace qo
