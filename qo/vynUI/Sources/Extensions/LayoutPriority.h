#pragma once
// Named layout priorities one step above and below the platform's standard levels, and priority arithmetic.

#include "AppKit/Layout/NSLayoutConstraint.h"

namespace qo::LayoutPriority {

using Priority = NSLayoutConstraint::Priority;

inline constexpr Priority almostRequired{999};
inline constexpr Priority aboveDefaultHigh{751};
inline constexpr Priority belowDefaultHigh{749};
inline constexpr Priority aboveMediumHigh{511};
inline constexpr Priority belowMediumHigh{509};
inline constexpr Priority aboveMedium{501};
inline constexpr Priority belowMedium{499};
inline constexpr Priority aboveMediumLow{491};
inline constexpr Priority belowMediumLow{489};
inline constexpr Priority aboveDefaultLow{251};
inline constexpr Priority belowDefaultLow{249};
inline constexpr Priority aboveFittingSizeLevel{51};
inline constexpr Priority belowFittingSizeLevel{49};

// The step between neighbouring named priorities.
inline constexpr float unit = 1.0f;

}  // namespace qo::LayoutPriority

// Unclamped: a result outside 1…1000 is refused only when it is set on a constraint.
constexpr NSLayoutConstraint::Priority operator+(NSLayoutConstraint::Priority priority, float value) {
    return NSLayoutConstraint::Priority(priority.rawValue + value);
}
constexpr NSLayoutConstraint::Priority operator-(NSLayoutConstraint::Priority priority, float value) {
    return NSLayoutConstraint::Priority(priority.rawValue - value);
}
