#pragma once
// A split view controller: a container whose children are the view controllers of its split view items,
// each item's view a pane of the split view, in item order. The split view is made with the controller;
// another may be set until the controller's view loads. The controller's view is the split view unless a
// subclass loads its own. Items with a preferred thickness fraction get that share of the split view once it
// has a size, and again after items change.

#include "AppKitQt/NSSplitView.h"
#include "AppKitQt/NSViewController.h"
#include "QuartzCore/CAAnimation.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class NSSplitViewController;
class NSSplitViewItem;

inline constexpr CGFloat NSSplitViewItemUnspecifiedDimension = -1;

// The animator of a split view item: collapsing it runs the split view's animated collapse in the current
// animation group, over the duration and timing of the item's animation for "collapsed" when it has one.
class NSSplitViewItemAnimator {
public:
    explicit NSSplitViewItemAnimator(NSSplitViewItem& item) : item_(item) {}
    void setCollapsed(bool collapsed);

private:
    NSSplitViewItem& item_;
};

class NSSplitViewItem {
public:
    NSSplitViewItem() = default;
    virtual ~NSSplitViewItem();

    static std::shared_ptr<NSSplitViewItem> splitViewItemWithViewController(std::shared_ptr<NSViewController> controller);

    const std::shared_ptr<NSViewController>& viewController() const { return viewController_; }
    // Only while the item is in no split view controller.
    void setViewController(std::shared_ptr<NSViewController> controller);

    // Kept for callers; dragging a divider never collapses a pane.
    bool canCollapse() const { return canCollapse_; }
    void setCanCollapse(bool canCollapse) { canCollapse_ = canCollapse; }
    // Collapsed at once; an item not yet in a split view collapses when it joins one.
    bool isCollapsed() const;
    void setCollapsed(bool collapsed);
    NSSplitViewItemAnimator animator() { return NSSplitViewItemAnimator(*this); }
    // The animations its animator uses, by key; none by default.
    using Animations = std::map<std::string, std::shared_ptr<CAAnimation>>;
    const Animations& animations() const { return animations_; }
    void setAnimations(Animations animations) { animations_ = std::move(animations); }
    std::shared_ptr<CAAnimation> animationForKey(const std::string& key) const;

    // A share of the split view's length, 0 to 1; `NSSplitViewItemUnspecifiedDimension` for none.
    CGFloat preferredThicknessFraction() const { return thicknessFraction_; }
    void setPreferredThicknessFraction(CGFloat fraction);

    // For the split view controller that takes the item, or lets it go (null). An item collapses as it joins
    // when it was collapsed before; as it leaves, it keeps whether its pane was.
    NSSplitViewController* owner(Badge<NSSplitViewController>) const { return owner_; }
    void setOwner(Badge<NSSplitViewController>, NSSplitViewController* owner) { owner_ = owner; }
    bool collapsesOnJoining(Badge<NSSplitViewController>) const { return collapsed_; }
    void keepCollapsedState(Badge<NSSplitViewController>) { collapsed_ = isCollapsed(); }
    // For its animator.
    void animateCollapsed(Badge<NSSplitViewItemAnimator>, bool collapsed);

private:
    // The pane, when the item is in a split view controller.
    NSView* pane() const;

    std::shared_ptr<NSViewController> viewController_;
    NSSplitViewController* owner_ = nullptr;
    bool canCollapse_ = false;
    bool collapsed_ = false;
    CGFloat thicknessFraction_ = NSSplitViewItemUnspecifiedDimension;
    Animations animations_;
};

class NSSplitViewController : public NSViewController {
public:
    using Item = std::shared_ptr<NSSplitViewItem>;

    NSSplitViewController();
    ~NSSplitViewController() override;

    NSSplitView& splitView() const { return *splitView_; }
    // Before the view loads the controller takes the split view, with the panes of its items; later calls are
    // ignored. A split view without a superview is the controller's until a view holds it.
    void setSplitView(NSSplitView* splitView);

    const std::vector<Item>& splitViewItems() const { return items_; }
    // The items become exactly these, in their order.
    void setSplitViewItems(const std::vector<Item>& items);
    // The item's view controller becomes a child and its view a pane. An item belongs to one controller.
    void addSplitViewItem(Item item);
    void insertSplitViewItem(Item item, long index);
    void removeSplitViewItem(const NSSplitViewItem* item);
    NSSplitViewItem* splitViewItemForViewController(const NSViewController* controller) const;

    void loadView() override;
    void viewDidLayout() override;

    // For an item whose thickness fraction changed.
    void itemChanged(Badge<NSSplitViewItem>) { noteItemsChanged(); }

private:
    // Gives the items with a thickness fraction their share, once the split view has a length.
    void applyFractions();
    void noteItemsChanged();

    NSSplitView* splitView_;
    NSWeakReference<NSSplitView> watchedSplitView_;
    std::vector<Item> items_;
    bool needsFractions_ = false;
};
