#pragma once
// The tab view controller built in code: when its view loads it runs its set-up hooks once, and after every
// layout pass until its view first appears it sends `setupLayoutDefaults`.

#include "AppKitQt/NSTabViewController.h"
#include "vynTypes/DispatchOnce.h"

namespace qo {

class TabViewController : public NSTabViewController {
public:
    TabViewController() = default;

    // `setupUI`, `setupLayout`, `setupDataSource`, `setupHandlers`, `setupDefaults`, in this order.
    void viewDidLoad() override;
    void viewDidLayout() override;
    // Ends the layout defaults, then reports ambiguous layout in the view's subtree outside release builds.
    void viewDidAppear() override;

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
