/*
 * Builds four edge constraints once and keeps them, so that insets can change through the
 * constants alone, before or after activation, without making new constraints.
 */
#include "vynUI/Extensions/ConstraintsSet.h"

namespace qo::ConstraintsSet {

AllEdges::AllEdges(LayoutItem& view, LayoutItem& container)
    : top(view.topAnchor().constraintEqualToAnchor(container.topAnchor())),
      bottom(container.bottomAnchor().constraintEqualToAnchor(view.bottomAnchor())),
      leading(view.leadingAnchor().constraintEqualToAnchor(container.leadingAnchor())),
      trailing(container.trailingAnchor().constraintEqualToAnchor(view.trailingAnchor())) {}

void AllEdges::update(const NSEdgeInsets& insets) {
    top->setConstant(insets.top);
    bottom->setConstant(insets.bottom);
    leading->setConstant(insets.left);
    trailing->setConstant(insets.right);
}

void AllEdges::activate() { NSLayoutConstraint::activateConstraints({top, bottom, leading, trailing}); }

void AllEdges::deactivate() { NSLayoutConstraint::deactivateConstraints({top, bottom, leading, trailing}); }

}  // namespace qo::ConstraintsSet
