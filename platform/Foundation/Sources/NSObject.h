#pragma once

#include "Foundation/NSKeyValueObserving.h"

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

class NSObject;

namespace foundation_detail {

class KeyValueTable;

struct KeyValueRegistration {
    NSObject* observer = nullptr; // or, for typed observations, the block
    std::function<void(const NSKeyValueChangeDictionary&)> block;
    std::string keyPath;
    NSKeyValueObservingOptions options;
    void* context = nullptr;
    std::atomic<bool> isActive = true;
};

} // namespace foundation_detail

// The token of a typed key-value observation; the observation ends with
// invalidate() or with the token. It does not keep the observed object alive
// and may outlive it.
class NSKeyValueObservation {
public:
    NSKeyValueObservation(std::weak_ptr<foundation_detail::KeyValueTable> table,
                          std::shared_ptr<foundation_detail::KeyValueRegistration> registration);
    ~NSKeyValueObservation();
    NSKeyValueObservation(const NSKeyValueObservation&) = delete;
    NSKeyValueObservation& operator=(const NSKeyValueObservation&) = delete;

    void invalidate();

private:
    std::weak_ptr<foundation_detail::KeyValueTable> table_;
    std::shared_ptr<foundation_detail::KeyValueRegistration> registration_;
};

// The root of platform objects, with key-value observing. A subclass makes a
// key observable by answering valueForKey for it and by calling
// willChangeValueForKey and didChangeValueForKey around every change of it.
// Changes reach the observers synchronously, on the changing thread, in the
// order they registered. A key path names one key; it is not followed
// through other objects. Observers are not retained: an observer removes its
// registrations before it ends. Registering and removing are thread-safe.
class NSObject {
public:
    NSObject();
    // A copy is a new object: it takes none of the original's observers.
    NSObject(const NSObject&);
    NSObject& operator=(const NSObject&) { return *this; }
    virtual ~NSObject();

    void addObserver(NSObject& observer, const std::string& keyPath, NSKeyValueObservingOptions options,
                     void* context);
    // Removes the latest matching registration.
    void removeObserver(NSObject& observer, const std::string& keyPath, void* context);

    // Receives the changes of objects this object observes. Does nothing here.
    virtual void observeValueForKeyPath(const std::optional<std::string>& keyPath, NSObject* object,
                                        const std::optional<NSKeyValueChangeDictionary>& change, void* context);

    // The value of a key, for the change dictionaries; null here.
    virtual Any valueForKey(const std::string& key) const;

    void willChangeValueForKey(const std::string& key);
    void didChangeValueForKey(const std::string& key);

    // Observes a key of this object, which must be a Root.
    template <class Root, class Value>
        requires std::derived_from<Root, NSObject>
    std::shared_ptr<NSKeyValueObservation>
    observe(const KeyPath<Root, Value>& keyPath, NSKeyValueObservingOptions options,
            std::type_identity_t<std::function<void(Root&, const NSKeyValueObservedChange<Value>&)>> changeHandler);

private:
    std::shared_ptr<foundation_detail::KeyValueRegistration>
    addObservationBlock(const std::string& keyPath, NSKeyValueObservingOptions options,
                        std::function<void(const NSKeyValueChangeDictionary&)> block);
    void add(const std::shared_ptr<foundation_detail::KeyValueRegistration>& registration);
    void deliver(const foundation_detail::KeyValueRegistration& registration,
                 const NSKeyValueChangeDictionary& change);

    std::shared_ptr<foundation_detail::KeyValueTable> table_;
};

template <class Root, class Value>
    requires std::derived_from<Root, NSObject>
std::shared_ptr<NSKeyValueObservation>
NSObject::observe(const KeyPath<Root, Value>& keyPath, NSKeyValueObservingOptions options,
                  std::type_identity_t<std::function<void(Root&, const NSKeyValueObservedChange<Value>&)>> changeHandler)
{
    auto& root = dynamic_cast<Root&>(*this);
    auto read = [](const NSKeyValueChangeDictionary& change, const NSKeyValueChangeKey& key) -> std::optional<Value> {
        auto entry = change.find(key);
        return entry == change.end() ? std::nullopt : entry->second.template as<Value>();
    };
    auto registration = addObservationBlock(
        keyPath.name, options, [&root, read, changeHandler = std::move(changeHandler)](const NSKeyValueChangeDictionary& change) {
            NSKeyValueObservedChange<Value> observed;
            if (auto kind = change.find(NSKeyValueChangeKindKey); kind != change.end())
                if (auto value = kind->second.as<unsigned>())
                    observed.kind = static_cast<NSKeyValueChange>(*value);
            observed.newValue = read(change, NSKeyValueChangeNewKey);
            observed.oldValue = read(change, NSKeyValueChangeOldKey);
            observed.isPrior = change.contains(NSKeyValueChangeNotificationIsPriorKey);
            changeHandler(root, observed);
        });
    return std::make_shared<NSKeyValueObservation>(table_, std::move(registration));
}
