#pragma once

#include "vynFoundationObservables/DisposableNotificationSubscription.h"

#include "Dispatch/DispatchQueue.h"

#include <concepts>
#include <optional>
#include <type_traits>

namespace qo {

// A value that announces every assignment, equal or not, through a
// notification centre of its own, posting its state as the object.
// Observers are told that the value was assigned and read it themselves;
// those without a queue run inside the assignment. A property of
// std::monostate is a pure signal (postChange()). The value is not
// synchronised: assign it on one thread at a time.
template <class Value>
class NotificationsBasedObservableProperty {
public:
    using Handler = std::function<void()>;

    explicit NotificationsBasedObservableProperty(Value value = Value())
        : state_(std::make_shared<State>(std::move(value)))
    {
    }
    NotificationsBasedObservableProperty(const NotificationsBasedObservableProperty&) = delete;
    NotificationsBasedObservableProperty& operator=(const NotificationsBasedObservableProperty&) = delete;

    const Value& value() const { return state_->value; }
    void setValue(Value value) { state_->assign(std::move(value)); }

    // Changes the value in place and posts once; a change that throws posts nothing.
    template <class Modify>
    void modifyValue(Modify&& modify)
    {
        modify(state_->value);
        state_->postChange();
    }

    void set(Value value, const DispatchQueue& queue)
    {
        queue.async([state = state_, value = std::move(value)] { state->assign(value); });
    }

    void postChange() { state_->postChange(); }
    void postChange(const DispatchQueue& queue)
    {
        queue.async([state = state_] { state->postChange(); });
    }

    void toggle()
        requires std::same_as<Value, bool>
    {
        state_->assign(!state_->value);
    }

    // initial: call the handler once right away (on the queue when one is given).
    std::shared_ptr<Disposable> observe(bool initial, std::optional<DispatchQueue> queue, Handler handler)
    {
        auto token = state_->notificationCenter->addObserverForName(
            notificationName(), state_.get(), nullptr, [queue, handler](const NSNotification&) {
                if (queue)
                    queue->async(handler);
                else
                    handler();
            });
        if (initial) {
            if (queue)
                queue->async(handler);
            else
                handler();
        }
        return std::make_shared<DisposableNotificationSubscription>(state_->notificationCenter, std::move(token));
    }

    // The target is held weakly; once it is gone the handler is not called,
    // while the registration stays until disposed.
    template <class Target>
    std::shared_ptr<Disposable> observe(const std::shared_ptr<Target>& target, bool initial,
                                        std::optional<DispatchQueue> queue,
                                        std::type_identity_t<std::function<void(Target&)>> handler)
    {
        return observe(initial, std::move(queue), [weakTarget = std::weak_ptr<Target>(target), handler = std::move(handler)] {
            if (auto target = weakTarget.lock())
                handler(*target);
        });
    }

    // The name every property posts under; properties differ by centre and object.
    static NSNotificationName notificationName() { return "app.notificaion.didSet"; }

private:
    struct State {
        explicit State(Value value) : value(std::move(value)) {}

        void assign(Value newValue)
        {
            value = std::move(newValue);
            postChange();
        }

        void postChange() { notificationCenter->postNotificationName(notificationName(), this); }

        Value value;
        std::shared_ptr<NSNotificationCenter> notificationCenter = std::make_shared<NSNotificationCenter>();
    };

    std::shared_ptr<State> state_;
};

} // namespace qo
