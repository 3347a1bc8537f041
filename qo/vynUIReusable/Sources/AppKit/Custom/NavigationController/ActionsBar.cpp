/*
 * Arranges two stacks of views in one container and keeps the gap between them in step with the
 * item lists. The view and constraint accessors make their object on first use, so items and
 * spacing can be set before setup has run. setupUI then builds the view tree, setupLayout
 * activates the constraints that need it, and setupDefaults applies the stored spacing and insets.
 * Changes of items go through setItems or addItem, which update the stack, the list and the gap
 * together.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/ActionsBar.h"

#include "vynUIReusable/AppKit/Custom/NavigationController/OwnedView.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"

namespace qo {

ActionsBar::ActionsBar(const CGRect& frame) : View(frame) {}

// Runs before the members are destroyed, while the stacks still exist to give their views back. It
// asks for existing stacks only, so a bar that never made them does not make them now.
ActionsBar::~ActionsBar()
{
    // Bar button items keep their views.
    if (StackView* stack = leftItemsStackView_.existing()) giveBackArrangedSubviews(*stack);
    if (StackView* stack = rightItemsStackView_.existing()) giveBackArrangedSubviews(*stack);
}

View& ActionsBar::containerView()
{
    return containerView_.get([] { return make<View>(); });
}

StackView& ActionsBar::leftItemsStackView()
{
    return leftItemsStackView_.get([] { return make<StackView>(); });
}

StackView& ActionsBar::rightItemsStackView()
{
    return rightItemsStackView_.get([] { return make<StackView>(); });
}

ConstraintsSet::AllEdges& ActionsBar::edgesConstraint()
{
    if (!edgesConstraint_) edgesConstraint_ = std::make_unique<ConstraintsSet::AllEdges>(containerView(), *this);
    return *edgesConstraint_;
}

// The constraint is made here but not activated. Auto Layout needs a common ancestor for the two
// stacks, which they get when setupUI adds them to the container, so activation waits for
// setupLayout.
const std::shared_ptr<NSLayoutConstraint>& ActionsBar::stackViewsSpacing()
{
    if (!stackViewsSpacing_)
        stackViewsSpacing_ = rightItemsStackView().leadingAnchor().constraintGreaterThanOrEqualToAnchor(
            leftItemsStackView().trailingAnchor(), 0);
    return stackViewsSpacing_;
}

void ActionsBar::setupUI()
{
    View::setupUI();
    // These three calls are made only to create the views, so that the holders have something to
    // add below.
    containerView();
    leftItemsStackView();
    rightItemsStackView();
    View& container = containerView_.addTo(*this);
    leftItemsStackView_.addTo(container);
    rightItemsStackView_.addTo(container);
    leftItemsStackView().setDistribution(NSStackViewDistribution::fillProportionally);
    rightItemsStackView().setDistribution(NSStackViewDistribution::fillProportionally);
}

void ActionsBar::setupLayout()
{
    View::setupLayout();
    edgesConstraint().activate();
    activate(stackViewsSpacing());
    LayoutConstraintPin pin;
    activate(pin.leadingTo(leftItemsStackView(), containerView()));
    activate(pin.trailingTo(rightItemsStackView(), containerView()));
    // The stacks are tied to the container by their vertical centres, so groups of different
    // heights share one middle line.
    activate(LayoutConstraint::center({&leftItemsStackView(), &rightItemsStackView()},
                                      LayoutConstraint::Center::vertically, containerView()));
}

void ActionsBar::setupDefaults()
{
    View::setupDefaults();
    // Uses the stored values, so a spacing or inset set before setup is kept.
    leftItemsStackView().setSpacing(itemsSpacing_);
    rightItemsStackView().setSpacing(itemsSpacing_);
    updateSpacing();
    edgesConstraint().update(edgeInsets_);
}

void ActionsBar::setLeftItems(std::vector<NSView*> items) { setItems(leftItems_, leftItemsStackView(), std::move(items)); }
void ActionsBar::setRightItems(std::vector<NSView*> items) { setItems(rightItems_, rightItemsStackView(), std::move(items)); }
void ActionsBar::addLeftItem(NSView* item) { addItem(leftItems_, leftItemsStackView(), item); }
void ActionsBar::addRightItem(NSView* item) { addItem(rightItems_, rightItemsStackView(), item); }

void ActionsBar::setItems(std::vector<NSView*>& group, StackView& stack, std::vector<NSView*> items)
{
    // Dropping nulls is what lets setLeftItem(nullptr) empty the group. The stack is filled before
    // the list is moved from, since both need it.
    std::erase(items, nullptr);
    replaceArrangedSubviews(stack, items);
    group = std::move(items);
    updateSpacing();
}

void ActionsBar::addItem(std::vector<NSView*>& group, StackView& stack, NSView* item)
{
    // A null item leaves the group as it is, unlike setLeftItem(nullptr), which clears it.
    if (!item) return;
    group.push_back(item);
    stack.addArrangedSubview(OwnedView::handOver(item));
    updateSpacing();
}

void ActionsBar::setItemsSpacing(CGFloat spacing)
{
    itemsSpacing_ = spacing;
    leftItemsStackView().setSpacing(spacing);
    rightItemsStackView().setSpacing(spacing);
    // The gap between the groups takes the same value, so it has to follow the change.
    updateSpacing();
}

void ActionsBar::setEdgeInsets(const NSEdgeInsets& insets)
{
    edgeInsets_ = insets;
    edgesConstraint().update(insets);
}

void ActionsBar::updateSpacing()
{
    // With a spacing of 8, two left items and one right item are kept at least 8 apart; with the
    // right group empty the minimum is 0, so an empty stack reserves no room.
    stackViewsSpacing()->setConstant(!leftItems_.empty() && !rightItems_.empty() ? itemsSpacing_ : 0);
}

}  // namespace qo
