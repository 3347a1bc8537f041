#pragma once
// The set-up of the tab and generic view controllers over a platform controller class: when the view loads,
// `setupUI`, `setupLayout`, `setupDataSource`, `setupHandlers` and `setupDefaults` run once, in this order;
// `setupLayoutDefaults` runs after every layout pass until the view first appears, and never after.

#include "AppKitQt/NSView.h"
#include "vynTypes/DispatchOnce.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

template <class Controller>
class WithDataSourceSetup : public Controller {
public:
    using Controller::Controller;

    void viewDidLoad() override
    {
        Controller::viewDidLoad();
        setupUI();
        setupLayout();
        setupDataSource();
        setupHandlers();
        setupDefaults();
    }
    void viewDidLayout() override
    {
        Controller::viewDidLayout();
        layoutUntil.perform([this] { setupLayoutDefaults(); });
    }
    // Ends the layout defaults, then reports ambiguous layout in the view's subtree outside release builds.
    void viewDidAppear() override
    {
        Controller::viewDidAppear();
        layoutUntil.fulfill();
        assertOnAmbiguityInSubviewsLayout(*this->view());
    }

protected:
    virtual void setupUI() {}
    virtual void setupLayout() {}
    virtual void setupHandlers() {}
    virtual void setupDefaults() {}
    virtual void setupDataSource() {}
    virtual void setupLayoutDefaults() {}

    DispatchUntil layoutUntil;
};

}  // namespace qo
