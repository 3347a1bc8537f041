#pragma once
// A map from objects to objects that holds neither: an entry lasts while both its key and its value live,
// and keys are matched by identity.

#include <cstddef>
#include <memory>
#include <unordered_map>

template <class Key, class Value>
class NSMapTable {
public:
    static NSMapTable weakToWeakObjectsMapTable() { return NSMapTable(); }

    // None when the key has no entry or its value is gone.
    std::shared_ptr<Value> objectForKey(const std::shared_ptr<Key>& key) const
    {
        if (!key) return nullptr;
        auto found = entries_.find(key.get());
        if (found == entries_.end() || found->second.key.lock() != key) return nullptr;
        return found->second.value.lock();
    }
    void setObjectForKey(const std::shared_ptr<Value>& value, const std::shared_ptr<Key>& key)
    {
        if (!key) return;
        prune();
        if (!value) {
            entries_.erase(key.get());
            return;
        }
        entries_[key.get()] = Entry{key, value};
    }
    void removeObjectForKey(const std::shared_ptr<Key>& key)
    {
        if (key) entries_.erase(key.get());
    }
    void removeAllObjects() { entries_.clear(); }
    // The entries whose key and value both live.
    std::size_t count() const
    {
        std::size_t live = 0;
        for (const auto& [address, entry] : entries_) live += !entry.key.expired() && !entry.value.expired();
        return live;
    }

private:
    struct Entry {
        std::weak_ptr<Key> key;
        std::weak_ptr<Value> value;
    };

    // Drops dead entries once the table has grown well past its last live size, so each set costs O(1) on average.
    void prune()
    {
        if (entries_.size() < 2 * livePrunedSize_ + 16) return;
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            if (entry->second.key.expired() || entry->second.value.expired()) entry = entries_.erase(entry);
            else ++entry;
        }
        livePrunedSize_ = entries_.size();
    }

    std::unordered_map<const Key*, Entry> entries_;
    std::size_t livePrunedSize_ = 0;
};
