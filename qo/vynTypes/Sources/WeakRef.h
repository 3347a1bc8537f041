#pragma once
// A box that holds an object weakly, so that lists of them track objects without keeping them alive.

#include <memory>

namespace qo {

template <class T>
class WeakRef {
public:
    explicit WeakRef(const std::shared_ptr<T>& value) : value_(value) {}

    // The object, or null once it has been destroyed.
    std::shared_ptr<T> value() const { return value_.lock(); }
    void setValue(const std::shared_ptr<T>& value) { value_ = value; }

    template <class Body>
    void ifAlive(Body&& body) const {
        if (auto object = value_.lock()) body(*object);
    }
    bool isReleased() const { return value_.expired(); }

private:
    std::weak_ptr<T> value_;
};

}  // namespace qo
