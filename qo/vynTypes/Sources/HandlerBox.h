#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace qo::detail {

// The state shared by the handler boxes: one optional closure, and for the
// boxes that report it, the closure told whether one is installed. The state
// is shared so that queued fires keep it alive after the box is gone.
template <class Callback>
class HandlerBox {
public:
    using OnDidSet = std::function<void(bool)>;

    HandlerBox() = default;
    HandlerBox(const HandlerBox&) = delete;
    HandlerBox& operator=(const HandlerBox&) = delete;

    const Callback& callback() const { return state_->callback; }

    void setCallback(Callback callback)
    {
        Callback previous = std::exchange(state_->callback, std::move(callback));
        previous = nullptr;
        if (state_->onDidSet)
            state_->onDidSet(static_cast<bool>(state_->callback));
    }

protected:
    struct State {
        Callback callback;
        OnDidSet onDidSet;

        // A copy, so that a callback that replaces itself keeps running.
        Callback current() const { return callback; }
    };

    const OnDidSet& onDidSetClosure() const { return state_->onDidSet; }
    void setOnDidSetClosure(OnDidSet onDidSet) { state_->onDidSet = std::move(onDidSet); }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace qo::detail
