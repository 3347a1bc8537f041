#pragma once
// The root of the view-controller ladder: a controller of a typed root view that runs the set-up hooks once,
// when the platform loads its view. The root view is made by the view ladder's factory on first read, unless
// one was given; loading installs it with autoresizing on (flexible width and height) and never looks up a
// nib.

#include "vynUIReusable/AppKit/Ladder/Make.h"
#include "vynUIReusable/AppKit/Ladder/SetupHooks.h"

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

// A platform controller of a typed root view: loading installs the view, `viewDidLoad` runs `setup()`
// through the virtual table, and each appearance reports ambiguous layout in the view's subtree outside
// release builds.
template <class Platform, class V>
class RootViewController : public WithSetupHooks<Platform> {
public:
    using RootViewType = V;

    void loadView() override { root_.install(*this); }
    void viewDidLoad() override
    {
        Platform::viewDidLoad();
        setup();
    }
    void viewDidAppear() override
    {
        Platform::viewDidAppear();
        assertOnAmbiguityInSubviewsLayout(*this->view());
    }

protected:
    RootViewController() = default;
    explicit RootViewController(std::unique_ptr<V> view) : root_(std::move(view)) {}

    V& typedRoot() { return root_.get(); }

    // The four hooks in order.
    virtual void setup() { this->sendSetupHooks(); }

private:
    RootView<V> root_;
};

}  // namespace ladder_detail

template <class V>
class C0ViewController : public ladder_detail::RootViewController<NSViewController, V> {
public:
    explicit C0ViewController(std::unique_ptr<V> view)
        : ladder_detail::RootViewController<NSViewController, V>(std::move(view))
    {
    }

    V& øview() { return this->typedRoot(); }
    V& typedView() { return øview(); }
    V& rootView() { return øview(); }

protected:
    C0ViewController() = default;
};

}  // namespace qo
