/*
 * Keeps a list of items and shows the view of the last one, which the bar only borrows: a view
 * enters through `OwnedView::handOver` and leaves through `OwnedView::removeAndGiveBack`, so its
 * item can show it again later. Each change updates `items_` first and then takes `oldView` as the
 * view to leave. From there it either rebuilds the bar at once with `showTopItem` or runs
 * `transition`, whose end takes the old view out.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/NavigationBar.h"

#include "vynUIReusable/AppKit/Custom/NavigationController/SlideTransition.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynGraphicsExtensions/TimingFunctions.h"


namespace qo {

using namespace navigation_detail;

NavigationBar::NavigationBar(const CGRect& frame) : View(frame) {}

NavigationBar::~NavigationBar()
{
    // The items keep their views.
    for (NSView* subview : subviews()) OwnedView::removeAndGiveBack(*subview);
}

void NavigationBar::setupLayout()
{
    View::setupLayout();
    // Only the height is fixed here; the width comes from whoever places the bar, as
    // `NavigationController::loadView` does.
    activate(heightAnchor().constraintEqualToConstant(36));
}

void NavigationBar::pushItem(std::shared_ptr<NavigationItem> item, bool animated)
{
    if (!item) return;
    items_.push_back(item);
    NSView* old = oldView();
    NavigationItemView* view = item->view();
    // An item whose view has been destroyed has nothing to slide in, so it takes the plain path,
    // which just empties the bar.
    if (!animated || !view) {
        showTopItem();
        return;
    }
    view->setFrame(movedRight(bounds()));
    view->setAlphaValue(0.85);
    // The item's slot must let go of the view before the bar adopts it, or the view would have two
    // owners.
    addSubview(OwnedView::handOver(view));
    transition(old, pushDuration, true, [this, view, old] {
        view->animator().setFrame(bounds());
        view->animator().setAlphaValue(1);
        if (old) old->animator().setAlphaValue(0);
    });
}

std::shared_ptr<NavigationItem> NavigationBar::popItem(bool animated)
{
    if (items_.empty()) return nullptr;
    std::shared_ptr<NavigationItem> removed = items_.back();
    items_.pop_back();
    NSView* old = oldView();
    if (!animated) {
        showTopItem();
        return removed;
    }
    // The next item's view lies beneath the old one, so sliding the old one away reveals it. It is
    // null when no item is left.
    NavigationItemView* shown = uncoverTopItem(old);
    transition(old, popDuration, false, [this, shown, old] {
        if (shown) shown->setAlphaValue(1);
        if (!old) return;
        old->animator().setFrame(movedRight(bounds()));
        old->animator().setAlphaValue(0);
    });
    return removed;
}

void NavigationBar::setItems(std::optional<Items> items, bool animated)
{
    items_ = items.value_or(Items{});
    // With null entries dropped, a null top item means that the list is empty.
    std::erase(items_, nullptr);
    NSView* old = oldView();
    if (!animated) {
        showTopItem();
        return;
    }
    NavigationItemView* shown = uncoverTopItem(old);
    transition(old, popDuration, false, [shown, old] {
        if (shown) shown->setAlphaValue(1);
        if (old) old->animator().setAlphaValue(0);
    });
}

void NavigationBar::showTopItem()
{
    // If the top item's view is already in the bar, this puts it back in its item's slot, and
    // `handOver` below takes it out again.
    for (NSView* subview : subviews()) OwnedView::removeAndGiveBack(*subview);
    std::shared_ptr<NavigationItem> top = topItem();
    NavigationItemView* view = top ? top->view() : nullptr;
    if (!view) return;
    view->setFrame(bounds());
    addSubview(OwnedView::handOver(view));
}

NSView* NavigationBar::oldView() const
{
    // The topmost: during a transition the view that was shown last, not the one leaving.
    std::vector<NSView*> views = subviews();
    return views.empty() ? nullptr : views.back();
}

NavigationItemView* NavigationBar::uncoverTopItem(NSView* old)
{
    std::shared_ptr<NavigationItem> top = topItem();
    NavigationItemView* view = top ? top->view() : nullptr;
    // A new list may end in the same item as before; its view is then already in the bar and must
    // not be placed below itself.
    if (!view || view == old) return nullptr;
    view->setFrame(bounds());
    view->setAlphaValue(0);
    addSubview(OwnedView::handOver(view), NSWindowOrderingMode::below, old);
    return view;
}

void NavigationBar::transition(NSView* old, double duration, bool easesOut, const std::function<void()>& changes)
{
    // The end runs later, when the view or the bar may be gone, so both are held weakly.
    NSWeakReference<NSView> leaving(old);
    NSWeakReference<NavigationBar> bar(this);
    runTransition(duration, easesOut ? TimingFunction::easeOut() : TimingFunction::easeIn(), changes,
        [leaving, bar] {
            NSView* view = leaving.get();
            if (!view) return;
            // Full alpha is restored before the checks below, so a view that stays in the bar does
            // not remain faded either.
            view->setAlphaValue(1);
            // Unless it has become the top item's view again.
            NavigationBar* owner = bar.get();
            if (!owner || view->superview() != owner) return;
            std::shared_ptr<NavigationItem> top = owner->topItem();
            if (top && top->view() == view) return;
            OwnedView::removeAndGiveBack(*view);
        });
}

}  // namespace qo
