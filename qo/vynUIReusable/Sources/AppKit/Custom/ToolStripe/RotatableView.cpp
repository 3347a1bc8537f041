/*
 * Turns a rotation into its raw text and back, and into the angle given to the content view.
 * Parsing compares with the texts `rawValue` writes, so the two directions stay in step.
 */
#include "vynUIReusable/AppKit/Custom/ToolStripe/RotatableView.h"

namespace qo {

std::optional<ERotatableViewRotation> ERotatableViewRotation::fromRawValue(std::string_view rawValue)
{
    for (ERotatableViewRotation rotation : allCases())
        if (rotation.rawValue() == rawValue) return rotation;
    return std::nullopt;
}

std::string_view ERotatableViewRotation::rawValue() const
{
    switch (value_) {
    case none: return "none";
    case clockwise: return "clockwise";
    case counterClockwise: return "counterClockwise";
    }
    // Reached only when the stored value is outside the enum.
    return "none";
}

CGFloat ERotatableViewRotation::frameRotation() const
{
    switch (value_) {
    case none: return 0;
    case clockwise: return -90;
    case counterClockwise: return 90;
    }
    return 0;
}

}  // namespace qo
