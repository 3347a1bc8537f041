/*
 * Turns a SettingsKey into its storage key and passes typed reads and writes on to the shared
 * store. Observation starts in keyObserver, and the resulting observers are held in observers_, so
 * they stay in place as long as the object keeps them. The setters with a notify flag call their
 * static namesakes through writeNotifying, which mutes that same list for the length of the write.
 * The reads and the plain writes are static and touch no state of the object.
 */
#include "vynSettings/Settings.h"

#include "vynFoundationObservables/KeyValueObserver.h"

namespace qo {

namespace {

// The store and the storage key are both resolved here, once. An existing observer therefore stays
// with them when the standard store or the AppId prefix is changed later.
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
    // The handler is copied, not moved, because the initial call below still needs it.
    observers_.push_back(keyObserver(key, handler));
    if (initial)
        handler();
}

void Settings::observeTarget(std::shared_ptr<void> target, const SettingsKey& key, bool initial,
                             TargetHandler handler)
{
    // Capturing the shared pointer itself would keep the target alive as long as this observer.
    // When the target is gone, the entry stays in observers_ and merely does nothing.
    observers_.push_back(keyObserver(key, [weakTarget = std::weak_ptr<void>(target), handler] {
        // The lock also keeps the target alive until the handler returns.
        if (auto strong = weakTarget.lock())
            handler(strong);
    }));
    if (initial)
        handler(target);
}

void Settings::observeTarget(std::shared_ptr<void> target, const SettingsKey& key, DispatchQueue queue,
                             bool initial, TargetHandler handler)
{
    // Wraps the handler and leaves the rest to the overload above, so the initial call and the
    // later ones take the same way through the queue. The queued block holds the target strongly:
    // once a call is submitted, the target lives until it has run.
    observeTarget(std::move(target), key, initial, [queue, handler](const std::shared_ptr<void>& strong) {
        queue.async([strong, handler] { handler(strong); });
    });
}

template <class Write>
bool Settings::writeNotifying(bool notify, Write write)
{
    if (notify)
        return write();
    // Handlers run inside the write, so the suspension has to enclose it. The whole list is
    // suspended, whatever key each observer watches.
    suspend(observers_);
    bool isWritten = write();
    resume(observers_);
    return isWritten;
}

bool Settings::setString(const std::optional<std::string>& value, const SettingsKey& key, bool notify)
{
    // Two arguments select the static overload, so this does not call itself.
    return writeNotifying(notify, [&] { return setString(value, key); });
}

bool Settings::setBool(bool value, const SettingsKey& key, bool notify)
{
    return writeNotifying(notify, [&] { return setBool(value, key); });
}

bool Settings::setCGFloat(CGFloat value, const SettingsKey& key, bool notify)
{
    return writeNotifying(notify, [&] { return setCGFloat(value, key); });
}

bool Settings::setString(const std::optional<std::string>& value, const SettingsKey& key)
{
    // An empty string is a value and is stored; only nullopt becomes the null Any.
    return settingsStore()->setObject(value ? Any::string(*value) : Any(), key.storageKey());
}

bool Settings::setBool(bool value, const SettingsKey& key) { return settingsStore()->setBool(value, key.storageKey()); }

bool Settings::setCGFloat(CGFloat value, const SettingsKey& key)
{
    return settingsStore()->setObject(Any::real(value), key.storageKey());
}

bool Settings::setURL(const std::optional<URL>& value, const SettingsKey& key)
{
    return settingsStore()->setURL(value, key.storageKey());
}

bool Settings::setInteger(std::optional<std::int64_t> value, const SettingsKey& key)
{
    return settingsStore()->setObject(value ? Any::integer(*value) : Any(), key.storageKey());
}

bool Settings::setDate(std::optional<Date> value, const SettingsKey& key)
{
    return settingsStore()->setObject(value ? Any::date(*value) : Any(), key.storageKey());
}

bool Settings::setData(const std::optional<Data>& value, const SettingsKey& key)
{
    return settingsStore()->setObject(value ? Any::data(*value) : Any(), key.storageKey());
}

bool Settings::setDictionary(const std::optional<Dictionary<std::string, Any>>& value, const SettingsKey& key)
{
    return settingsStore()->setObject(value ? Any(*value) : Any(), key.storageKey());
}

bool Settings::remove(const SettingsKey& key) { return settingsStore()->removeObjectForKey(key.storageKey()); }

std::optional<std::string> Settings::stringFor(const SettingsKey& key)
{
    return settingsStore()->stringForKey(key.storageKey());
}

std::optional<URL> Settings::urlFor(const SettingsKey& key) { return settingsStore()->URLForKey(key.storageKey()); }

// A missing key and a stored false give the same answer here.
bool Settings::boolFor(const SettingsKey& key) { return settingsStore()->boolForKey(key.storageKey()); }

std::optional<std::int64_t> Settings::integerFor(const SettingsKey& key)
{
    // Goes through the stored object because integerForKey would give 0 for a missing key, where
    // this has to give nullopt.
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
