#pragma once
// The six placements of a tool stripe's tabs: two horizontal ones, and four vertical ones whose tabs are turned.

#include "vynUIReusable/AppKit/Custom/ToolStripe/RotatableView.h"

#include <array>
#include <optional>
#include <string_view>

namespace qo {

class EToolStripeOrientation {
public:
    enum Value {
        horizontalLeading,                      // first tab at the left end, left to right
        horizontalTrailing,                     // first tab at the right end, right to left
        rotatedClockwiseTopAlligned,            // first tab at the top, top to bottom
        rotatedClockwiseBottomAlligned,         // first tab at the bottom, bottom to top
        rotatedCounterClockwiseTopAlligned,     // first tab at the top, top to bottom
        rotatedCounterClockwiseBottomAlligned,  // first tab at the bottom, bottom to top
    };

    constexpr EToolStripeOrientation(Value value) : value_(value) {}

    // Exact, case-sensitive.
    static std::optional<EToolStripeOrientation> fromRawValue(std::string_view rawValue);
    static constexpr std::array<EToolStripeOrientation, 6> allCases()
    {
        return {horizontalLeading,
                horizontalTrailing,
                rotatedClockwiseTopAlligned,
                rotatedClockwiseBottomAlligned,
                rotatedCounterClockwiseTopAlligned,
                rotatedCounterClockwiseBottomAlligned};
    }

    constexpr operator Value() const { return value_; }
    std::string_view rawValue() const;
    bool isHorizontal() const { return value_ == horizontalLeading || value_ == horizontalTrailing; }
    // The turn of the tabs.
    ERotatableViewRotation tabRotation() const;

private:
    Value value_;
};

}  // namespace qo
