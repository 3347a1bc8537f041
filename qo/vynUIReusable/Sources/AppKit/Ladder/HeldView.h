#pragma once
// A view that its owner makes on first use and holds until a superview takes it; from then on the owner only
// watches it, and holds it again when it leaves its superview through `removeFromSuperview`.

#include "AppKitQt/NSView.h"

#include <memory>

namespace qo {

template <class V>
class HeldView {
public:
    // `factory` answers a `std::unique_ptr<V>`; it runs only while there is no view.
    template <class Factory>
    V& get(Factory&& factory)
    {
        if (V* view = watched_.get()) return *view;
        held_ = factory();
        watched_ = held_.get();
        return *held_;
    }
    // Null before the first `get` and once the view is destroyed.
    V* existing() const { return watched_.get(); }

    // Hands the view over to whoever adopts it next (a superview, a clip view); null when there is none.
    V* release()
    {
        V* view = watched_.get();
        held_.release();
        return view;
    }
    // The superview owns the view from now on.
    V& addTo(NSView& superview)
    {
        V* view = release();
        superview.addSubview(view);
        return *view;
    }
    // The view leaves its superview, with the constraints that relate it, and is held again.
    void removeFromSuperview()
    {
        V* view = watched_.get();
        if (!view || !view->superview()) return;
        held_.reset(static_cast<V*>(view->removeFromSuperview().release()));
    }

private:
    NSWeakReference<V> watched_;
    std::unique_ptr<V> held_;
};

}  // namespace qo
