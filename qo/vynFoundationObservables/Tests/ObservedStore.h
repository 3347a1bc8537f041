#pragma once

#include "Foundation/NSObject.h"

#include <map>
#include <mutex>

namespace qo::test {

// A key-value store whose keys are observable; an empty value removes a key.
class ObservedStore : public NSObject {
public:
    void set(const std::string& key, std::any value)
    {
        willChangeValueForKey(key);
        {
            std::lock_guard lock(mutex_);
            if (value.has_value())
                values_[key] = std::move(value);
            else
                values_.erase(key);
        }
        didChangeValueForKey(key);
    }

    std::any valueForKey(const std::string& key) const override
    {
        std::lock_guard lock(mutex_);
        auto found = values_.find(key);
        return found == values_.end() ? std::any() : found->second;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::any> values_;
};

} // namespace qo::test
