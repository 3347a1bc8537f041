#include "vynSettings/Settings.h"

#include "vynFoundationObservables/KeyValueObserver.h"

namespace qo {

namespace {

std::shared_ptr<Observable> keyObserver(const SettingsKey& key, std::function<void()> callback)
{
    return std::make_shared<KeyValueObserver>(settingsStore(), key.storageKey(), NSKeyValueObservingOptionNew,
                                              [callback = std::move(callback)](const KeyValueObserverResult&) {
                                                  callback();
                                              });
}

} // namespace

void Settings::observe(const SettingsKey& key, bool initial, std::function<void()> handler)
{
    observers_.push_back(keyObserver(key, handler));
    if (initial)
        handler();
}

void Settings::observeTarget(std::shared_ptr<void> target, const SettingsKey& key, bool initial,
                             TargetHandler handler)
{
    observers_.push_back(keyObserver(key, [weakTarget = std::weak_ptr<void>(target), handler] {
        if (auto strong = weakTarget.lock())
            handler(strong);
    }));
    if (initial)
        handler(target);
}

void Settings::observeTarget(std::shared_ptr<void> target, const SettingsKey& key, DispatchQueue queue,
                             bool initial, TargetHandler handler)
{
    observeTarget(std::move(target), key, initial, [queue, handler](const std::shared_ptr<void>& strong) {
        queue.async([strong, handler] { handler(strong); });
    });
}

template <class Write>
void Settings::writeNotifying(bool notify, Write write)
{
    if (notify) {
        write();
        return;
    }
    suspend(observers_);
    write();
    resume(observers_);
}

void Settings::setString(const std::optional<std::string>& value, const SettingsKey& key, bool notify)
{
    writeNotifying(notify, [&] { setString(value, key); });
}

void Settings::setBool(bool value, const SettingsKey& key, bool notify)
{
    writeNotifying(notify, [&] { setBool(value, key); });
}

void Settings::setCGFloat(CGFloat value, const SettingsKey& key, bool notify)
{
    writeNotifying(notify, [&] { setCGFloat(value, key); });
}

void Settings::setString(const std::optional<std::string>& value, const SettingsKey& key)
{
    settingsStore()->setObject(value ? Any::string(*value) : Any(), key.storageKey());
}

void Settings::setBool(bool value, const SettingsKey& key) { settingsStore()->setBool(value, key.storageKey()); }

void Settings::setCGFloat(CGFloat value, const SettingsKey& key)
{
    settingsStore()->setObject(Any::real(value), key.storageKey());
}

void Settings::setURL(const std::optional<URL>& value, const SettingsKey& key)
{
    settingsStore()->setURL(value, key.storageKey());
}

void Settings::setInteger(std::optional<std::int64_t> value, const SettingsKey& key)
{
    settingsStore()->setObject(value ? Any::integer(*value) : Any(), key.storageKey());
}

void Settings::setDate(std::optional<Date> value, const SettingsKey& key)
{
    settingsStore()->setObject(value ? Any::date(*value) : Any(), key.storageKey());
}

void Settings::setData(const std::optional<Data>& value, const SettingsKey& key)
{
    settingsStore()->setObject(value ? Any::data(*value) : Any(), key.storageKey());
}

void Settings::setDictionary(const std::optional<Dictionary<std::string, Any>>& value, const SettingsKey& key)
{
    settingsStore()->setObject(value ? Any(*value) : Any(), key.storageKey());
}

void Settings::remove(const SettingsKey& key) { settingsStore()->removeObjectForKey(key.storageKey()); }

std::optional<std::string> Settings::stringFor(const SettingsKey& key)
{
    return settingsStore()->stringForKey(key.storageKey());
}

std::optional<URL> Settings::urlFor(const SettingsKey& key) { return settingsStore()->URLForKey(key.storageKey()); }

bool Settings::boolFor(const SettingsKey& key) { return settingsStore()->boolForKey(key.storageKey()); }

std::optional<std::int64_t> Settings::integerFor(const SettingsKey& key)
{
    return settingsStore()->objectForKey(key.storageKey()).as<std::int64_t>();
}

std::optional<Date> Settings::dateFor(const SettingsKey& key)
{
    return settingsStore()->objectForKey(key.storageKey()).dateValue();
}

std::optional<Data> Settings::dataFor(const SettingsKey& key) { return settingsStore()->dataForKey(key.storageKey()); }

std::optional<Dictionary<std::string, Any>> Settings::dictionaryFor(const SettingsKey& key)
{
    return settingsStore()->objectForKey(key.storageKey()).as<Dictionary<std::string, Any>>();
}

} // namespace qo
