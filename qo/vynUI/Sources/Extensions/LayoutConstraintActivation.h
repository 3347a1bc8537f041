#pragma once
// Activating the constraints of the layout language in one call, optionally at a priority.

#include "AppKit/Layout/NSLayoutConstraint.h"

#include <optional>

namespace qo {

// Sets the priority on every constraint first, when one is given, then activates them all.
void activate(const NSLayoutConstraint::List& constraints,
              std::optional<NSLayoutConstraint::Priority> priority = std::nullopt);
void deactivate(const NSLayoutConstraint::List& constraints);
// The last constraint, if any, gives way at 999; then all are activated.
void activateLoweringLastPriority(const NSLayoutConstraint::List& constraints);

void activate(const std::shared_ptr<NSLayoutConstraint>& constraint,
              std::optional<NSLayoutConstraint::Priority> priority = std::nullopt);
void activateWithPriority(const std::shared_ptr<NSLayoutConstraint>& constraint,
                          NSLayoutConstraint::Priority priority);

}  // namespace qo
