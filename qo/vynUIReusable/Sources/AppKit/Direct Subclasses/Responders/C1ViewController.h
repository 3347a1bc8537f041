#pragma once
// A view controller that sends `setupLayoutDefaults` after every layout pass of its view until the view
// first appears, and never after.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0ViewController.h"
#include "vynUIReusable/AppKit/Ladder/LayoutGate.h"

namespace qo {

template <class V>
class C1ViewController : public WithLayoutGate<C0ViewController<V>> {
public:
    C1ViewController() = default;
    explicit C1ViewController(std::unique_ptr<V> view) : WithLayoutGate<C0ViewController<V>>(std::move(view)) {}
};

}  // namespace qo
