/*
 * Keeps values in a mutex-guarded map and announces each change, so tests can observe keys while
 * several threads write.
 */
#pragma once

#include "Foundation/NSObject.h"

#include <map>
#include <mutex>

namespace qo::test {

// A key-value store whose keys are observable; a null value removes a key.
class ObservedStore : public NSObject {
public:
    void set(const std::string& key, Any value)
    {
        willChangeValueForKey(key);
        {
            // Held for the map access alone: an observer may read the key back through
            // valueForKey, which locks the same non-recursive mutex.
            std::lock_guard lock(mutex_);
            if (!value.isNull())
                values_[key] = std::move(value);
            else
                values_.erase(key);
        }
        didChangeValueForKey(key);
    }

    Any valueForKey(const std::string& key) const override
    {
        std::lock_guard lock(mutex_);
        auto found = values_.find(key);
        return found == values_.end() ? Any() : found->second;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, Any> values_;
};

} // namespace qo::test
