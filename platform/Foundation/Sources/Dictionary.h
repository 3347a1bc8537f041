#pragma once
// A dictionary that iterates in insertion order, so output built from it is deterministic. A small one looks its
// keys up in its list; a hash index is built only once it grows past a few keys. Most dictionaries are small (a text
// run's attributes hold three or four), and the index would take more than the pairs themselves and copy every key
// a second time.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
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
    Dictionary(const Dictionary& other) : entries_(other.entries_), index_(copied(other.index_)) {}
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            entries_ = other.entries_;
            index_ = copied(other.index_);
        }
        return *this;
    }
    Dictionary& operator=(Dictionary&&) noexcept = default;
    // Of two pairs with equal keys the later wins.
    Dictionary(std::initializer_list<Element> pairs) {
        for (const auto& [key, value] : pairs) updateValue(value, key);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool contains(const Key& key) const { return position(key).has_value(); }

    const Value* find(const Key& key) const {
        const auto at = position(key);
        return at ? &entries_[*at].second : nullptr;
    }
    Value* find(const Key& key) {
        const auto at = position(key);
        return at ? &entries_[*at].second : nullptr;
    }

    // The value under the key, inserted as a default value when absent.
    Value& operator[](const Key& key) {
        if (Value* value = find(key)) return *value;
        append(key, Value());
        return entries_.back().second;
    }

    // Stores the value and answers the value it replaced; a new key goes to the end of the order.
    std::optional<Value> updateValue(Value value, const Key& key) {
        if (Value* existing = find(key)) {
            std::optional<Value> old(std::move(*existing));
            *existing = std::move(value);
            return old;
        }
        append(key, std::move(value));
        return std::nullopt;
    }

    std::optional<Value> removeValue(const Key& key) {
        const auto at = position(key);
        if (!at) return std::nullopt;
        std::optional<Value> old(std::move(entries_[*at].second));
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*at));
        if (index_) {
            index_->erase(key);
            for (auto& [k, p] : *index_)
                if (p > *at) --p;
        }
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
    // Up to this many keys the list is searched; the index, once built, stays.
    static constexpr std::size_t listedKeys = 8;
    // Held by pointer, so that a small dictionary carries a pointer where an empty hash map would take seven.
    using Index = std::unordered_map<Key, std::size_t, Hash>;

    static std::unique_ptr<Index> copied(const std::unique_ptr<Index>& index) {
        return index ? std::make_unique<Index>(*index) : nullptr;
    }

    std::optional<std::size_t> position(const Key& key) const {
        if (!index_) {
            for (std::size_t at = 0; at < entries_.size(); ++at)
                if (entries_[at].first == key) return at;
            return std::nullopt;
        }
        auto it = index_->find(key);
        if (it == index_->end()) return std::nullopt;
        return it->second;
    }

    void append(const Key& key, Value value) {
        entries_.emplace_back(key, std::move(value));
        if (index_) {
            index_->emplace(key, entries_.size() - 1);
        } else if (entries_.size() > listedKeys) {
            index_ = std::make_unique<Index>();
            for (std::size_t at = 0; at < entries_.size(); ++at) index_->emplace(entries_[at].first, at);
        }
    }

    std::vector<Element> entries_;
    std::unique_ptr<Index> index_;
};
