#pragma once
// The root of the platform's object classes: identity, class name, associated objects and weak references.
// It makes no assumption about ownership, so objects owned by shared pointers and objects owned by a parent
// (views) both work.

#include <any>
#include <memory>
#include <string>

class NSObject {
public:
    NSObject();
    // A copy is a new object: it takes no associations and no weak references of the original.
    NSObject(const NSObject&);
    NSObject& operator=(const NSObject&) { return *this; }
    virtual ~NSObject();

    // The dynamic class's platform name (NSStringFromClass).
    std::string className() const;
    // "<ClassName: 0x…>".
    virtual std::string description() const;

    // Associated objects: values kept with this object under an opaque key and released with it. An empty
    // value removes the association. Safe to call from several threads.
    void setAssociatedObject(const void* key, std::any value);
    std::any associatedObject(const void* key) const;
    void removeAssociatedObjects();

private:
    template <class T>
    friend class NSWeakReference;
    struct Associations;

    // Owned by this object alone and released by its destructor; weak references watch it.
    std::shared_ptr<const void> liveness() const;

    mutable std::shared_ptr<const void> mLiveness;
    mutable std::unique_ptr<Associations> mAssociations;
};

// A weak reference to an NSObject (or subclass): answers the object while it exists, and null once it has
// been destroyed (from the end of its subclasses' destructors on). For objects used on one thread at a time,
// as the platform's UI objects are.
template <class T>
class NSWeakReference {
public:
    NSWeakReference() = default;
    NSWeakReference(T* object) {
        // Aliases the object's liveness token, which only the object owns.
        if (object) mObject = std::shared_ptr<T>(static_cast<const NSObject*>(object)->liveness(), object);
    }

    T* get() const { return mObject.lock().get(); }
    bool isReleased() const { return mObject.expired(); }
    explicit operator bool() const { return !mObject.expired(); }
    T* operator->() const { return get(); }

private:
    std::weak_ptr<T> mObject;
};
