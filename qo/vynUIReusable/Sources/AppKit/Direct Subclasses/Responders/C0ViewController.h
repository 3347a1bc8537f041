#pragma once
// The root of the view-controller ladder: a controller of a typed root view that runs the set-up hooks once,
// when the platform loads its view. The root view is made by the view ladder's factory on first read, unless
// one was given; loading installs it with autoresizing on (flexible width and height) and never looks up a
// nib.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Make.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SetupHooks.h"

#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSView.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <memory>

namespace qo {

namespace ladder_detail {

// The typed root view of a controller: held here until the platform takes it, watched afterwards.
template <class V>
class RootView {
public:
    RootView() = default;
    explicit RootView(std::unique_ptr<V> view) : watched_(view.get()), held_(std::move(view)) {}

    V& get()
    {
        if (V* view = watched_.get()) return *view;
        held_ = make<V>();
        watched_ = held_.get();
        return *held_;
    }
    // Hands the view to the platform, which owns it from now on.
    V& install(NSViewController& controller)
    {
        V& view = get();
        view.setTranslatesAutoresizingMaskIntoConstraints(true);
        view.setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
        controller.setView(&view);
        held_.release();
        return view;
    }

private:
    NSWeakReference<V> watched_;
    std::unique_ptr<V> held_;
};

}  // namespace ladder_detail

template <class V>
class C0ViewController : public WithSetupHooks<NSViewController> {
public:
    using RootViewType = V;

    explicit C0ViewController(std::unique_ptr<V> view) : øview_(std::move(view)) {}

    V& øview() { return øview_.get(); }
    V& typedView() { return øview(); }
    V& rootView() { return øview(); }

    void loadView() override { øview_.install(*this); }
    void viewDidLoad() override
    {
        NSViewController::viewDidLoad();
        setup();
    }
    // Reports ambiguous layout in the view's subtree, outside release builds.
    void viewDidAppear() override
    {
        NSViewController::viewDidAppear();
        assertOnAmbiguityInSubviewsLayout(*view());
    }

protected:
    C0ViewController() = default;

    // The four hooks in order; run from `viewDidLoad`.
    virtual void setup() { this->sendSetupHooks(); }

private:
    ladder_detail::RootView<V> øview_;
};

}  // namespace qo
