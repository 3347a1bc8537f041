#pragma once
// Groups of constraints that are made, adjusted and switched together.

#include "AppKit/Layout/LayoutItem.h"
#include "CoreGraphics/NSGeometry.h"

#include <memory>

namespace qo::ConstraintsSet {

// Pins a view to the four edges of a container. Trailing and bottom put the container first, so positive
// insets move every edge of the view inwards. Made inactive.
class AllEdges {
public:
    AllEdges(LayoutItem& view, LayoutItem& container);
    virtual ~AllEdges() = default;

    virtual void update(const NSEdgeInsets& insets);
    virtual void activate();
    virtual void deactivate();

    const std::shared_ptr<NSLayoutConstraint> top;
    const std::shared_ptr<NSLayoutConstraint> bottom;
    const std::shared_ptr<NSLayoutConstraint> leading;
    const std::shared_ptr<NSLayoutConstraint> trailing;
};

}  // namespace qo::ConstraintsSet
