#pragma once
// A view that its owner keeps while it stands alone and that a superview owns while it holds it, for a view
// that joins and leaves superviews by itself (an overlay that adds itself and removes itself when done). Who
// owns it is read from whether it has a superview now: dropping the holder destroys a view without one, and
// leaves a view with one to its superview.

#include "AppKitQt/NSView.h"

#include <memory>

namespace qo {

template <class V>
class StandaloneViewHolder {
public:
    StandaloneViewHolder() = default;
    explicit StandaloneViewHolder(std::unique_ptr<V> view) : watched_(view.release()) {}
    ~StandaloneViewHolder() { reset(); }
    StandaloneViewHolder(const StandaloneViewHolder&) = delete;
    StandaloneViewHolder& operator=(const StandaloneViewHolder&) = delete;

    // Null before a view is given and once it is destroyed.
    V* get() const { return watched_.get(); }
    V* operator->() const { return get(); }
    V& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The view held before is destroyed unless a superview holds it.
    void reset(std::unique_ptr<V> view = nullptr)
    {
        V* previous = watched_.get();
        watched_ = view.release();
        if (previous && !previous->superview()) delete previous;
    }

private:
    NSWeakReference<V> watched_;
};

}  // namespace qo
