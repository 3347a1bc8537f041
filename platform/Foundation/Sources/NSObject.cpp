/*
 * Implements key-value observing for objects that announce their own changes. Each object owns a
 * table of registrations, made either for an observer object or for a block. willChangeValueForKey
 * records the old value and sends the prior notices, and didChangeValueForKey pairs with it, reads
 * the new value and sends the change. The two must run on the same thread, around the actual
 * change. Notices go to a copy of the table's matching entries, so observers may register or
 * remove while being notified.
 */
#include "Foundation/NSObject.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace foundation_detail {

// The mutex guards the list only and is not held while observers are called. Order in the vector
// is registration order, which is also the order of delivery.
class KeyValueTable {
public:
    void add(std::shared_ptr<KeyValueRegistration> registration)
    {
        std::lock_guard lock(mutex_);
        registrations_.push_back(std::move(registration));
    }

    void remove(const NSObject* observer, const std::string& keyPath, const void* context)
    {
        std::lock_guard lock(mutex_);
        // Searches from the back, so when the same observer, key path and context were registered
        // twice, the newest goes first and one call removes one registration.
        auto found = std::find_if(registrations_.rbegin(), registrations_.rend(), [&](const auto& registration) {
            return registration->observer == observer && registration->keyPath == keyPath &&
                   registration->context == context;
        });
        if (found == registrations_.rend())
            return;
        (*found)->isActive = false;
        // A reverse iterator's base() lies one element further on, hence the step: with three
        // entries and the last one found, next(found).base() is the position of that last entry.
        registrations_.erase(std::next(found).base());
    }

    // Does not touch isActive; invalidate() clears it before calling this.
    void remove(const KeyValueRegistration* registration)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(registrations_, [&](const auto& entry) { return entry.get() == registration; });
    }

    // Returns shared pointers, so a registration removed during delivery stays alive until the
    // loop over the copy ends.
    std::vector<std::shared_ptr<KeyValueRegistration>> registrations(const std::string& keyPath)
    {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<KeyValueRegistration>> matching;
        for (const auto& registration : registrations_)
            if (registration->keyPath == keyPath)
                matching.push_back(registration);
        return matching;
    }

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<KeyValueRegistration>> registrations_;
};

namespace {

// Changes announced by willChangeValueForKey and not yet completed, per thread,
// so that nested and concurrent changes keep their own old values.
struct PendingChange {
    // Used only to match a later didChangeValueForKey by address.
    const NSObject* object;
    std::string key;
    Any oldValue;
};
thread_local std::vector<PendingChange> pendingChanges;

// Lets the callers skip valueForKey when no registration asked for the value.
bool anyWants(const std::vector<std::shared_ptr<KeyValueRegistration>>& registrations,
              NSKeyValueObservingOptions option)
{
    return std::any_of(registrations.begin(), registrations.end(),
                       [&](const auto& registration) { return (registration->options & option) != 0; });
}

void addValue(NSKeyValueChangeDictionary& change, const NSKeyValueChangeKey& key, const Any& value)
{
    if (!value.isNull())
        change[key] = value;
}

NSKeyValueChangeDictionary settingChange()
{
    return {{NSKeyValueChangeKindKey, static_cast<unsigned>(NSKeyValueChangeSetting)}};
}

} // namespace

} // namespace foundation_detail

using namespace foundation_detail;

// The table is held weakly, so an observation may outlive the observed object; invalidating it
// then only drops the registration.
NSKeyValueObservation::NSKeyValueObservation(std::weak_ptr<KeyValueTable> table,
                                             std::shared_ptr<KeyValueRegistration> registration)
    : table_(std::move(table)), registration_(std::move(registration))
{
}

NSKeyValueObservation::~NSKeyValueObservation() { invalidate(); }

void NSKeyValueObservation::invalidate()
{
    if (!registration_)
        return;
    // Marked inactive before the removal, so a delivery already going through its copy passes over
    // it.
    registration_->isActive = false;
    if (auto table = table_.lock())
        table->remove(registration_.get());
    // Released last, because the removal above needs its address. The empty pointer makes later
    // calls, including the one from the destructor, do nothing.
    registration_.reset();
}

NSObject::NSObject() : table_(std::make_shared<KeyValueTable>()) {}

// A copy gets an empty table of its own: observers of the original are not told about changes to
// the copy.
NSObject::NSObject(const NSObject&) : NSObject() {}

NSObject::~NSObject() = default;

void NSObject::addObserver(NSObject& observer, const std::string& keyPath, NSKeyValueObservingOptions options,
                           void* context)
{
    auto registration = std::make_shared<KeyValueRegistration>();
    // Only the address is kept, so the observer must be removed before it is destroyed.
    registration->observer = &observer;
    registration->keyPath = keyPath;
    registration->options = options;
    registration->context = context;
    add(registration);
}

void NSObject::removeObserver(NSObject& observer, const std::string& keyPath, void* context)
{
    table_->remove(&observer, keyPath, context);
}

std::shared_ptr<KeyValueRegistration>
NSObject::addObservationBlock(const std::string& keyPath, NSKeyValueObservingOptions options,
                              std::function<void(const NSKeyValueChangeDictionary&)> block)
{
    // No observer is set here, and that is how deliver() knows to call the block.
    auto registration = std::make_shared<KeyValueRegistration>();
    registration->block = std::move(block);
    registration->keyPath = keyPath;
    registration->options = options;
    add(registration);
    return registration;
}

void NSObject::add(const std::shared_ptr<KeyValueRegistration>& registration)
{
    // Added before the initial notice, which therefore runs before addObserver or
    // addObservationBlock has returned. That notice can carry the current value but never an old
    // one.
    table_->add(registration);
    if (!(registration->options & NSKeyValueObservingOptionInitial))
        return;
    auto change = settingChange();
    if (registration->options & NSKeyValueObservingOptionNew)
        addValue(change, NSKeyValueChangeNewKey, valueForKey(registration->keyPath));
    deliver(*registration, change);
}

void NSObject::observeValueForKeyPath(const std::optional<std::string>&, NSObject*,
                                      const std::optional<NSKeyValueChangeDictionary>&, void*)
{
}

// The base class knows no keys. Unless a subclass overrides this, notices carry no old or new
// values.
Any NSObject::valueForKey(const std::string&) const { return {}; }

void NSObject::willChangeValueForKey(const std::string& key)
{
    auto registrations = table_->registrations(key);
    Any oldValue;
    // Read once, before the change, and shared by the prior notices and the later
    // didChangeValueForKey.
    if (anyWants(registrations, NSKeyValueObservingOptionOld))
        oldValue = valueForKey(key);
    // Recorded even when nobody observes the key, so that every will has an entry for its did. It
    // is pushed before the notices go out, so that a change made by an observer nests above it.
    pendingChanges.push_back({this, key, oldValue});
    for (const auto& registration : registrations) {
        if (!(registration->options & NSKeyValueObservingOptionPrior))
            continue;
        auto change = settingChange();
        change[NSKeyValueChangeNotificationIsPriorKey] = true;
        if (registration->options & NSKeyValueObservingOptionOld)
            addValue(change, NSKeyValueChangeOldKey, oldValue);
        deliver(*registration, change);
    }
}

void NSObject::didChangeValueForKey(const std::string& key)
{
    Any oldValue;
    // The newest match is taken, so nested changes of one key pair up from the inside: after two
    // wills, the first did takes the second entry. Without a matching will the old value stays
    // null and is left out.
    auto pending = std::find_if(pendingChanges.rbegin(), pendingChanges.rend(),
                                [&](const PendingChange& change) { return change.object == this && change.key == key; });
    if (pending != pendingChanges.rend()) {
        oldValue = std::move(pending->oldValue);
        // Erased before any observer is called, as an observer may start changes of its own and
        // alter the vector.
        pendingChanges.erase(std::next(pending).base());
    }
    // Fetched afresh, so an observer added since the will is told as well. If no registration
    // wanted the old value at that time, it is absent here.
    auto registrations = table_->registrations(key);
    Any newValue;
    if (anyWants(registrations, NSKeyValueObservingOptionNew))
        newValue = valueForKey(key);
    for (const auto& registration : registrations) {
        auto change = settingChange();
        if (registration->options & NSKeyValueObservingOptionNew)
            addValue(change, NSKeyValueChangeNewKey, newValue);
        if (registration->options & NSKeyValueObservingOptionOld)
            addValue(change, NSKeyValueChangeOldKey, oldValue);
        deliver(*registration, change);
    }
}

void NSObject::deliver(const KeyValueRegistration& registration, const NSKeyValueChangeDictionary& change)
{
    // A registration removed by an earlier observer of the same change gets nothing.
    if (!registration.isActive)
        return;
    // An observer object gets the key path and its context back; a block gets only the change
    // dictionary.
    if (registration.observer)
        registration.observer->observeValueForKeyPath(registration.keyPath, this, change, registration.context);
    else
        registration.block(change);
}
