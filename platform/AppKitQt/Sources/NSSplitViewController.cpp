/*
 * Keeps a list of items in step with the panes of a split view and with the child view
 * controllers. Inserting an item makes this controller its owner, adds the child and its view,
 * puts the panes in item order and collapses the pane if the item asks for it; removal undoes
 * this. An item with a pane asks the split view for its collapsed state and otherwise uses its own
 * flag. Thickness fractions wait in `needsFractions_` until the split view has an extent, and are
 * then applied once.
 */
#include "AppKitQt/NSSplitViewController.h"

#include "AppKitQt/NSAnimationContext.h"

#include <algorithm>

NSSplitViewItem::~NSSplitViewItem() = default;

std::shared_ptr<NSSplitViewItem> NSSplitViewItem::splitViewItemWithViewController(std::shared_ptr<NSViewController> controller)
{
    auto item = std::make_shared<NSSplitViewItem>();
    item->viewController_ = std::move(controller);
    return item;
}

void NSSplitViewItem::setViewController(std::shared_ptr<NSViewController> controller)
{
    // The controller can change only while the item has no owner, since the owner has already
    // taken its view and child controller in.
    if (!owner_) viewController_ = std::move(controller);
}

// Null until the view really sits in the owner's split view; callers then fall back on the item's
// own flag.
NSView* NSSplitViewItem::pane() const
{
    if (!owner_ || !viewController_) return nullptr;
    NSView* view = viewController_->view();
    return view->superview() == &owner_->splitView() ? view : nullptr;
}

bool NSSplitViewItem::isCollapsed() const
{
    NSView* view = pane();
    // The split view's answer wins, because dragging a divider can reopen a pane without the item
    // being told.
    return view ? owner_->splitView().isSubviewCollapsed(view) : collapsed_;
}

void NSSplitViewItem::setCollapsed(bool collapsed)
{
    // The flag is kept even without a pane, so the wish is not lost before the item has one.
    collapsed_ = collapsed;
    if (NSView* view = pane()) owner_->splitView().setSubviewCollapsed(*view, collapsed);
}

std::shared_ptr<CAAnimation> NSSplitViewItem::animationForKey(const std::string& key) const
{
    auto found = animations_.find(key);
    return found == animations_.end() ? nullptr : found->second;
}

void NSSplitViewItemAnimator::setCollapsed(bool collapsed) { item_.animateCollapsed({}, collapsed); }

void NSSplitViewItem::animateCollapsed(Badge<NSSplitViewItemAnimator>, bool collapsed)
{
    collapsed_ = collapsed;
    NSView* view = pane();
    if (!view) return;
    // The item's own animation times the change; it still belongs to the current group.
    NSAnimationContext& context = NSAnimationContext::currentContext();
    // The current context is borrowed: its duration and timing are noted here, replaced for this
    // one change if the item has its own animation, and put back at the end so that later changes
    // in the group keep theirs.
    double duration = context.duration();
    auto timing = context.timingFunction();
    if (auto animation = animationForKey("collapsed"); animation && animation->duration() > 0) {
        context.setDuration(animation->duration());
        if (animation->timingFunction()) context.setTimingFunction(animation->timingFunction());
    }
    owner_->splitView().animator().setSubviewCollapsed(*view, collapsed);
    context.setDuration(duration);
    context.setTimingFunction(std::move(timing));
}

void NSSplitViewItem::setPreferredThicknessFraction(CGFloat fraction)
{
    thicknessFraction_ = fraction;
    if (owner_) owner_->itemChanged({});
}

NSSplitViewController::NSSplitViewController() : splitView_(new NSSplitView), watchedSplitView_(splitView_) {}

NSSplitViewController::~NSSplitViewController()
{
    // Items are shared and may outlive the controller, so their pointer back to it is cleared.
    for (const Item& item : items_) item->setOwner({}, nullptr);
    NSSplitView* split = watchedSplitView_.get();
    // A split view that no view holds is the controller's; its own view goes with the platform's cleanup.
    if (split && !split->superview() && !split->window() && split != (isViewLoaded() ? view() : nullptr)) delete split;
}

void NSSplitViewController::setSplitView(NSSplitView* splitView)
{
    // Once the view is loaded the split view is that view, so it can no longer be exchanged.
    if (!splitView || splitView == splitView_ || isViewLoaded()) return;
    NSSplitView* old = watchedSplitView_.get();
    splitView_ = splitView;
    watchedSplitView_ = splitView;
    // The panes are added in the items' order, so no sorting is needed here.
    for (const Item& item : items_) {
        if (!item->viewController()) continue;
        NSView* view = item->viewController()->view();
        view->setAutoresizingMask(LayoutView::AutoresizingMask::none);
        splitView->addArrangedSubview(view);
        if (item->collapsesOnJoining({})) splitView->setSubviewCollapsed(*view, true);
    }
    // The old split view goes after its panes have moved out, since a Qt parent deletes its
    // children.
    if (old && !old->superview() && !old->window()) delete old;
    noteItemsChanged();
}

void NSSplitViewController::setSplitViewItems(const std::vector<Item>& items)
{
    while (!items_.empty()) removeSplitViewItem(items_.back().get());
    for (const Item& item : items) addSplitViewItem(item);
}

void NSSplitViewController::addSplitViewItem(Item item) { insertSplitViewItem(std::move(item), long(items_.size())); }

void NSSplitViewController::insertSplitViewItem(Item item, long index)
{
    // An item belongs to one controller at a time; one that already has an owner is refused.
    if (!item || item->owner({})) return;
    // An index beyond the list means its end: 9 with two items becomes 2, and a negative one
    // becomes 0.
    index = std::clamp(index, 0L, long(items_.size()));
    item->setOwner({}, this);
    items_.insert(items_.begin() + index, item);
    if (const auto& child = item->viewController()) {
        addChildViewController(child);
        NSView* view = child->view();
        // Panes are placed by the split view, by their frames alone.
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->setAutoresizingMask(LayoutView::AutoresizingMask::none);
        // This appends the pane at the end, whatever the index; the sorting below brings it to its
        // place.
        splitView_->addArrangedSubview(view);
        // The panes keep the items' order: the new one goes after the panes of the items before it.
        std::vector<NSView*> order;
        for (const Item& other : items_)
            if (other->viewController() && other->viewController()->view()->superview() == splitView_)
                order.push_back(other->viewController()->view());
        if (order != splitView_->subviews()) {
            splitView_->sortSubviewsUsingFunction(
                [](NSView* a, NSView* b, void* context) -> NSComparisonResult {
                    const auto& views = *static_cast<std::vector<NSView*>*>(context);
                    // A view that belongs to no item is not found and compares as the end, so it
                    // sorts after the items' panes.
                    auto ia = std::find(views.begin(), views.end(), a), ib = std::find(views.begin(), views.end(), b);
                    return ia < ib ? NSOrderedAscending
                           : ia > ib ? NSOrderedDescending
                                     : NSOrderedSame;
                },
                &order);
            // Sorting changes the order but not the frames, so the panes are placed again.
            splitView_->adjustSubviews();
        }
        // Comes after the pane has joined, as the split view ignores a collapse of a view that is
        // not its pane.
        if (item->collapsesOnJoining({})) splitView_->setSubviewCollapsed(*view, true);
    }
    noteItemsChanged();
}

void NSSplitViewController::removeSplitViewItem(const NSSplitViewItem* item)
{
    auto found = std::find_if(items_.begin(), items_.end(), [item](const Item& i) { return i.get() == item; });
    if (found == items_.end()) return;
    // Holds the item through the rest of the removal, as the list may have had the last reference.
    Item kept = *found;
    items_.erase(found);
    // Must come before the pane leaves, because the split view forgets its collapse state then.
    kept->keepCollapsedState({});
    if (const auto& child = kept->viewController()) {
        // The child keeps its view.
        if (child->isViewLoaded() && child->view()->superview() == splitView_) child->view()->removeFromSuperview().release();
        child->removeFromParentViewController();
    }
    // The owner is cleared last; without it the item could not find its pane in the steps above.
    kept->setOwner({}, nullptr);
    noteItemsChanged();
}

// A null controller finds nothing, even if an item without a controller is in the list.
NSSplitViewItem* NSSplitViewController::splitViewItemForViewController(const NSViewController* controller) const
{
    for (const Item& item : items_)
        if (controller && item->viewController().get() == controller) return item.get();
    return nullptr;
}

void NSSplitViewController::loadView() { setView(splitView_); }

void NSSplitViewController::viewDidLayout()
{
    NSViewController::viewDidLayout();
    // Catches the case where the items changed before the split view had a size.
    if (needsFractions_) applyFractions();
}

void NSSplitViewController::noteItemsChanged()
{
    needsFractions_ = std::any_of(items_.begin(), items_.end(),
                                  [](const Item& item) { return item->preferredThicknessFraction() > 0; });
    if (needsFractions_ && isViewLoaded()) {
        view()->setNeedsLayout(true);
        // Tried at once; without an extent or a second pane the flag stays up and `viewDidLayout`
        // tries again.
        applyFractions();
    }
}

// Gives panes with a fraction that part of the whole extent and shares the rest equally. With an
// extent of 400, three panes and 9-point dividers, 382 are available; a first pane of 0.25 gets
// 100 and the others 141 each, so the dividers go to 100 and 250.
void NSSplitViewController::applyFractions()
{
    NSSplitView& split = *splitView_;
    std::vector<NSView*> panes = split.subviews();
    CGFloat extent = split.isVertical() ? split.bounds().size.width : split.bounds().size.height;
    if (panes.size() < 2 || extent <= 0) return;
    // Cleared as soon as there is a size, so that later layout passes do not undo what the user
    // drags.
    needsFractions_ = false;
    // Sizes the user left under the autosave name stand.
    if (split.hasRestoredSizes({})) return;
    CGFloat available = std::max<CGFloat>(extent - split.dividerThickness() * CGFloat(panes.size() - 1), 0);
    // -1 marks a pane that has neither a fraction nor a collapsed length, and so shares the rest.
    std::vector<CGFloat> lengths(panes.size(), -1);
    CGFloat given = 0;
    std::size_t open = 0;
    for (const Item& item : items_) {
        if (!item->viewController()) continue;
        auto at = std::find(panes.begin(), panes.end(), item->viewController()->view());
        if (at == panes.end()) continue;
        std::size_t i = std::size_t(at - panes.begin());
        if (split.isSubviewCollapsed(panes[i])) lengths[i] = 0;
        else if (CGFloat fraction = item->preferredThicknessFraction(); fraction > 0)
            lengths[i] = std::min<CGFloat>(fraction, 1) * extent;
        given += std::max<CGFloat>(lengths[i], 0);
    }
    for (CGFloat length : lengths) open += length < 0 ? 1 : 0;
    CGFloat rest = open ? std::max<CGFloat>(available - given, 0) / CGFloat(open) : 0;
    CGFloat position = 0;
    for (std::size_t i = 0; i + 1 < panes.size(); ++i) {
        position += lengths[i] < 0 ? rest : lengths[i];
        split.setPosition(position, long(i));
        // Read back from the split view, because `setPosition` may have held the divider to a
        // pane's minimum.
        position = split.positionOfDividerAtIndex(long(i)) + split.dividerThickness();
    }
}
