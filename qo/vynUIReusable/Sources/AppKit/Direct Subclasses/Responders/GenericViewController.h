#pragma once
// A view controller whose view is a view of the given class, made with the controller (a ladder view through
// `make`, so that its own set-up has run). Loading installs it as it is and never looks up a nib; then the
// set-up hooks run once, and `setupLayoutDefaults` after every layout pass until the view first appears.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Make.h"

#include "AppKitQt/NSView.h"
#include "AppKitQt/NSViewController.h"
#include "vynTypes/DispatchOnce.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <concepts>
#include <memory>

namespace qo {

template <std::derived_from<NSView> ContentView>
class GenericViewController : public NSViewController {
public:
    GenericViewController() : contentView_(makeContentView()), watchedContentView_(contentView_.get()) {}

    // Null once the platform destroyed the installed view.
    ContentView* contentView() const { return watchedContentView_.get(); }

    void loadView() override
    {
        if (ContentView* view = contentView()) setView(view);
        contentView_.release();
    }
    // `setupUI`, `setupLayout`, `setupDataSource`, `setupHandlers`, `setupDefaults`, in this order.
    void viewDidLoad() override
    {
        NSViewController::viewDidLoad();
        setupUI();
        setupLayout();
        setupDataSource();
        setupHandlers();
        setupDefaults();
    }
    void viewDidLayout() override
    {
        NSViewController::viewDidLayout();
        layoutUntil.perform([this] { setupLayoutDefaults(); });
    }
    void viewDidAppear() override
    {
        NSViewController::viewDidAppear();
        layoutUntil.fulfill();
        assertOnAmbiguityInSubviewsLayout(*view());
    }

protected:
    virtual void setupUI() {}
    virtual void setupLayout() {}
    virtual void setupHandlers() {}
    virtual void setupDefaults() {}
    virtual void setupDataSource() {}
    virtual void setupLayoutDefaults() {}

    DispatchUntil layoutUntil;

private:
    static std::unique_ptr<ContentView> makeContentView()
    {
        if constexpr (std::derived_from<ContentView, C0View>) return make<ContentView>();
        else return std::make_unique<ContentView>();
    }

    // Held until the platform takes it.
    std::unique_ptr<ContentView> contentView_;
    NSWeakReference<ContentView> watchedContentView_;
};

}  // namespace qo
