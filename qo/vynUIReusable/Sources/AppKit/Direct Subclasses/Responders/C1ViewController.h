#pragma once
// A view controller that sends `setupLayoutDefaults` after every layout pass of its view until the view
// first appears, and never after.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0ViewController.h"

#include "vynTypes/DispatchOnce.h"

namespace qo {

template <class V>
class C1ViewController : public C0ViewController<V> {
public:
    C1ViewController() = default;
    explicit C1ViewController(std::unique_ptr<V> view) : C0ViewController<V>(std::move(view)) {}

    void viewDidLayout() override
    {
        C0ViewController<V>::viewDidLayout();
        layoutUntil.perform([this] { setupLayoutDefaults(); });
    }
    void viewDidAppear() override
    {
        C0ViewController<V>::viewDidAppear();
        layoutUntil.fulfill();
    }

protected:
    virtual void setupLayoutDefaults() {}

    DispatchUntil layoutUntil;
};

}  // namespace qo
