#pragma once

#include "Foundation/NSKeyValueObserving.h"

#include <optional>

namespace qo {

// A change delivered to a key-value observer.
struct KeyValueObserverResult {
    NSKeyValueChangeDictionary change;
    NSKeyValueChange kind;

    // Empty when the change has no such entry.
    std::any newValue() const { return entry(NSKeyValueChangeNewKey); }
    std::any oldValue() const { return entry(NSKeyValueChangeOldKey); }

private:
    std::any entry(const NSKeyValueChangeKey& key) const
    {
        auto found = change.find(key);
        return found == change.end() ? std::any() : found->second;
    }
};

// The same with typed values: a value of another type reads as absent.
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
        if (found == change.end())
            return std::nullopt;
        if (const auto* value = std::any_cast<Value>(&found->second))
            return *value;
        return std::nullopt;
    }
};

namespace detail {

// The kind of a delivered change; none when the change is absent or carries no numeric kind.
std::optional<NSKeyValueChange> changeKind(const std::optional<NSKeyValueChangeDictionary>& change);

} // namespace detail

} // namespace qo
