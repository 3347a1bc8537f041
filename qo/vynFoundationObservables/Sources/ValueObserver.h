/*
 * Turns raw key-value change notices into typed results for a replaceable handler. Construction
 * registers the observer with the object, notices then come in through observeValueForKeyPath(),
 * which filters them, and destruction removes the registration with the same key path and context.
 */
#pragma once

#include "vynFoundationObservables/KeyValueObserverResult.h"

#include "Foundation/NSObject.h"

#include <atomic>
#include <functional>

namespace qo {

// Observes one key of an object, which it keeps alive, for as long as it
// lives, with typed values. While suspended, changes are dropped.
template <class Value>
class ValueObserver final : public NSObject {
public:
    using ChangeHandler = std::function<void(const ValueObserverResult<Value>&)>;

    // The members are set before the body registers, so a change delivered during registration
    // already finds its handler.
    ValueObserver(std::shared_ptr<NSObject> object, std::string keyPath, NSKeyValueObservingOptions options,
                  ChangeHandler changeHandler = {})
        : object_(std::move(object)), keyPath_(std::move(keyPath)), options_(options),
          changeHandler_(std::move(changeHandler))
    {
        object_->addObserver(*this, keyPath_, options_, &context_);
    }

    ~ValueObserver() override { object_->removeObserver(*this, keyPath_, &context_); }

    const ChangeHandler& changeHandler() const { return changeHandler_; }
    void setChangeHandler(ChangeHandler changeHandler) { changeHandler_ = std::move(changeHandler); }
    bool suspended() const { return suspended_; }
    void setSuspended(bool suspended) { suspended_ = suspended; }
    NSKeyValueObservingOptions options() const { return options_; }

    void observeValueForKeyPath(const std::optional<std::string>& keyPath, NSObject* object,
                                const std::optional<NSKeyValueChangeDictionary>& change, void* context) override
    {
        // Both the context address and the key path must match; an absent key path compares
        // unequal to the stored string, so it also goes to the base class.
        if (context != &context_ || keyPath != keyPath_) {
            NSObject::observeValueForKeyPath(keyPath, object, change, context);
            return;
        }
        if (!change || suspended_)
            return;
        // A change without a recognisable kind is dropped, as is one that arrives while the
        // handler is empty.
        auto kind = detail::changeKind(change);
        if (kind && changeHandler_)
            changeHandler_(ValueObserverResult<Value>{*change, *kind});
    }

private:
    int context_ = 0; // its address tells this observer's registrations apart
    std::shared_ptr<NSObject> object_;
    std::string keyPath_;
    NSKeyValueObservingOptions options_;
    ChangeHandler changeHandler_;
    std::atomic<bool> suspended_ = false;
};

} // namespace qo
