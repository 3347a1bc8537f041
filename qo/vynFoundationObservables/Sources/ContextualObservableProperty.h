#pragma once

#include "vynFoundationObservables/ContextEvent.h"
#include "vynFoundationObservables/ObservablePropertyObservingOption.h"

#include <optional>

namespace qo {

// A value whose observers choose by options to hear the value before a change
// (Old), after it (New) and when someone subscribes (Initial). Each call gets
// the value, the moment, and the sender of the change (null for none; an
// identity only). Synchronous and single-threaded.
template <class Value>
class ContextualObservableProperty {
public:
    using Option = ObservablePropertyObservingOption;
    using Kind = ObservablePropertyChangeKind;

    struct Change {
        Value value;
        Kind kind;
        const void* sender;
    };
    using Handler = std::function<void(const Value&, Kind, const void* sender)>;

    explicit ContextualObservableProperty(Value value) : value_(std::move(value)) {}
    ~ContextualObservableProperty() { onChange_.unsubscribeAll(); }

    const Value& value() const { return value_; }
    void setValue(Value value) { change(std::move(value), nullptr); }
    void set(Value value, const void* sender) { change(std::move(value), sender); }
    // An absent value changes nothing and announces nothing.
    void set(std::optional<Value> value, const void* sender)
    {
        if (value)
            change(std::move(*value), sender);
    }

    // Subscribing announces the current value as Initial to every observer
    // that asked for Initial, not only to the new one.
    std::shared_ptr<Disposable> observe(Option options, Handler handler)
    {
        auto subscription = onChange_.subscribe(options, adapt(std::move(handler)));
        announceInitial();
        return subscription;
    }

    template <class Id>
    std::shared_ptr<Disposable> observe(Option options, Id id, Handler handler)
    {
        auto subscription = onChange_.subscribeId(options, std::move(id), adapt(std::move(handler)));
        announceInitial();
        return subscription;
    }

    template <class Id>
    void removeObserver(const Id& id)
    {
        onChange_.unsubscribeId(id);
    }

private:
    static typename ContextEvent<Change, Option>::Handler adapt(Handler handler)
    {
        return [handler = std::move(handler)](const Change& change, const Option&) {
            handler(change.value, change.kind, change.sender);
        };
    }

    static auto wants(Option option)
    {
        return [option](const Option& options) { return options.contains(option); };
    }

    void change(Value value, const void* sender)
    {
        if (sender)
            sender_ = sender;
        onChange_.fire(Change{value_, Kind::Old, sender_}, wants(Option::Old));
        value_ = std::move(value);
        onChange_.fire(Change{value_, Kind::New, sender_}, wants(Option::New));
        if (sender)
            sender_ = nullptr;
    }

    void announceInitial() { onChange_.fire(Change{value_, Kind::Initial, nullptr}, wants(Option::Initial)); }

    ContextEvent<Change, Option> onChange_;
    const void* sender_ = nullptr;
    Value value_;
};

} // namespace qo
