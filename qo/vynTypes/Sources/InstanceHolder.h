#pragma once
// The base of the namespace wrappers: holds one platform object or value and lets subclasses add
// operations on it. A wrapper over an object (a shared pointer) shares it; over a value, holds a copy.

#include <utility>

namespace qo {

template <class T>
class InstanceHolder {
public:
    explicit InstanceHolder(T instance) : instance_(std::move(instance)) {}
    virtual ~InstanceHolder() = default;

    const T& instance() const { return instance_; }

private:
    T instance_;
};

}  // namespace qo
