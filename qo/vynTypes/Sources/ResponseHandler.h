#pragma once

#include "vynTypes/HandlerBox.h"

#include <optional>
#include <type_traits>

namespace qo {

// A box for one closure without arguments that answers an optional result.
template <class Result>
class ResponseHandler : public detail::HandlerBox<std::function<std::optional<Result>()>> {
    using Base = detail::HandlerBox<std::function<std::optional<Result>()>>;

public:
    using Callback = std::function<std::optional<Result>()>;

    using Base::callback;
    using Base::setCallback;

    // Answers none once the target is gone.
    template <class Target>
    void set(const std::shared_ptr<Target>& target,
             std::type_identity_t<std::function<std::optional<Result>(Target&)>> handler)
    {
        setCallback([weakTarget = std::weak_ptr<Target>(target), handler = std::move(handler)]() -> std::optional<Result> {
            if (auto target = weakTarget.lock())
                return handler(*target);
            return std::nullopt;
        });
    }

    std::optional<Result> call() const
    {
        if (auto callback = this->state_->current())
            return callback();
        return std::nullopt;
    }
};

} // namespace qo
