#pragma once
// A hash dictionary that iterates in insertion order, so output built from it is deterministic.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

template <class Key, class Value, class Hash = std::hash<Key>>
class Dictionary {
public:
    using Element = std::pair<Key, Value>;
    using const_iterator = typename std::vector<Element>::const_iterator;

    Dictionary() = default;
    // Of two pairs with equal keys the later wins.
    Dictionary(std::initializer_list<Element> pairs) {
        for (const auto& [key, value] : pairs) updateValue(value, key);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool contains(const Key& key) const { return index_.count(key) != 0; }

    const Value* find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    Value* find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // The value under the key, inserted as a default value when absent.
    Value& operator[](const Key& key) {
        if (Value* value = find(key)) return *value;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, Value());
        return entries_.back().second;
    }

    // Stores the value and answers the value it replaced; a new key goes to the end of the order.
    std::optional<Value> updateValue(Value value, const Key& key) {
        if (Value* existing = find(key)) {
            std::optional<Value> old(std::move(*existing));
            *existing = std::move(value);
            return old;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return std::nullopt;
    }

    std::optional<Value> removeValue(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        std::size_t position = it->second;
        std::optional<Value> old(std::move(entries_[position].second));
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [k, p] : index_)
            if (p > position) --p;
        return old;
    }

    std::vector<Key> keys() const {
        std::vector<Key> result;
        result.reserve(entries_.size());
        for (const auto& entry : entries_) result.push_back(entry.first);
        return result;
    }

    // Equal when both hold the same pairs, whatever their order.
    friend bool operator==(const Dictionary& a, const Dictionary& b) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a) {
            const Value* other = b.find(key);
            if (!other || !(*other == value)) return false;
        }
        return true;
    }

private:
    std::vector<Element> entries_;
    std::unordered_map<Key, std::size_t, Hash> index_;
};
