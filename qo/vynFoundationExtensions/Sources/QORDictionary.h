#pragma once
// The wrapper that gives a dictionary typed getters: `ext(dictionary)`.

#include "vynFoundationExtensions/DictionaryExtensions.h"

#include "vynTypes/InstanceHolder.h"

namespace qo {
namespace QORDictionary {

// Holds a copy of the dictionary. The getters answer nothing for an absent key and for a value of
// another type alike.
template <class K, class V, class H = std::hash<K>>
class Main : public InstanceHolder<Dictionary<K, V, H>> {
public:
    using InstanceHolder<Dictionary<K, V, H>>::InstanceHolder;
    using InstanceHolder<Dictionary<K, V, H>>::instance;

    bool containsKey(const K& key) const { return instance().contains(key); }

    template <class T>
    std::optional<T> valueForKey(const K& key) const {
        return qo::valueForKey<T>(instance(), key);
    }
    std::optional<std::string> stringForKey(const K& key) const { return valueForKey<std::string>(key); }
    std::optional<std::int64_t> intForKey(const K& key) const { return valueForKey<std::int64_t>(key); }
    std::optional<bool> boolForKey(const K& key) const { return valueForKey<bool>(key); }
    std::optional<AnyDictionary> dictionaryForKey(const K& key) const { return valueForKey<AnyDictionary>(key); }
    // Nothing when the value is not text or not a valid URL.
    std::optional<URL> urlForKey(const K& key) const {
        auto text = stringForKey(key);
        if (!text) return std::nullopt;
        return URL::URLWithString(*text);
    }
    // The value as T's raw value, then made into a T; nothing when either step fails.
    template <class T>
    std::optional<T> rawRepresentableForKey(const K& key) const {
        auto raw = valueForKey<typename RawRepresentableTraits<T>::RawValue>(key);
        if (!raw) return std::nullopt;
        return RawRepresentableTraits<T>::fromRawValue(*raw);
    }

    std::optional<Any> valueForKeyPath(const std::string& keyPath) const { return qo::valueForKeyPath(instance(), keyPath); }
    std::optional<std::string> stringForKeyPath(const std::string& keyPath) const {
        return qo::stringForKeyPath(dictionary_detail::bridged(instance()), keyPath);
    }
    std::optional<std::int64_t> intForKeyPath(const std::string& keyPath) const {
        return qo::intForKeyPath(dictionary_detail::bridged(instance()), keyPath);
    }
    std::optional<AnyDictionary> dictionaryForKeyPath(const std::string& keyPath) const {
        auto value = valueForKeyPath(keyPath);
        if (!value) return std::nullopt;
        return value->template as<AnyDictionary>();
    }

    template <class F>
    auto mapPairs(F&& transform) const {
        return qo::mapPairs(instance(), std::forward<F>(transform));
    }
    template <class F>
    Dictionary<K, V, H> filtered(F&& isIncluded) const {
        return qo::filtered(instance(), std::forward<F>(isIncluded));
    }
};

}  // namespace QORDictionary

template <class K, class V, class H>
QORDictionary::Main<K, V, H> ext(const Dictionary<K, V, H>& dictionary) {
    return QORDictionary::Main<K, V, H>(dictionary);
}

}  // namespace qo
