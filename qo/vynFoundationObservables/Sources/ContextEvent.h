/*
 * Calls stored handlers whose context passes a test supplied with each fire. Three subscription
 * kinds share one base and differ in what handle() calls and in how the event finds them for
 * removal: not at all, by identifier, or by a weakly held target. The event owns the list, and
 * each subscription points back to it weakly, so either side can end the link. Code that removes
 * entries takes them out of the list first and releases them afterwards, because releasing a
 * handler can run code that comes back to the event.
 */
#pragma once

#include "vynFoundationObservables/Disposable.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qo {

namespace detail {

template <class Value, class Context>
class ContextSubscription;

// Entries are shared because the list, the caller's disposable and the snapshot of a running fire
// can each hold the same subscription.
template <class Value, class Context>
using ContextSubscriptionList = std::vector<std::shared_ptr<ContextSubscription<Value, Context>>>;

// One subscription: owned by its event's list, holding the event weakly, so
// that disposing it after the event is gone does nothing.
template <class Value, class Context>
class ContextSubscription : public Disposable {
public:
    ContextSubscription(std::weak_ptr<ContextSubscriptionList<Value, Context>> list, Context context)
        : list_(std::move(list)), context_(std::move(context))
    {
    }

    bool isDisposed() const override { return isDisposed_; }

    void dispose() override
    {
        if (auto list = list_.lock()) {
            // Searches by address. Nothing is found after an earlier dispose() or a removal by the
            // event, and then only the flag is set.
            auto found = std::find_if(list->begin(), list->end(), [this](const auto& entry) { return entry.get() == this; });
            if (found != list->end()) {
                auto keep = *found; // the list may hold the last reference
                list->erase(found);
                // Set before keep goes out of scope, since dropping the last reference destroys
                // this object.
                isDisposed_ = true;
                return;
            }
        }
        isDisposed_ = true;
    }

    const Context& context() const { return context_; }
    virtual void handle(const Value& value) = 0;
    // Whether the target still exists and is the given object.
    virtual bool hasTarget(const std::shared_ptr<const void>&) const { return false; }

private:
    // Weak because the list owns this subscription; a strong pointer would form a cycle that keeps
    // both alive.
    std::weak_ptr<ContextSubscriptionList<Value, Context>> list_;
    Context context_;
    bool isDisposed_ = false;
};

template <class Value, class Context>
class GenericContextSubscription final : public ContextSubscription<Value, Context> {
public:
    using Handler = std::function<void(const Value&, const Context&)>;

    GenericContextSubscription(std::weak_ptr<ContextSubscriptionList<Value, Context>> list, Context context,
                               Handler handler)
        : ContextSubscription<Value, Context>(std::move(list), std::move(context)), handler_(std::move(handler))
    {
    }

    void handle(const Value& value) override { handler_(value, this->context()); }

private:
    Handler handler_;
};

template <class Value, class Context, class Id>
class IDBasedContextSubscription final : public ContextSubscription<Value, Context> {
public:
    using Handler = std::function<void(const Value&, const Context&)>;

    IDBasedContextSubscription(std::weak_ptr<ContextSubscriptionList<Value, Context>> list, Context context, Id id,
                               Handler handler)
        : ContextSubscription<Value, Context>(std::move(list), std::move(context)), id_(std::move(id)),
          handler_(std::move(handler))
    {
    }

    void handle(const Value& value) override { handler_(value, this->context()); }
    const Id& identifier() const { return id_; }

private:
    Id id_;
    Handler handler_;
};

// Does not keep its target alive. Once the target is gone the entry stays in the list and its
// handle() does nothing, until it is disposed or all subscriptions are removed.
template <class Value, class Context, class Target>
class TargetBasedContextSubscription final : public ContextSubscription<Value, Context> {
public:
    using Handler = std::function<void(Target&, const Value&, const Context&)>;

    TargetBasedContextSubscription(std::weak_ptr<ContextSubscriptionList<Value, Context>> list, Context context,
                                   const std::shared_ptr<Target>& target, Handler handler)
        : ContextSubscription<Value, Context>(std::move(list), std::move(context)), target_(target),
          handler_(std::move(handler))
    {
    }

    void handle(const Value& value) override
    {
        // The locked pointer keeps the target alive until the handler returns, even if the handler
        // drops the other references.
        if (auto target = target_.lock())
            handler_(*target, value, this->context());
    }

    bool hasTarget(const std::shared_ptr<const void>& object) const override
    {
        // Neither ordered before the other means shared ownership, so the pointers' types and
        // addresses do not matter. The expired() test keeps a subscription made with a null target
        // from matching a null object.
        return !target_.expired() && !target_.owner_before(object) && !object.owner_before(target_);
    }

private:
    std::weak_ptr<Target> target_;
    Handler handler_;
};

// Text literals are kept and compared as text, not as pointers.
template <class Id>
using StoredId = std::conditional_t<std::is_same_v<std::decay_t<Id>, const char*> || std::is_same_v<std::decay_t<Id>, char*>,
                                    std::string, std::decay_t<Id>>;

} // namespace detail

// A synchronous publisher whose subscriptions each keep a context; a fire
// calls, in subscription order, those whose context satisfies its predicate.
// The event owns its subscriptions: releasing the returned disposable does not
// end one. Single-threaded.
template <class Value, class Context>
class ContextEvent {
    using Subscription = detail::ContextSubscription<Value, Context>;
    using List = detail::ContextSubscriptionList<Value, Context>;

public:
    using Handler = std::function<void(const Value&, const Context&)>;

    ContextEvent() = default;
    // A copy would share list_, and destroying one event would then empty the other.
    ContextEvent(const ContextEvent&) = delete;
    ContextEvent& operator=(const ContextEvent&) = delete;

    ~ContextEvent()
    {
        // Emptied explicitly because a dispose() in progress may still hold the list, in which
        // case reset() alone would not release the entries. The local vector is destroyed after
        // the body, so after the reset.
        List subscriptions = std::move(*list_);
        list_.reset(); // subscriptions released below find the event gone
    }

    std::shared_ptr<Disposable> subscribe(Context context, Handler handler)
    {
        return add(std::make_shared<detail::GenericContextSubscription<Value, Context>>(list_, std::move(context),
                                                                                        std::move(handler)));
    }

    // Identifiers need not be unique: each call adds an entry, and unsubscribeId() removes every
    // match.
    template <class Id>
    std::shared_ptr<Disposable> subscribeId(Context context, Id id, Handler handler)
    {
        using Stored = detail::StoredId<Id>;
        return add(std::make_shared<detail::IDBasedContextSubscription<Value, Context, Stored>>(
            list_, std::move(context), Stored(std::move(id)), std::move(handler)));
    }

    // std::type_identity_t keeps the handler out of deduction, so Target comes from the pointer
    // alone and a lambda can be passed directly.
    template <class Target>
    std::shared_ptr<Disposable>
    subscribeTarget(Context context, const std::shared_ptr<Target>& target,
                    std::type_identity_t<std::function<void(Target&, const Value&, const Context&)>> handler)
    {
        return add(std::make_shared<detail::TargetBasedContextSubscription<Value, Context, Target>>(
            list_, std::move(context), target, std::move(handler)));
    }

    // Removes the subscriptions made with an identifier of the same type, equal to this one.
    template <class Id>
    void unsubscribeId(const Id& id)
    {
        using Stored = detail::StoredId<Id>;
        // For unsubscribeId("a"), Id is char[2], which decays to char*, so Stored is std::string
        // and this binds to a temporary that lives until the function ends. Other identifiers are
        // bound without a copy.
        const Stored& stored = id;
        removeIf([&](const Subscription& subscription) {
            // The cast also checks the stored type: a subscription made with the int 1 is not
            // removed by the long 1.
            const auto* withId = dynamic_cast<const detail::IDBasedContextSubscription<Value, Context, Stored>*>(&subscription);
            return withId && withId->identifier() == stored;
        });
    }

    // Removes the subscriptions whose target still exists and is this very object.
    template <class Target>
    void unsubscribeTarget(const std::shared_ptr<Target>& target)
    {
        // The conversion to void keeps the ownership that hasTarget() compares.
        std::shared_ptr<const void> object = target;
        removeIf([&](const Subscription& subscription) { return subscription.hasTarget(object); });
    }

    // Subscriptions added during the fire wait for the next one; those removed
    // during it are still called in it.
    template <class Predicate>
    void fire(const Value& value, Predicate&& predicate)
    {
        // Copies the pointers, not the subscriptions, so handlers may subscribe, dispose or fire
        // again without disturbing this loop.
        List snapshot = *list_;
        for (const auto& subscription : snapshot)
            if (predicate(subscription->context()))
                subscription->handle(value);
    }

    // The list is already empty when the old entries are released at the end of the statement's
    // scope.
    void unsubscribeAll() { List removed = std::exchange(*list_, {}); }

private:
    std::shared_ptr<Disposable> add(std::shared_ptr<Subscription> subscription)
    {
        list_->push_back(subscription);
        return subscription;
    }

    template <class Matches>
    void removeIf(Matches&& matches)
    {
        // Splits the list in order: with A, B, C and a match on B, removed gets B and kept gets A,
        // C. Visited entries are null in the list until kept is assigned, so matches must not use
        // the event.
        List removed;
        List kept;
        for (auto& subscription : *list_)
            (matches(*subscription) ? removed : kept).push_back(std::move(subscription));
        *list_ = std::move(kept);
    }

    // Shared only so that subscriptions can refer to it weakly; it is non-null until the
    // destructor resets it.
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

} // namespace qo
