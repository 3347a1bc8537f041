/*
 * Converts a stripe orientation to and from its string form and derives the turn its tabs take.
 */
#include "vynUIReusable/AppKit/Custom/ToolStripe/EToolStripeOrientation.h"

namespace qo {

std::optional<EToolStripeOrientation> EToolStripeOrientation::fromRawValue(std::string_view rawValue)
{
    // Searching through rawValue keeps the spellings in one place. The match is exact and
    // case-sensitive: "rotatedClockwiseTopAlligned" is found, while the same word with a single l
    // in its last part gives nullopt.
    for (EToolStripeOrientation orientation : allCases())
        if (orientation.rawValue() == rawValue) return orientation;
    return std::nullopt;
}

std::string_view EToolStripeOrientation::rawValue() const
{
    switch (value_) {
    case horizontalLeading: return "horizontalLeading";
    case horizontalTrailing: return "horizontalTrailing";
    case rotatedClockwiseTopAlligned: return "rotatedClockwiseTopAlligned";
    case rotatedClockwiseBottomAlligned: return "rotatedClockwiseBottomAlligned";
    case rotatedCounterClockwiseTopAlligned: return "rotatedCounterClockwiseTopAlligned";
    case rotatedCounterClockwiseBottomAlligned: return "rotatedCounterClockwiseBottomAlligned";
    }
    // Reached only if the stored value is none of the cases above.
    return "horizontalLeading";
}

ERotatableViewRotation EToolStripeOrientation::tabRotation() const
{
    // Alignment has no effect here: the top and bottom variants of a direction share one rotation,
    // and both horizontal cases stay upright.
    switch (value_) {
    case horizontalLeading:
    case horizontalTrailing: return ERotatableViewRotation::none;
    case rotatedClockwiseTopAlligned:
    case rotatedClockwiseBottomAlligned: return ERotatableViewRotation::clockwise;
    case rotatedCounterClockwiseTopAlligned:
    case rotatedCounterClockwiseBottomAlligned: return ERotatableViewRotation::counterClockwise;
    }
    return ERotatableViewRotation::none;
}

}  // namespace qo
