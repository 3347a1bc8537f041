#pragma once

#include "Foundation/Any.h"

#include <map>
#include <optional>
#include <string>

// The vocabulary of key-value observing: options, change kinds, the change
// dictionary and its keys, and typed key paths.

enum NSKeyValueObservingOptions : unsigned {
    NSKeyValueObservingOptionNew = 1,
    NSKeyValueObservingOptionOld = 2,
    NSKeyValueObservingOptionInitial = 4,
    NSKeyValueObservingOptionPrior = 8,
};

constexpr NSKeyValueObservingOptions operator|(NSKeyValueObservingOptions a, NSKeyValueObservingOptions b)
{
    return static_cast<NSKeyValueObservingOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum NSKeyValueChange : unsigned {
    NSKeyValueChangeSetting = 1,
    NSKeyValueChangeInsertion = 2,
    NSKeyValueChangeRemoval = 3,
    NSKeyValueChangeReplacement = 4,
};

using NSKeyValueChangeKey = std::string;

// The kind entry holds an NSKeyValueChange as a number; the new and old
// entries hold the values that valueForKey gave, and are left out when it gave
// null; the prior entry holds true in the notice sent before a change.
inline const NSKeyValueChangeKey NSKeyValueChangeKindKey = "kind";
inline const NSKeyValueChangeKey NSKeyValueChangeNewKey = "new";
inline const NSKeyValueChangeKey NSKeyValueChangeOldKey = "old";
inline const NSKeyValueChangeKey NSKeyValueChangeNotificationIsPriorKey = "notificationIsPrior";

using NSKeyValueChangeDictionary = std::map<NSKeyValueChangeKey, Any>;

// A key of objects of type Root whose values are of type Value.
template <class Root, class Value>
struct KeyPath {
    std::string name;
};

// The change record of a typed observation; a value that does not read as
// Value reads as absent.
template <class Value>
struct NSKeyValueObservedChange {
    NSKeyValueChange kind = NSKeyValueChangeSetting;
    std::optional<Value> newValue;
    std::optional<Value> oldValue;
    bool isPrior = false;
};
