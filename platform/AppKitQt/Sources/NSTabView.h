#pragma once
// A tab view without tabs of its own: it keeps its items in order and shows only the selected item's view,
// filling it; the views of the other items are out of the view hierarchy, kept by their controllers. The
// delegate hears a selection before and after it changes, and may refuse it.

#include "AppKitQt/NSView.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

class NSImage;
class NSTabView;
class NSViewController;

class NSTabViewItem {
public:
    NSTabViewItem() = default;
    // The identifier may be a value of any type.
    explicit NSTabViewItem(std::any identifier) : identifier_(std::move(identifier)) {}
    virtual ~NSTabViewItem();

    // An item showing the controller's view, labelled with the controller's title.
    static std::shared_ptr<NSTabViewItem> tabViewItemWithViewController(std::shared_ptr<NSViewController> controller);

    const std::any& identifier() const { return identifier_; }
    void setIdentifier(std::any identifier) { identifier_ = std::move(identifier); }
    const std::string& label() const { return label_; }
    void setLabel(std::string label);
    const std::shared_ptr<NSImage>& image() const { return image_; }
    void setImage(std::shared_ptr<NSImage> image);
    const std::shared_ptr<NSViewController>& viewController() const { return viewController_; }
    void setViewController(std::shared_ptr<NSViewController> controller);
    // The controller's view, loaded on first use; null without a controller.
    NSView* view() const;
    NSTabView* tabView() const { return tabView_; }
    // For the tab view that takes the item, or lets it go (null).
    void setTabView(Badge<NSTabView>, NSTabView* tabView) { tabView_ = tabView; }

private:
    std::any identifier_;
    std::string label_;
    std::shared_ptr<NSImage> image_;
    std::shared_ptr<NSViewController> viewController_;
    NSTabView* tabView_ = nullptr;
};

class NSTabViewDelegate {
public:
    virtual ~NSTabViewDelegate() = default;
    virtual bool tabViewShouldSelectTabViewItem(NSTabView&, NSTabViewItem*) { return true; }
    virtual void tabViewWillSelectTabViewItem(NSTabView&, NSTabViewItem*) {}
    virtual void tabViewDidSelectTabViewItem(NSTabView&, NSTabViewItem*) {}
    // After items were added or removed.
    virtual void tabViewDidChangeNumberOfTabViewItems(NSTabView&) {}
    // After an item's label or image changed.
    virtual void tabViewItemDidChange(NSTabView&, NSTabViewItem&) {}
};

class NSTabView : public NSView {
public:
    using Item = std::shared_ptr<NSTabViewItem>;

    explicit NSTabView(const CGRect& frame = CGRect());
    ~NSTabView() override;

    bool isFlipped() const override { return true; }

    const std::vector<Item>& tabViewItems() const { return items_; }
    long numberOfTabViewItems() const { return long(items_.size()); }
    // The first item added is selected. An item belongs to one tab view at a time.
    void addTabViewItem(Item item);
    void insertTabViewItem(Item item, long index);
    // When the selected item goes, its neighbour (the next one, or the last) is selected.
    void removeTabViewItem(const NSTabViewItem* item);
    // -1 when the item is not here.
    long indexOfTabViewItem(const NSTabViewItem* item) const;
    NSTabViewItem* tabViewItemAtIndex(long index) const;

    NSTabViewItem* selectedTabViewItem() const { return selected_; }
    // Indices outside the items, and a refusal of the delegate, change nothing.
    void selectTabViewItemAtIndex(long index);
    void selectTabViewItem(NSTabViewItem* item);

    // Held weakly.
    NSTabViewDelegate* delegate() const { return delegate_; }
    void setDelegate(NSTabViewDelegate* delegate) { delegate_ = delegate; }

    // For the selected item, while it swaps its view controller.
    void hideShown(Badge<NSTabViewItem>) { hideShown(); }
    void show(Badge<NSTabViewItem>, NSTabViewItem* item) { show(item); }

private:
    // Swaps the shown view for the selected item's.
    void show(NSTabViewItem* item);
    void hideShown();

    std::vector<Item> items_;
    NSTabViewItem* selected_ = nullptr;
    NSView* shown_ = nullptr;
    NSLayoutConstraint::List pins_;
    NSTabViewDelegate* delegate_ = nullptr;
};
