/*
 * Registers itself with the observed object on construction and unregisters once in dispose().
 * Changes in between reach the callback only if they belong to this registration, are not
 * suspended and carry a kind.
 */
#include "vynFoundationObservables/KeyValueObserver.h"

namespace qo {

std::optional<NSKeyValueChange> detail::changeKind(const std::optional<NSKeyValueChangeDictionary>& change)
{
    if (!change)
        return std::nullopt;
    auto kind = change->find(NSKeyValueChangeKindKey);
    if (kind == change->end())
        return std::nullopt;
    if (auto value = kind->second.as<unsigned>())
        return static_cast<NSKeyValueChange>(*value);
    return std::nullopt;
}

KeyValueObserver::KeyValueObserver(std::shared_ptr<NSObject> object, std::string keyPath,
                                   NSKeyValueObservingOptions options, Callback callback)
    : object_(std::move(object)), keyPath_(std::move(keyPath)), callback_(std::move(callback))
{
    // Comes last, when the members are ready, as the options may cause a change to be delivered at
    // once. The object must not be null.
    object_->addObserver(*this, keyPath_, options, &context_);
}

KeyValueObserver::~KeyValueObserver() { dispose(); }

void KeyValueObserver::dispose()
{
    // The exchange lets only the first caller go on, since removing an observer that is no longer
    // registered is an error in Foundation.
    if (isDisposed_.exchange(true))
        return;
    object_->removeObserver(*this, keyPath_, &context_);
}

void KeyValueObserver::observeValueForKeyPath(const std::optional<std::string>& keyPath, NSObject* object,
                                              const std::optional<NSKeyValueChangeDictionary>& change, void* context)
{
    // Registrations other than this one are passed to the base class.
    if (context != &context_ || keyPath != keyPath_) {
        NSObject::observeValueForKeyPath(keyPath, object, change, context);
        return;
    }
    if (!change || isSuspended_)
        return;
    auto kind = detail::changeKind(change);
    if (!kind)
        return;
    callback_(KeyValueObserverResult{*change, *kind});
}

} // namespace qo
