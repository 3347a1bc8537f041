#pragma once
// A tab view controller: a container whose children are the view controllers of its tab view's items. It
// shows the selected child's view and no other; the children hear appear and disappear as selection moves
// while the controller's view is in a visible window. In the toolbar style a row of buttons, one an item
// with its image over its label, runs along the top; the unspecified style shows the tab view alone.
// When the controller is a window's content view controller, a selected child's preferred content size
// becomes the size of the tab view, and the window's content grows or shrinks to it.

#include "AppKitQt/NSTabView.h"
#include "AppKitQt/NSViewController.h"

#include <memory>
#include <vector>

// The segmented-control styles show as `unspecified` does.
enum class NSTabViewControllerTabStyle : long {
    segmentedControlOnTop = 0,
    segmentedControlOnBottom = 1,
    toolbar = 2,
    unspecified = -1,
};

// Kept for callers; a switch never animates.
struct NSTabViewControllerTransitionOptions {
    static constexpr unsigned none = 0;
    static constexpr unsigned crossfade = 0x1;
    static constexpr unsigned slideUp = 0x10;
    static constexpr unsigned slideDown = 0x20;
    static constexpr unsigned slideLeft = 0x40;
    static constexpr unsigned slideRight = 0x80;
    static constexpr unsigned slideForward = 0x140;
    static constexpr unsigned slideBackward = 0x180;
    static constexpr unsigned allowUserInteraction = 0x1000;
};

class NSTabViewController : public NSViewController {
public:
    using Item = NSTabView::Item;

    NSTabViewController();
    ~NSTabViewController() override;

    NSTabViewControllerTabStyle tabStyle() const { return tabStyle_; }
    void setTabStyle(NSTabViewControllerTabStyle style);
    unsigned transitionOptions() const { return transitionOptions_; }
    void setTransitionOptions(unsigned options) { transitionOptions_ = options; }
    // When on (the default), the controller takes the selected child's title, or else its item's label.
    bool canPropagateSelectedChildViewControllerTitle() const { return propagatesTitle_; }
    void setCanPropagateSelectedChildViewControllerTitle(bool propagates);

    // Made with the controller; the controller's view holds it once loaded.
    NSTabView& tabView() const { return *tabView_; }

    const std::vector<Item>& tabViewItems() const { return tabView_->tabViewItems(); }
    // The items become exactly these, in their order.
    void setTabViewItems(const std::vector<Item>& items);
    // The item's view controller becomes a child.
    void addTabViewItem(Item item);
    void insertTabViewItem(Item item, long index);
    void removeTabViewItem(const NSTabViewItem* item);
    NSTabViewItem* tabViewItemForViewController(const NSViewController* controller) const;

    // -1 without items. Setting an index outside the items changes nothing.
    long selectedTabViewItemIndex() const;
    virtual void setSelectedTabViewItemIndex(long index);

    // Heard from the tab view, after the controller's own work of a switch; they do nothing here.
    virtual bool tabViewShouldSelectTabViewItem(NSTabView&, NSTabViewItem*) { return true; }
    virtual void tabViewWillSelectTabViewItem(NSTabView&, NSTabViewItem*) {}
    virtual void tabViewDidSelectTabViewItem(NSTabView&, NSTabViewItem*) {}

    // The root view with the tab view, and the button row in the toolbar style.
    void loadView() override;
    void viewWillAppear() override;
    void preferredContentSizeDidChangeForViewController(NSViewController& child) override;

private:
    class ButtonRow;
    // Forwards the tab view's calls: the controller's own work, then the overridable method.
    class Forwarder;

    void willSelect(NSTabViewItem* item);
    void didSelect(NSTabViewItem* item);
    bool isShownInWindow() const;
    void arrange();
    void refreshButtons();
    void applyPreferredContentSize();
    void propagateTitle();

    NSTabViewControllerTabStyle tabStyle_ = NSTabViewControllerTabStyle::unspecified;
    unsigned transitionOptions_ = NSTabViewControllerTransitionOptions::crossfade |
                                  NSTabViewControllerTransitionOptions::slideDown;
    bool propagatesTitle_ = true;
    std::unique_ptr<Forwarder> forwarder_;
    // Owned here until the view loads.
    std::unique_ptr<NSTabView> heldTabView_;
    NSTabView* tabView_;
    NSWeakReference<NSTabView> watchedTabView_;
    ButtonRow* row_ = nullptr;
    NSWeakReference<ButtonRow> watchedRow_;
    NSLayoutConstraint::List arrangement_;
    // The child that was shown before a switch, told it disappeared once the switch is done.
    std::shared_ptr<NSViewController> leaving_;
};
