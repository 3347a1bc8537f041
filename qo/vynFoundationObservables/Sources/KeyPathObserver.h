/*
 * Adds a suspend switch and a disposed flag to a typed key-value observation. The handler and the
 * switch live in a shared State that the observation's closure reaches only weakly. A change
 * therefore passes through the closure, which checks that State still exists and is not suspended,
 * and then on to the handler.
 */
#pragma once

#include "vynFoundationObservables/Disposable.h"

#include "Foundation/NSObject.h"

#include <atomic>
#include <functional>
#include <type_traits>

namespace qo {

// Observes a typed key path of an object through a typed observation, which
// does not keep the object alive, until disposed or released. While
// suspended, changes are dropped.
template <class Root, class Value>
class KeyPathObserver final : public Observable {
public:
    using ChangeHandler = std::function<void(Root&, const NSKeyValueObservedChange<Value>&)>;

    KeyPathObserver(Root& object, const KeyPath<Root, Value>& keyPath, NSKeyValueObservingOptions options,
                    ChangeHandler changeHandler)
        : state_(std::make_shared<State>())
    {
        // Stored before registering, because the options may ask for an initial change that
        // arrives during observe().
        state_->changeHandler = std::move(changeHandler);
        observer_ = object.observe(keyPath, options,
                                   [weakState = std::weak_ptr<State>(state_)](Root& root, const NSKeyValueObservedChange<Value>& change) {
                                       // Holding State for the whole call keeps the handler alive
                                       // even if it releases this observer.
                                       auto state = weakState.lock();
                                       if (state && !state->isSuspended)
                                           state->changeHandler(root, change);
                                   });
    }

    ~KeyPathObserver() override { dispose(); }

    // Calls the handler with the object and each new value; a change without one is skipped.
    static std::shared_ptr<Observable> observe(Root& object, const KeyPath<Root, Value>& keyPath,
                                               std::type_identity_t<std::function<void(Root&, const Value&)>> handler)
    {
        return std::make_shared<KeyPathObserver>(object, keyPath, NSKeyValueObservingOptionNew,
                                                 [handler = std::move(handler)](Root& root, const NSKeyValueObservedChange<Value>& change) {
                                                     // The observation hands over an optional value,
                                                     // which must be checked before it is dereferenced.
                                                     if (change.newValue)
                                                         handler(root, *change.newValue);
                                                 });
    }

    bool isDisposed() const override { return isDisposed_; }
    void dispose() override
    {
        // Has no early return, so the destructor invalidates the observation again after an
        // explicit dispose().
        isDisposed_ = true;
        observer_->invalidate();
    }

    void suspend() { setSuspended(true); }
    void resume() { setSuspended(false); }
    bool isSuspended() const override { return state_->isSuspended; }
    // Takes effect from the next change; a handler already running is not interrupted.
    void setSuspended(bool isSuspended) override { state_->isSuspended = isSuspended; }

    const std::shared_ptr<NSKeyValueObservation>& observer() const { return observer_; }

private:
    // Separate from the observer so that the closure needs no pointer to the observer itself. The
    // flag is atomic because it may be set on one thread while a change arrives on another.
    struct State {
        ChangeHandler changeHandler;
        std::atomic<bool> isSuspended = false;
    };

    std::atomic<bool> isDisposed_ = false;
    std::shared_ptr<State> state_;
    std::shared_ptr<NSKeyValueObservation> observer_;
};

} // namespace qo
