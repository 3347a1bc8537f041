#include "Foundation/NSObject.h"

#include "Foundation/NSClassRegistry.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace {

// One lock for every object's associations and liveness, as the platform's runtime keeps one table.
std::mutex& runtimeLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

struct NSObject::Associations {
    std::unordered_map<const void*, std::any> values;
};

NSObject::NSObject() = default;

NSObject::NSObject(const NSObject&) {}

NSObject::~NSObject() {
    std::unique_ptr<Associations> released;
    {
        std::lock_guard lock(runtimeLock());
        mLiveness.reset();
        released = std::move(mAssociations);
    }
    // The values are destroyed outside the lock: their destructors may touch other objects' associations.
}

std::string NSObject::className() const { return NSStringFromClass(typeid(*this)); }

std::string NSObject::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}

void NSObject::setAssociatedObject(const void* key, std::any value) {
    std::any previous;
    std::lock_guard lock(runtimeLock());
    if (!value.has_value()) {
        if (!mAssociations) return;
        auto found = mAssociations->values.find(key);
        if (found == mAssociations->values.end()) return;
        previous = std::move(found->second);
        mAssociations->values.erase(found);
        return;
    }
    if (!mAssociations) mAssociations = std::make_unique<Associations>();
    auto& slot = mAssociations->values[key];
    previous = std::move(slot);
    slot = std::move(value);
}

std::any NSObject::associatedObject(const void* key) const {
    std::lock_guard lock(runtimeLock());
    if (!mAssociations) return {};
    auto found = mAssociations->values.find(key);
    return found == mAssociations->values.end() ? std::any() : found->second;
}

void NSObject::removeAssociatedObjects() {
    std::unique_ptr<Associations> released;
    std::lock_guard lock(runtimeLock());
    released = std::move(mAssociations);
}

std::shared_ptr<const void> NSObject::liveness() const {
    std::lock_guard lock(runtimeLock());
    if (!mLiveness) mLiveness = std::make_shared<char>(0);
    return mLiveness;
}
