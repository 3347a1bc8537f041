/*
 * Keeps one item's view in the tab view and the selection in step as items come and go. A switch
 * asks the delegate, announces itself, takes out the old view, changes the selection, puts in the
 * new view and reports it done. Items are shared with their callers, and each points back at its
 * tab view with a plain pointer that inserting, removing and destruction keep up to date.
 */
#include "AppKitQt/NSTabView.h"

#include "AppKitQt/NSViewController.h"

#include <algorithm>

NSTabViewItem::~NSTabViewItem() = default;

std::shared_ptr<NSTabViewItem> NSTabViewItem::tabViewItemWithViewController(std::shared_ptr<NSViewController> controller)
{
    auto item = std::make_shared<NSTabViewItem>();
    if (controller && controller->title()) item->label_ = *controller->title();
    item->viewController_ = std::move(controller);
    return item;
}

void NSTabViewItem::setLabel(std::string label)
{
    label_ = std::move(label);
    if (tabView_ && tabView_->delegate()) tabView_->delegate()->tabViewItemDidChange(*tabView_, *this);
}

void NSTabViewItem::setImage(std::shared_ptr<NSImage> image)
{
    image_ = std::move(image);
    if (tabView_ && tabView_->delegate()) tabView_->delegate()->tabViewItemDidChange(*tabView_, *this);
}

void NSTabViewItem::setViewController(std::shared_ptr<NSViewController> controller)
{
    if (controller == viewController_) return;
    bool shown = tabView_ && tabView_->selectedTabViewItem() == this;
    // The old view is taken out before its controller is let go, and the new one goes in once the
    // item holds its controller, since show reads the view from the item. The selection stays, so
    // the delegate hears nothing.
    if (shown) tabView_->hideShown({});
    viewController_ = std::move(controller);
    if (shown) tabView_->show({}, this);
}

NSView* NSTabViewItem::view() const { return viewController_ ? viewController_->view() : nullptr; }

NSTabView::NSTabView(const CGRect& frame) : NSView(frame) {}

NSTabView::~NSTabView()
{
    // The shown view goes back to its controller.
    hideShown();
    // Items can outlive the tab view in other hands, so their pointers back to it are cleared.
    for (const Item& item : items_) item->setTabView({}, nullptr);
}

void NSTabView::addTabViewItem(Item item) { insertTabViewItem(std::move(item), numberOfTabViewItems()); }

void NSTabView::insertTabViewItem(Item item, long index)
{
    if (!item || item->tabView() == this) return;
    if (item->tabView()) item->tabView()->removeTabViewItem(item.get());
    item->setTabView({}, this);
    // With two items, index 9 becomes 2 and -3 becomes 0.
    index = std::clamp(index, 0L, numberOfTabViewItems());
    NSTabViewItem* added = item.get();
    items_.insert(items_.begin() + index, std::move(item));
    if (delegate_) delegate_->tabViewDidChangeNumberOfTabViewItems(*this);
    // A refusal leaves nothing selected, and the next item inserted is tried in the same way.
    if (!selected_) selectTabViewItem(added);
}

void NSTabView::removeTabViewItem(const NSTabViewItem* item)
{
    long index = indexOfTabViewItem(item);
    if (index < 0) return;
    // The list may hold the last reference, and the item is still used after it is erased.
    Item kept = items_[std::size_t(index)];
    if (selected_ == item) {
        hideShown();
        selected_ = nullptr;
    }
    items_.erase(items_.begin() + index);
    kept->setTabView({}, nullptr);
    if (delegate_) delegate_->tabViewDidChangeNumberOfTabViewItems(*this);
    // Of A, B, C, taking out B selects C, now at 1; taking out C selects B, as min(2, 1) is 1.
    // Skipped when the delegate already selected an item in the call above.
    if (!selected_ && !items_.empty()) selectTabViewItemAtIndex(std::min(index, numberOfTabViewItems() - 1));
}

long NSTabView::indexOfTabViewItem(const NSTabViewItem* item) const
{
    auto found = std::find_if(items_.begin(), items_.end(), [item](const Item& i) { return i.get() == item; });
    return found == items_.end() ? -1 : long(found - items_.begin());
}

NSTabViewItem* NSTabView::tabViewItemAtIndex(long index) const
{
    return index >= 0 && index < numberOfTabViewItems() ? items_[std::size_t(index)].get() : nullptr;
}

void NSTabView::selectTabViewItemAtIndex(long index)
{
    if (NSTabViewItem* item = tabViewItemAtIndex(index)) selectTabViewItem(item);
}

void NSTabView::selectTabViewItem(NSTabViewItem* item)
{
    if (!item || item == selected_ || indexOfTabViewItem(item) < 0) return;
    if (delegate_ && !delegate_->tabViewShouldSelectTabViewItem(*this, item)) return;
    // The outgoing item is still the selected one during this call.
    if (delegate_) delegate_->tabViewWillSelectTabViewItem(*this, item);
    hideShown();
    selected_ = item;
    show(item);
    if (delegate_) delegate_->tabViewDidSelectTabViewItem(*this, item);
}

void NSTabView::show(NSTabViewItem* item)
{
    NSView* view = item->view();
    // An item without a view stays selected with nothing shown.
    if (!view) return;
    shown_ = view;
    addSubview(view);
    if (view->translatesAutoresizingMaskIntoConstraints()) {
        view->setFrame(bounds());
        view->setAutoresizingMask(AutoresizingMask::width | AutoresizingMask::height);
    } else {
        pins_ = {view->leadingAnchor().constraintEqualToAnchor(leadingAnchor()),
                 view->trailingAnchor().constraintEqualToAnchor(trailingAnchor()),
                 view->topAnchor().constraintEqualToAnchor(topAnchor()),
                 view->bottomAnchor().constraintEqualToAnchor(bottomAnchor())};
        NSLayoutConstraint::activateConstraints(pins_);
    }
    setNeedsLayout(true);
}

// Leaves selected_ to the caller. A view that has since moved to another parent is not touched.
void NSTabView::hideShown()
{
    NSView* view = shown_;
    shown_ = nullptr;
    NSLayoutConstraint::deactivateConstraints(pins_);
    pins_.clear();
    // Its controller owns a view out of the hierarchy.
    if (view && view->superview() == this) view->removeFromSuperview().release();
}
