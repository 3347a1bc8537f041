#pragma once

#include "Foundation/NSKeyValueObserving.h"

#include <optional>

namespace qo {

// A change delivered to a key-value observer.
struct KeyValueObserverResult {
    NSKeyValueChangeDictionary change;
    NSKeyValueChange kind;

    // Null when the change has no such entry.
    Any newValue() const { return entry(NSKeyValueChangeNewKey); }
    Any oldValue() const { return entry(NSKeyValueChangeOldKey); }

private:
    Any entry(const NSKeyValueChangeKey& key) const
    {
        auto found = change.find(key);
        return found == change.end() ? Any() : found->second;
    }
};

// The same with typed values: a value that does not read as Value is absent.
template <class Value>
struct ValueObserverResult {
    NSKeyValueChangeDictionary change;
    NSKeyValueChange kind;

    std::optional<Value> newValue() const { return entry(NSKeyValueChangeNewKey); }
    std::optional<Value> oldValue() const { return entry(NSKeyValueChangeOldKey); }

private:
    std::optional<Value> entry(const NSKeyValueChangeKey& key) const
    {
        auto found = change.find(key);
        return found == change.end() ? std::nullopt : found->second.template as<Value>();
    }
};

namespace detail {

// The kind of a delivered change; none when the change is absent or carries no numeric kind.
std::optional<NSKeyValueChange> changeKind(const std::optional<NSKeyValueChangeDictionary>& change);

} // namespace detail

} // namespace qo
