/*
 * Switches constraints on and off, singly or as a list, and sets priorities on the way. Wherever a
 * priority is given it is set before activation, because AppKit restricts moving an installed
 * constraint between required and optional.
 */
#include "vynUI/Extensions/LayoutConstraintActivation.h"

#include "vynUI/Extensions/LayoutPriority.h"

namespace qo {

void activate(const NSLayoutConstraint::List& constraints, std::optional<NSLayoutConstraint::Priority> priority) {
    // Without a priority the constraints keep the ones they already have.
    if (priority)
        for (const auto& constraint : constraints) constraint->setPriority(*priority);
    NSLayoutConstraint::activateConstraints(constraints);
}

void deactivate(const NSLayoutConstraint::List& constraints) { NSLayoutConstraint::deactivateConstraints(constraints); }

void activateLoweringLastPriority(const NSLayoutConstraint::List& constraints) {
    // Only the last constraint is lowered, so the order of the list matters; the test is needed
    // because back() on an empty list is undefined.
    if (!constraints.empty()) constraints.back()->setPriority(LayoutPriority::almostRequired);
    NSLayoutConstraint::activateConstraints(constraints);
}

void activate(const std::shared_ptr<NSLayoutConstraint>& constraint,
              std::optional<NSLayoutConstraint::Priority> priority) {
    if (priority) constraint->setPriority(*priority);
    constraint->setActive(true);
}

void activateWithPriority(const std::shared_ptr<NSLayoutConstraint>& constraint,
                          NSLayoutConstraint::Priority priority) {
    activate(constraint, priority);
}

}  // namespace qo
