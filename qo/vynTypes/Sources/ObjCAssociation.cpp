/*
 * Keeps associated values in one process-wide table, ordered by object address and then by key,
 * behind a single mutex. A store first clears out entries whose tracked object has ended, while a
 * read just skips them. Values that are replaced or dropped leave the table under the lock but are
 * destroyed after it is released.
 */
#include "vynTypes/ObjCAssociation.h"

#include <map>
#include <mutex>
#include <vector>

namespace qo {
namespace {

struct Entry {
    std::any value;
    std::weak_ptr<const void> lifetime;
    bool isTracked = false;

    // An object given by address has no lifetime to expire, so its entries stay until they are
    // removed.
    bool hasEnded() const { return isTracked && lifetime.expired(); }
};

struct Table {
    std::mutex mutex;
    std::map<std::pair<const void*, const void*>, Entry> entries;

    // Moves out the values of objects that are gone, for the caller to release outside the lock.
    void purge(std::vector<std::any>& released) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (!it->second.hasEnded()) {
                ++it;
                continue;
            }
            released.push_back(std::move(it->second.value));
            it = entries.erase(it);
        }
    }
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

void ObjCAssociation::store(std::optional<std::any> value, const Object& object, Key key) {
    std::vector<std::any> released;  // destroyed after the lock is let go, so a value's destructor may use the table
    Table& t = table();
    std::lock_guard lock(t.mutex);
    t.purge(released);
    const auto id = std::make_pair(object.identity, key);
    const auto it = t.entries.find(id);
    if (!value) {
        if (it != t.entries.end()) {
            released.push_back(std::move(it->second.value));
            t.entries.erase(it);
        }
        return;
    }
    // An empty shared pointer counts as expired too, so nothing is stored for it.
    if (object.isTracked && object.lifetime.expired()) return;
    Entry entry{std::move(*value), object.lifetime, object.isTracked};
    if (it != t.entries.end()) {
        released.push_back(std::move(it->second.value));
        it->second = std::move(entry);
    } else {
        t.entries.emplace(id, std::move(entry));
    }
}

std::optional<std::any> ObjCAssociation::storedValue(const Object& object, Key key) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    const auto it = t.entries.find(std::make_pair(object.identity, key));
    // Reads do not purge, so without this check a new object at a reused address could see the old
    // one's value.
    if (it == t.entries.end() || it->second.hasEnded()) return std::nullopt;
    return it->second.value;
}

void ObjCAssociation::removeAssociations(const void* object) {
    std::map<std::pair<const void*, const void*>, Entry> released;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    for (auto it = t.entries.begin(); it != t.entries.end();) {
        if (it->first.first == object) {
            // The iterator steps on before extract unlinks the node, and the node moves across
            // without copying its value.
            released.insert(t.entries.extract(it++));
        } else {
            ++it;
        }
    }
}

}  // namespace qo
