#pragma once
// The persisted setting kinds: each access goes to the store. A write returns whether it reached the
// disk; on false the value holds in memory and is written with the next change (see NSUserDefaults).

#include "vynSettings/SettingsKey.h"
#include "vynSettings/SettingsStore.h"

#include <functional>
#include <optional>
#include <string>

namespace qo {

// Absent in the store (or of another type), it reads its default and writes it.
template <class T>
class SettingsProperty {
public:
    SettingsProperty(std::string key, std::optional<std::string> group, T defaultValue)
        : defaultValue_(std::move(defaultValue)), key_(std::move(key), std::move(group))
    {
    }

    const T& defaultValue() const { return defaultValue_; }
    const SettingsKey& key() const { return key_; }

    T wrappedValue() const
    {
        auto store = settingsStore();
        std::string storageKey = key_.storageKey();
        if (auto value = store->valueForKey(storageKey).template as<T>())
            return *value;
        store->setObject(Any(defaultValue_), storageKey);
        return defaultValue_;
    }
    bool setWrappedValue(T value) { return settingsStore()->setObject(Any(std::move(value)), key_.storageKey()); }

    bool reset() { return settingsStore()->removeObjectForKey(key_.storageKey()); }

private:
    T defaultValue_;
    SettingsKey key_;
};

// Absent, it reads its default and writes nothing; integers and Booleans are never absent.
template <class T>
class UserDefault {
public:
    UserDefault(SettingsKey key, T defaultValue) : key_(std::move(key)), defaultValue_(std::move(defaultValue)) {}

    const SettingsKey& key() const { return key_; }
    const T& defaultValue() const { return defaultValue_; }

    T wrappedValue() const { return typedValue<T>(key_.storageKey()).value_or(defaultValue_); }
    bool setWrappedValue(T value) { return settingsStore()->setObject(Any(std::move(value)), key_.storageKey()); }

private:
    SettingsKey key_;
    T defaultValue_;
};

// Absent stays absent (integers and Booleans read 0 and false); writing absent removes the key.
template <class T>
class OptionalUserDefault {
public:
    explicit OptionalUserDefault(SettingsKey key) : key_(std::move(key)) {}

    const SettingsKey& key() const { return key_; }

    std::optional<T> wrappedValue() const { return typedValue<T>(key_.storageKey()); }
    bool setWrappedValue(std::optional<T> value)
    {
        return settingsStore()->setObject(value ? Any(std::move(*value)) : Any(), key_.storageKey());
    }

private:
    SettingsKey key_;
};

// A model value kept in the store as a Stored value; the closures convert both ways.
template <class Value, class Stored>
class OptionalTransformableSettingsProperty {
public:
    using Getter = std::function<std::optional<Value>(const std::optional<Stored>&)>;
    using Setter = std::function<std::optional<Stored>(const std::optional<Value>&)>;

    OptionalTransformableSettingsProperty(std::string key, std::optional<std::string> group, Getter getter,
                                          Setter setter)
        : key_(std::move(key), std::move(group)), getter_(std::move(getter)), setter_(std::move(setter))
    {
    }

    const SettingsKey& key() const { return key_; }

    std::optional<Value> wrappedValue() const
    {
        return getter_(settingsStore()->valueForKey(key_.storageKey()).template as<Stored>());
    }
    bool setWrappedValue(const std::optional<Value>& value)
    {
        std::optional<Stored> stored = setter_(value);
        return settingsStore()->setObject(stored ? Any(std::move(*stored)) : Any(), key_.storageKey());
    }

private:
    SettingsKey key_;
    Getter getter_;
    Setter setter_;
};

} // namespace qo
