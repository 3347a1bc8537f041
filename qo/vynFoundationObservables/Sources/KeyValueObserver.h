#pragma once

#include "vynFoundationObservables/Disposable.h"
#include "vynFoundationObservables/KeyValueObserverResult.h"

#include "Foundation/NSObject.h"

#include <atomic>
#include <functional>
#include <type_traits>

namespace qo {

// Observes one key of an object, which it keeps alive, until disposed or
// released. While suspended, changes are dropped. Changes arrive
// synchronously on the changing thread.
class KeyValueObserver final : public NSObject, public Observable {
public:
    using Callback = std::function<void(const KeyValueObserverResult&)>;

    KeyValueObserver(std::shared_ptr<NSObject> object, std::string keyPath, NSKeyValueObservingOptions options,
                     Callback callback);
    ~KeyValueObserver() override;

    // Calls the handler with each new value that reads as T; others are ignored.
    template <class T>
    static std::shared_ptr<Observable> observe(std::shared_ptr<NSObject> object, std::string keyPath,
                                               std::type_identity_t<std::function<void(const T&)>> handler)
    {
        return std::make_shared<KeyValueObserver>(
            std::move(object), std::move(keyPath), NSKeyValueObservingOptionNew,
            [handler = std::move(handler)](const KeyValueObserverResult& result) {
                if (auto value = result.newValue().template as<T>())
                    handler(*value);
            });
    }

    bool isDisposed() const override { return isDisposed_; }
    void dispose() override;
    bool isSuspended() const override { return isSuspended_; }
    void setSuspended(bool isSuspended) override { isSuspended_ = isSuspended; }

    void observeValueForKeyPath(const std::optional<std::string>& keyPath, NSObject* object,
                                const std::optional<NSKeyValueChangeDictionary>& change, void* context) override;

private:
    std::atomic<bool> isDisposed_ = false;
    int context_ = 0; // its address tells this observer's registrations apart
    std::shared_ptr<NSObject> object_;
    std::string keyPath_;
    Callback callback_;
    std::atomic<bool> isSuspended_ = false;
};

} // namespace qo
