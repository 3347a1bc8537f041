#pragma once
// Typed and validated access to loosely typed dictionaries: getters that answer a value only when
// it has the requested type, throwing getters that name the missing or mistyped key, key-path
// lookups, a key-path setter that creates the nested dictionaries, merging, dictionary files and
// a mirror of a dictionary's pairs.

#include "vynFoundationExtensions/DictionaryError.h"

#include "Foundation/Any.h"
#include "Foundation/Mirror.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/URL.h"
#include "vynRuntime/Describing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qo {

// How a type is made from a raw value: specialise with `using RawValue = …;` and
// `static std::optional<T> fromRawValue(const RawValue&)`. Types that declare both themselves
// need no specialisation.
template <class T>
struct RawRepresentableTraits {
    using RawValue = typename T::RawValue;
    static std::optional<T> fromRawValue(const RawValue& raw) { return T::fromRawValue(raw); }
};

namespace dictionary_detail {

// A stored value as T: the value itself when V is T, otherwise through its bridged form.
template <class T, class V>
std::optional<T> cast(const V& value) {
    if constexpr (std::is_same_v<T, V>)
        return value;
    else if constexpr (std::is_same_v<V, Any>)
        return value.template as<T>();
    else
        return Any(value).template as<T>();
}

// The name of the found value's own type, for the wrong-type error.
template <class V>
std::string dynamicTypeName(const V& value) {
    if constexpr (std::is_same_v<V, Any>)
        return value.typeName();
    else
        return anyTypeName<V>();
}

// A key as it is written into errors and mirror labels.
std::string keyText(const Any& key);
template <class K>
std::string keyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>)
        return std::string(std::string_view(key));
    else if constexpr (std::is_arithmetic_v<K>)
        return describing(key);
    else
        return keyText(Any(key));
}

template <class K, class V, class H>
NSDictionary bridged(const Dictionary<K, V, H>& dictionary) {
    if constexpr (std::is_same_v<Dictionary<K, V, H>, AnyDictionary>)
        return NSDictionary(dictionary);
    else
        return NSDictionary(*Any(dictionary).dictionaryValue());
}

}  // namespace dictionary_detail

// ---- dictionaries

template <class K, class V, class H>
bool containsKey(const Dictionary<K, V, H>& dictionary, const K& key) {
    return dictionary.contains(key);
}

template <class T, class K, class V, class H>
std::optional<T> valueForKey(const Dictionary<K, V, H>& dictionary, const K& key) {
    const V* value = dictionary.find(key);
    if (!value) return std::nullopt;
    return dictionary_detail::cast<T>(*value);
}

template <class K, class V, class H>
std::optional<std::string> stringForKey(const Dictionary<K, V, H>& dictionary, const K& key) {
    return valueForKey<std::string>(dictionary, key);
}

// Throws DictionaryError::Key: missed when the key is absent, wrong type when the value is not a T.
template <class T, class K, class V, class H>
T requiredValueForKey(const Dictionary<K, V, H>& dictionary, const K& key) {
    const V* value = dictionary.find(key);
    if (!value) throw DictionaryError::Key::requiredKeyIsMissed(dictionary_detail::keyText(key));
    auto result = dictionary_detail::cast<T>(*value);
    if (!result)
        throw DictionaryError::Key::requiredKeyHasWrongType(dictionary_detail::keyText(key),
                                                            dictionary_detail::dynamicTypeName(*value));
    return std::move(*result);
}

template <class K, class V, class H>
std::string requiredStringForKey(const Dictionary<K, V, H>& dictionary, const K& key) {
    return requiredValueForKey<std::string>(dictionary, key);
}

template <class K, class V, class H>
std::optional<Any> valueForKeyPath(const Dictionary<K, V, H>& dictionary, const std::string& keyPath) {
    return dictionary_detail::bridged(dictionary).valueForKeyPath(keyPath);
}

// A value of another type at the path counts as missing.
template <class K, class V, class H>
std::string requiredStringForKeyPath(const Dictionary<K, V, H>& dictionary, const std::string& keyPath) {
    auto value = valueForKeyPath(dictionary, keyPath);
    const std::string* text = value ? value->stringValue() : nullptr;
    if (!text) throw DictionaryError::Key::requiredKeyIsMissed(keyPath);
    return *text;
}

// Throws DictionaryError::Key: missed when nothing is at the path, wrong type when it is not a
// list of T.
template <class T, class K, class V, class H>
std::vector<T> requiredArrayForKeyPath(const Dictionary<K, V, H>& dictionary, const std::string& keyPath) {
    auto value = valueForKeyPath(dictionary, keyPath);
    if (!value) throw DictionaryError::Key::requiredKeyIsMissed(keyPath);
    auto array = value->template as<std::vector<T>>();
    if (!array) throw DictionaryError::Key::requiredKeyHasWrongType(keyPath, value->typeName());
    return std::move(*array);
}

// Of two pairs with equal keys the later wins.
template <class K, class V, class H = std::hash<K>>
Dictionary<K, V, H> dictionaryWithPairs(const std::vector<std::pair<K, V>>& pairs) {
    Dictionary<K, V, H> dictionary;
    for (const auto& [key, value] : pairs) dictionary.updateValue(value, key);
    return dictionary;
}

// Stores the value and answers the one it replaced.
template <class K, class V, class H>
std::optional<V> update(Dictionary<K, V, H>& dictionary, const K& key, V value) {
    return dictionary.updateValue(std::move(value), key);
}

// A copy of `second` with every pair of `first` stored into it: on equal keys `first` wins.
template <class K, class V, class H>
Dictionary<K, V, H> combined(const Dictionary<K, V, H>& first, const std::optional<Dictionary<K, V, H>>& second) {
    if (!second) return first;
    Dictionary<K, V, H> result = *second;
    for (const auto& [key, value] : first) result.updateValue(value, key);
    return result;
}

// Stores every pair of `other` into `target`: on equal keys `other` wins.
template <class K, class V, class H>
void merge(Dictionary<K, V, H>& target, const std::optional<Dictionary<K, V, H>>& other) {
    if (!other) return;
    for (const auto& [key, value] : *other) target.updateValue(value, key);
}

// Stores the value at the path, creating the dictionaries it lacks and keeping what lies beside
// it. Changes nothing when a piece is empty, a step holds something other than a dictionary, or
// the key or the rebuilt value does not fit the dictionary's types.
template <class K, class V, class H>
void setValueForKeyPath(Dictionary<K, V, H>& dictionary, const Any& value, const std::string& keyPath,
                        const std::string& separator = ".") {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.push_back(keyPath);
    } else {
        for (std::size_t start = 0;;) {
            std::size_t found = keyPath.find(separator, start);
            pieces.push_back(keyPath.substr(start, found - start));
            if (found == std::string::npos) break;
            start = found + separator.size();
        }
    }
    for (const std::string& piece : pieces)
        if (piece.empty()) return;

    auto store = [&dictionary](const std::string& piece, const Any& stored) {
        auto key = Any(piece).as<K>();
        auto converted = dictionary_detail::cast<V>(stored);
        if (key && converted) dictionary.updateValue(std::move(*converted), *key);
    };
    if (pieces.size() == 1) {
        store(pieces.front(), value);
        return;
    }

    AnyDictionary root = *Any(dictionary).dictionaryValue();
    std::vector<std::pair<std::string, AnyDictionary>> stack;
    stack.reserve(pieces.size());
    const AnyDictionary* current = &root;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const Any* found = current->find(pieces[i]);
        if (found && !found->dictionaryValue()) return;
        stack.emplace_back(pieces[i], found ? *found->dictionaryValue() : AnyDictionary());
        current = &stack.back().second;
    }
    stack.back().second.updateValue(value, pieces.back());
    for (std::size_t i = stack.size() - 1; i > 0; --i)
        stack[i - 1].second.updateValue(Any::dictionary(std::move(stack[i].second)), stack[i].first);
    store(stack.front().first, Any::dictionary(std::move(stack.front().second)));
}

// A new dictionary of the closure's (key, value) results, a later result winning on equal keys.
// An exception of the closure passes through and no dictionary is made.
template <class K, class V, class H, class F>
auto mapPairs(const Dictionary<K, V, H>& dictionary, F&& transform) {
    using Pair = std::invoke_result_t<F&, const K&, const V&>;
    Dictionary<std::remove_cvref_t<typename Pair::first_type>, std::remove_cvref_t<typename Pair::second_type>> result;
    for (const auto& [key, value] : dictionary) {
        auto [newKey, newValue] = transform(key, value);
        result.updateValue(std::move(newValue), newKey);
    }
    return result;
}

template <class K, class V, class H, class F>
Dictionary<K, V, H> filtered(const Dictionary<K, V, H>& dictionary, F&& isIncluded) {
    Dictionary<K, V, H> result;
    for (const auto& [key, value] : dictionary)
        if (isIncluded(key, value)) result.updateValue(value, key);
    return result;
}

// A mirror of the subject whose children are the dictionary's pairs, labelled by their keys, in
// the dictionary's order, without a display style.
template <class Subject, class K, class V, class H>
Mirror mirrorWithDictionary(const Subject&, const Dictionary<K, V, H>& dictionary,
                            Mirror::AncestorRepresentation ancestorRepresentation) {
    std::vector<Mirror::Child> children;
    for (const auto& [key, value] : dictionary) children.push_back({dictionary_detail::keyText(key), Any(value)});
    return Mirror(anyTypeName<Subject>(), std::move(children), std::nullopt, std::move(ancestorRepresentation));
}

// ---- dictionary objects and files

std::optional<std::string> stringForKeyPath(const NSDictionary& dictionary, const std::string& keyPath);
std::optional<std::int64_t> intForKeyPath(const NSDictionary& dictionary, const std::string& keyPath);

template <class T>
std::optional<T> valueForKey(const NSDictionary& dictionary, const std::string& key) {
    auto value = dictionary.valueForKey(key);
    if (!value) return std::nullopt;
    return value->template as<T>();
}

template <class T>
T requiredValueForKey(const NSDictionary& dictionary, const std::string& key) {
    return requiredValueForKey<T>(dictionary.dictionary(), Any(key));
}

// Throws DictionaryError::IO when the file cannot be read or is not a property-list dictionary.
AnyDictionary dictionaryContentsOf(const URL& url);
// Throws DictionaryError::IO when the dictionary cannot be written.
void writeThrowingToFile(const NSDictionary& dictionary, const std::string& path, bool atomically);

}  // namespace qo
