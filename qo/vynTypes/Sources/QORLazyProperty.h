#pragma once
// A value made on first read by a stored initialiser, with a hook that runs once the value exists.
// Not synchronised: use from one thread.

#include <functional>
#include <optional>
#include <utility>

namespace qo {

template <class T>
class QORLazyProperty {
public:
    using Initializer = std::function<T()>;
    using Hook = std::function<void(T&)>;

    explicit QORLazyProperty(Initializer initializer) : mInitializer_(std::move(initializer)) {}

    // The stored value; when there is none, makes it, stores it and calls the hook with it.
    T& value() {
        if (!mValue_) {
            mValue_.emplace(mInitializer_());
            if (onInitialized_) onInitialized_(*mValue_);
        }
        return *mValue_;
    }
    // Stores the value without calling the hook.
    void setValue(T value) { mValue_ = std::move(value); }

    void reset() { mValue_.reset(); }
    bool isInitialized() const { return mValue_.has_value(); }
    template <class Body>
    void ifInitialized(Body&& body) {
        if (mValue_) body(*mValue_);
    }

    const Hook& onInitialized() const { return onInitialized_; }
    // Stores the hook, and calls it at once when a value already exists.
    void setOnInitialized(Hook hook) {
        onInitialized_ = std::move(hook);
        if (mValue_ && onInitialized_) onInitialized_(*mValue_);
    }

    const Initializer& mInitializer() const { return mInitializer_; }
    // Replaces the initialiser; a stored value stays.
    void setMInitializer(Initializer initializer) { mInitializer_ = std::move(initializer); }

private:
    Hook onInitialized_;
    Initializer mInitializer_;
    std::optional<T> mValue_;
};

}  // namespace qo
