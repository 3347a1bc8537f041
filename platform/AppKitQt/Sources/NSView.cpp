// NSView: the view tree, the window and appearance it inherits, the key view loop, and what is shown of it.
// The other members sit in NSView+Topic.cpp by topic (geometry, drawing, events, dragging).

#include "AppKitQt/NSView_p.h"

#include "AppKit/Layout/LayoutTeardown.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextInputContext.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"

#include <QGraphicsOpacityEffect>

#include <algorithm>
#include <unordered_set>

NSView::NSView(const CGRect& frame) : frame_(frame.standardized()), boundsSize_(frame_.size)
{
    placeWidget();
    // Every view hears the drags over it, to pass them to the destination beneath (see NSView+Dragging.cpp).
    setAcceptDrops(true);
}

NSView::~NSView()
{
    // The client it speaks to is gone already.
    inputContext_.reset();
    if (controller_) controller_->forgetView({});
    for (const auto& recognizer : recognizers_) recognizer->setView({}, nullptr);
    // Children go first, while this view's tree is still whole; their layout goes with this view's.
    beginLayoutTeardown(*this);
    for (NSView* subview : subviews()) delete subview;
}

std::vector<NSView*> NSView::subviews() const
{
    std::vector<NSView*> views;
    for (LayoutView* view : LayoutView::subviews()) views.push_back(static_cast<NSView*>(view));
    return views;
}

void NSView::addSubview(NSView* view)
{
    if (!view || view == this) return;
    insertSubview(view, LayoutView::subviews().size());
}

void NSView::addSubview(NSView* view, NSWindowOrderingMode place, NSView* relativeTo)
{
    if (!view || view == this) return;
    // The index among the other subviews, as the view leaves its place first.
    std::vector<NSView*> others = subviews();
    std::erase(others, view);
    auto sibling = std::find(others.begin(), others.end(), relativeTo);
    std::size_t index;
    if (sibling == others.end()) index = place == NSWindowOrderingMode::below ? 0 : others.size();
    else index = std::size_t(sibling - others.begin()) + (place == NSWindowOrderingMode::below ? 0 : 1);
    insertSubview(view, index);
}

void NSView::insertSubview(NSView* view, std::size_t index)
{
    attachSubview(view, index);
    view->QWidget::setParent(this);
    std::vector<NSView*> siblings = subviews();
    if (index + 1 < siblings.size()) view->QWidget::stackUnder(siblings[index + 1]);
    else view->QWidget::raise();
    view->placeWidget();
    view->updateWidgetVisibility();
    view->updateTurnedHosts();
    view->updateNextResponder();
    view->noteWindowChange();
    view->refreshEffectiveAppearance();
    view->viewDidMoveToSuperview();
    didAddSubview(view);
}

std::unique_ptr<NSView> NSView::removeFromSuperview()
{
    if (!superview()) return nullptr;
    superview()->willRemoveSubview(this);
    if (!superview()) return nullptr;
    updateTurnedHosts();
    detachFromSuperview();
    QWidget::setParent(nullptr);
    updateNextResponder();
    noteWindowChange();
    refreshEffectiveAppearance();
    viewDidMoveToSuperview();
    return std::unique_ptr<NSView>(this);
}

NSScrollView* NSView::enclosingScrollView() const
{
    for (NSView* view = superview(); view; view = view->superview())
        if (auto* scrollView = dynamic_cast<NSScrollView*>(view)) return scrollView;
    return nullptr;
}

NSWindow* NSView::window() const
{
    const NSView* view = this;
    while (view->superview()) view = view->superview();
    return view->window_;
}

void NSView::noteWindowChange()
{
    cursorRectsValid_ = false;
    updateTrackingAreas();
    viewDidMoveToWindow();
    for (NSView* subview : subviews()) subview->noteWindowChange();
}

void NSView::setAppearance(std::shared_ptr<NSAppearance> appearance)
{
    appearance_ = std::move(appearance);
    refreshEffectiveAppearance();
}

std::shared_ptr<NSAppearance> NSView::effectiveAppearance() const
{
    for (const NSView* view = this; view; view = view->superview()) {
        if (view->appearance_) return view->appearance_;
        if (view->window_) return view->window_->effectiveAppearance();
    }
    return NSApplication::shared().effectiveAppearance();
}

void NSView::refreshEffectiveAppearance()
{
    auto current = effectiveAppearance();
    if (current != notifiedAppearance_) {
        bool first = !notifiedAppearance_;
        notifiedAppearance_ = current;
        // A view learns its first appearance silently, as it is made under it.
        if (!first) {
            update();
            viewDidChangeEffectiveAppearance();
        }
    }
    for (NSView* subview : subviews()) subview->refreshEffectiveAppearance();
}

void NSView::setNextKeyView(NSView* view)
{
    if (nextKeyView_ == view) return;
    if (nextKeyView_ && nextKeyView_->previousKeyView_ == this) nextKeyView_->previousKeyView_ = nullptr;
    nextKeyView_ = view;
    if (view) view->previousKeyView_ = this;
}

bool NSView::canBecomeKeyView() const
{
    NSWindow* window = this->window();
    if (!window || !acceptsFirstResponder() || !isEnabled()) return false;
    return isVisibleTo(window->qtWidget());
}

namespace {

// Along the loop from `start`, each view once: a loop set by hand may close without coming back to `start`.
NSView* validKeyView(const NSView* start, NSView* (NSView::*step)() const)
{
    std::unordered_set<const NSView*> seen{start};
    for (NSView* view = (start->*step)(); view && seen.insert(view).second; view = (view->*step)())
        if (view->canBecomeKeyView()) return view;
    return nullptr;
}

}  // namespace

NSView* NSView::nextValidKeyView() const { return validKeyView(this, &NSView::nextKeyView); }

NSView* NSView::previousValidKeyView() const { return validKeyView(this, &NSView::previousKeyView); }

void NSView::setHidden(bool hidden)
{
    bool changed = hidden != hidden_;
    hidden_ = hidden;
    updateWidgetVisibility();
    if (changed) updateTurnedHosts();
    if (changed && superview()) superview()->subviewHiddenDidChange(*this);
}

void NSView::setAlphaValue(CGFloat alpha)
{
    alpha_ = std::clamp<CGFloat>(alpha, 0, 1);
    if (alpha_ >= 1) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha_);
}

void NSView::setToolTip(std::optional<std::string> toolTip)
{
    toolTip_ = std::move(toolTip);
    QWidget::setToolTip(toolTip_ ? toQString(*toolTip_) : QString());
}

void NSView::layout()
{
    LayoutView::layout();
    if (controller_) controller_->viewDidLayout();
}

void NSView::updateNextResponder()
{
    NSResponder* above = superview() ? static_cast<NSResponder*>(superview()) : static_cast<NSResponder*>(window_);
    if (controller_) {
        controller_->setNextResponder(above);
        setNextResponder(controller_);
    } else {
        setNextResponder(above);
    }
}

void NSView::sortSubviewsUsingFunction(SubviewComparator compare, void* context)
{
    if (!compare) return;
    // A stable insertion sort: it stays in range whatever the comparator answers.
    std::vector<NSView*> order = subviews();
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && compare(order[j], order[j - 1], context) == NSOrderedAscending; --j)
            std::swap(order[j], order[j - 1]);
    reorderSubviews(std::vector<LayoutView*>(order.begin(), order.end()));
    for (NSView* view : order) view->QWidget::raise();
}

void NSView::setAccessibilityIdentifier(std::string identifier)
{
    accessibilityIdentifier_ = std::move(identifier);
    // Qt's name for a widget, which accessibility and test tools find it by.
    setObjectName(toQString(accessibilityIdentifier_));
}
