#pragma once

#include "Foundation/NSUserDefaults.h"

#include <concepts>
#include <optional>
#include <string>

namespace qo {

// The standard user defaults, set up on first use: memory only under the run-time switch
// "isInMemoryStore", and the store's problems reported through the settings logger.
std::shared_ptr<NSUserDefaults> settingsStore();

// The store's typed read for T: integers and Booleans are never absent (0 and false), text
// also takes numbers, other types only a stored value of type T.
template <class T>
std::optional<T> typedValue(const std::string& storageKey)
{
    auto store = settingsStore();
    if constexpr (std::same_as<T, bool>)
        return store->boolForKey(storageKey);
    else if constexpr (std::integral<T>)
        return static_cast<T>(store->integerForKey(storageKey));
    else if constexpr (std::same_as<T, std::string>)
        return store->stringForKey(storageKey);
    else
        return store->objectForKey(storageKey).template as<T>();
}

} // namespace qo
