#pragma once

#include "vynFoundationObservables/BlockDisposable.h"

#include "Dispatch/DispatchQueue.h"

#include <cstdint>
#include <map>
#include <optional>

namespace qo {

// A registry of observer closures, each with an optional queue. Subscriptions
// are block disposables that remove their observer, and keep the registry
// alive. Observers are numbered 0, 1, 2, … and numbers are never reused.
// Single-threaded.
template <class Value>
class ObserversContainer {
public:
    using Handler = std::function<void(const Value&)>;

    ObserversContainer() = default;
    ObserversContainer(const ObserversContainer&) = delete;
    ObserversContainer& operator=(const ObserversContainer&) = delete;

    std::shared_ptr<Disposable> add(std::optional<DispatchQueue> queue, Handler handler)
    {
        auto id = state_->uniqueID++;
        state_->observers.emplace(id, std::make_shared<Observer>(Observer{std::move(queue), std::move(handler)}));
        return std::make_shared<BlockDisposable>([state = state_, id] { state->observers.erase(id); });
    }

    // Observers with a queue get a copy of the value taken now; the others
    // are called at once. Observers added or removed meanwhile do not change
    // this pass.
    void notify(const Value& value) const
    {
        auto snapshot = state_->observers;
        for (const auto& [id, observer] : snapshot) {
            if (observer->queue)
                observer->queue->async([handler = observer->handler, value] { handler(value); });
            else
                observer->handler(value);
        }
    }

    void remove(std::uint64_t id) { state_->observers.erase(id); }
    void removeAll() { state_->observers.clear(); }

private:
    struct Observer {
        std::optional<DispatchQueue> queue;
        Handler handler;
    };
    struct State {
        std::map<std::uint64_t, std::shared_ptr<Observer>> observers;
        std::uint64_t uniqueID = 0;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace qo
