#pragma once

#include "vynSettings/SettingsKey.h"
#include "vynSettings/SettingsStore.h"

#include "vynFoundationObservables/Disposable.h"

#include "CoreGraphics/CGGeometry.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/URL.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

// The base of settings classes: observers of keys that live as long as the object, and typed
// access to the store by key. Handlers run synchronously inside the write, unless given a queue.
class Settings {
public:
    Settings() = default;
    virtual ~Settings() = default;

    const std::vector<std::shared_ptr<Observable>>& observers() const { return observers_; }
    void setObservers(std::vector<std::shared_ptr<Observable>> observers) { observers_ = std::move(observers); }

    virtual void observe(const SettingsKey& key, bool initial, std::function<void()> handler);

    // The target is held weakly; once it is gone its handler is no longer called.
    template <class Target>
    void observe(const std::shared_ptr<Target>& target, const SettingsKey& key, bool initial,
                 std::function<void(const std::shared_ptr<Target>&)> handler)
    {
        observeTarget(target, key, initial, [handler = std::move(handler)](const std::shared_ptr<void>& object) {
            handler(std::static_pointer_cast<Target>(object));
        });
    }
    // Every call of the handler, the initial one too, is submitted to the queue.
    template <class Target>
    void observe(const std::shared_ptr<Target>& target, const SettingsKey& key, DispatchQueue queue, bool initial,
                 std::function<void(const std::shared_ptr<Target>&)> handler)
    {
        observeTarget(target, key, queue, initial,
                      [handler = std::move(handler)](const std::shared_ptr<void>& object) {
                          handler(std::static_pointer_cast<Target>(object));
                      });
    }

    // With notify false this object's own observers do not hear of the write; all others do.
    // Every write returns whether it reached the disk (see NSUserDefaults): on false the value
    // holds in memory for this run and is written with the next change that succeeds.
    virtual bool setString(const std::optional<std::string>& value, const SettingsKey& key, bool notify);
    virtual bool setBool(bool value, const SettingsKey& key, bool notify);
    virtual bool setCGFloat(CGFloat value, const SettingsKey& key, bool notify);

    // Typed access; an absent value removes the key.
    static bool setString(const std::optional<std::string>& value, const SettingsKey& key);
    static bool setBool(bool value, const SettingsKey& key);
    static bool setCGFloat(CGFloat value, const SettingsKey& key);
    static bool setURL(const std::optional<URL>& value, const SettingsKey& key);
    static bool setInteger(std::optional<std::int64_t> value, const SettingsKey& key);
    static bool setDate(std::optional<Date> value, const SettingsKey& key);
    static bool setData(const std::optional<Data>& value, const SettingsKey& key);
    static bool setDictionary(const std::optional<Dictionary<std::string, Any>>& value, const SettingsKey& key);
    template <class T>
    static bool setArray(const std::optional<std::vector<T>>& value, const SettingsKey& key)
    {
        return settingsStore()->setObject(value ? Any(*value) : Any(), key.storageKey());
    }
    static bool remove(const SettingsKey& key);

    static std::optional<std::string> stringFor(const SettingsKey& key);
    static std::optional<URL> urlFor(const SettingsKey& key);
    static bool boolFor(const SettingsKey& key);
    // Only a stored number that is exactly an integer; never text.
    static std::optional<std::int64_t> integerFor(const SettingsKey& key);
    static std::optional<Date> dateFor(const SettingsKey& key);
    static std::optional<Data> dataFor(const SettingsKey& key);
    static std::optional<Dictionary<std::string, Any>> dictionaryFor(const SettingsKey& key);
    template <class T>
    static std::optional<std::vector<T>> arrayFor(const SettingsKey& key)
    {
        return settingsStore()->valueForKey(key.storageKey()).template as<std::vector<T>>();
    }

protected:
    using TargetHandler = std::function<void(const std::shared_ptr<void>&)>;
    virtual void observeTarget(std::shared_ptr<void> target, const SettingsKey& key, bool initial,
                               TargetHandler handler);
    virtual void observeTarget(std::shared_ptr<void> target, const SettingsKey& key, DispatchQueue queue,
                               bool initial, TargetHandler handler);

private:
    template <class Write>
    bool writeNotifying(bool notify, Write write);

    std::vector<std::shared_ptr<Observable>> observers_;
};

} // namespace qo
