#pragma once

#include "vynFoundationObservables/ModifyThroughCopy.h"
#include "vynFoundationObservables/ObserversContainer.h"

namespace qo {

// A value with optional will-set and did-set hooks whose observers receive
// every assigned value, equal or not. Queued work (set on a queue, a queued
// initial delivery) keeps the property's state alive until it has run.
// Single-threaded, apart from what runs on the queues given.
template <class Value>
class CustomObservableProperty {
public:
    using Hook = std::function<void(const Value&, const Value&)>;
    using Handler = std::function<void(const Value&)>;

    // willSet gets (current, new), didSet (old, new).
    explicit CustomObservableProperty(Value value, Hook willSet = {}, Hook didSet = {})
        : state_(std::make_shared<State>(std::move(value), std::move(willSet), std::move(didSet)))
    {
    }
    CustomObservableProperty(const CustomObservableProperty&) = delete;
    CustomObservableProperty& operator=(const CustomObservableProperty&) = delete;

    const Value& value() const { return state_->value; }
    void setValue(Value value) { state_->assign(std::move(value)); }

    // Changes a copy and assigns it back, also when the change throws.
    template <class Modify>
    void modifyValue(Modify&& modify)
    {
        detail::modifyThroughCopy(state_->value, std::forward<Modify>(modify), [this](Value value) { state_->assign(std::move(value)); });
    }

    std::shared_ptr<Disposable> observe(bool initial, std::optional<DispatchQueue> queue, Handler handler)
    {
        auto subscription = state_->container.add(queue, handler);
        if (initial) {
            if (queue)
                queue->async([state = state_, handler] { handler(state->value); });
            else
                handler(Value(state_->value));
        }
        return subscription;
    }

    void set(Value value, const DispatchQueue& queue)
    {
        queue.async([state = state_, value = std::move(value)] { state->assign(value); });
    }

    void removeAllObservers() { state_->container.removeAll(); }

private:
    struct State {
        State(Value value, Hook willSet, Hook didSet)
            : value(std::move(value)), willSet(std::move(willSet)), didSet(std::move(didSet))
        {
        }

        void assign(Value newValue)
        {
            Value old = value;
            if (willSet)
                willSet(value, newValue);
            value = std::move(newValue);
            container.notify(Value(value));
            if (didSet)
                didSet(old, Value(value));
        }

        Value value;
        ObserversContainer<Value> container;
        Hook willSet;
        Hook didSet;
    };

    std::shared_ptr<State> state_;
};

} // namespace qo
