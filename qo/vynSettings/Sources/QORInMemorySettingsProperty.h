#pragma once

#include "vynSettings/SettingsKey.h"
#include "vynSettings/SettingsStore.h"

#include "vynFoundationObservables/KeyValueObserver.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qo {

// A setting answered from memory. Creation loads it (writing the default when the store has no
// value of type T); writes go to memory and the store; a change of the key by any other writer
// updates the cache when the new value has type T.
template <class T>
class QORInMemorySettingsProperty {
public:
    QORInMemorySettingsProperty(std::string key, std::optional<std::string> group, T defaultValue)
        : defaultValue_(std::move(defaultValue)), key_(std::move(key), std::move(group))
    {
        auto store = settingsStore();
        std::string storageKey = key_.storageKey();
        if (auto stored = store->valueForKey(storageKey).template as<T>()) {
            currentValue_ = std::move(stored);
        } else {
            store->setObject(Any(defaultValue_), storageKey);
            currentValue_ = defaultValue_;
        }
        // The observer lives no longer than this object, so it may refer to it.
        observer_ = std::make_shared<KeyValueObserver>(store, storageKey, NSKeyValueObservingOptionNew,
                                                       [this](const KeyValueObserverResult& result) {
                                                           if (auto value = result.newValue().template as<T>())
                                                               currentValue_ = std::move(value);
                                                       });
    }
    virtual ~QORInMemorySettingsProperty() = default;
    QORInMemorySettingsProperty(const QORInMemorySettingsProperty&) = delete;
    QORInMemorySettingsProperty& operator=(const QORInMemorySettingsProperty&) = delete;

    const T& defaultValue() const { return defaultValue_; }
    const SettingsKey& key() const { return key_; }
    const std::optional<T>& currentValue() const { return currentValue_; }
    const std::shared_ptr<Observable>& observer() const { return observer_; }

    const T& wrappedValue() const { return *currentValue_; }
    // The own observer is suspended around the store write, so the write does not come back.
    // Returns whether the value reached the disk; it holds in memory either way.
    virtual bool setWrappedValue(T value)
    {
        currentValue_ = value;
        if (observer_)
            observer_->setSuspended(true);
        bool isWritten = settingsStore()->setObject(Any(std::move(value)), key_.storageKey());
        if (observer_)
            observer_->setSuspended(false);
        return isWritten;
    }
    QORInMemorySettingsProperty& projectedValue() { return *this; }

    virtual void reset()
    {
        settingsStore()->removeObjectForKey(key_.storageKey());
        currentValue_ = defaultValue_;
    }

    // Calls the handler on each change of the key while the target exists; the caller keeps the
    // returned observer, and releasing it ends the observation.
    template <class Target>
    std::shared_ptr<Observable> observe(const std::shared_ptr<Target>& target, bool initial,
                                        std::function<void(const std::shared_ptr<Target>&)> handler)
    {
        auto observer = std::make_shared<KeyValueObserver>(
            settingsStore(), key_.storageKey(), NSKeyValueObservingOptionNew,
            [weakTarget = std::weak_ptr<Target>(target), handler](const KeyValueObserverResult&) {
                if (auto strong = weakTarget.lock())
                    handler(strong);
            });
        if (initial)
            handler(target);
        return observer;
    }

private:
    T defaultValue_;
    SettingsKey key_;
    std::optional<T> currentValue_;
    std::shared_ptr<Observable> observer_;
};

} // namespace qo
