#pragma once
// What a tool-stripe item supplies, and the wrapper the stripe puts around each tab view.

#include "vynUIReusable/AppKit/Custom/ToolStripe/RotatableView.h"

#include <concepts>
#include <memory>
#include <string>

namespace qo {

// A tab item, held by shared pointer: its `id` identifies it within a stripe, and `view` answers its tab view,
// of the type `V`. The stripe reads `view` each time it builds a tab for the item and takes the view into its
// tree, which owns it from then on.
template <class T>
concept PToolStripeTabItem = requires(const T& item) {
    typename T::V;
    requires std::derived_from<typename T::V, NSView>;
    { item.id() } -> std::convertible_to<std::string>;
    { item.view() } -> std::convertible_to<typename T::V*>;
};

class CToolStripeTabItemContentView : public RotatableView<NSView> {
public:
    // Upright, (0, 0, 10, 10), not clipping its content.
    CToolStripeTabItemContentView(std::string id, NSView* contentView);

    const std::string& id() const { return id_; }

private:
    std::string id_;
};

}  // namespace qo
