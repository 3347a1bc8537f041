#pragma once
// A view controller whose view is a scroll view around its table view. When the view loads, `setupUI`,
// `setupLayout`, `setupDatasource`, `setupHandlers` and `setupDefaults` run once, in this order, and then the
// table reloads; `setupLayoutDefaults` runs after every layout pass until the view first appears, and never
// after. Later reloads are the subclass's.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"
#include "vynUIReusable/AppKit/Ladder/LayoutGate.h"

#include "AppKitQt/NSTableView.h"
#include "AppKitQt/NSViewController.h"

#include <memory>

namespace qo {

class TableViewController : public WithLayoutGate<NSViewController> {
public:
    // Around a new `TableView`.
    TableViewController();
    explicit TableViewController(std::unique_ptr<NSTableView> tableView);

    NSTableView& tableView() const { return *tableView_.get(); }
    // Made on first read: a scroll view with Auto Layout that holds the table view by its autoresizing mask.
    ScrollView& scrollView();

    // The scroll view becomes the view.
    void loadView() override;
    // Shows the vertical scroller, runs the five hooks, then reloads the table.
    void viewDidLoad() override;
    // Then reports ambiguous layout in the view's subtree outside release builds.
    void viewDidAppear() override;

protected:
    virtual void setupUI() {}
    virtual void setupLayout() {}
    virtual void setupDatasource() {}
    virtual void setupHandlers() {}
    virtual void setupDefaults() {}

private:
    NSWeakReference<NSTableView> tableView_;
    // Until the scroll view takes it.
    std::unique_ptr<NSTableView> heldTableView_;
    HeldView<ScrollView> scrollView_;
};

}  // namespace qo
