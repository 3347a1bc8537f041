#pragma once
// Where a tab dragged over a stripe lands, and where the drop indicator marks it. A frame's start edge is the
// one nearest the end of the stripe where the first tab sits, its end edge the opposite one.

#include "vynUIReusable/AppKit/Custom/ToolStripe/EToolStripeOrientation.h"

#include "CoreGraphics/CGGeometry.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace qo {

CGFloat startEdge(EToolStripeOrientation orientation, const CGRect& frame);
CGFloat endEdge(EToolStripeOrientation orientation, const CGRect& frame);

// The gap before which the dragged frame lands, given the tabs' frames in stripe order: the tab whose start
// edge is nearest the dragged frame's (the lower index on a tie), or one past the last tab when the dragged
// frame starts nearer the last tab's end edge. None without a dragged frame, 0 without tabs.
std::optional<std::size_t> toolStripeDropIndex(EToolStripeOrientation orientation, const std::vector<CGRect>& tabFrames,
                                               const std::optional<CGRect>& draggedFrame);

// The indicator's origin for a drop index, `thickness` thick along the stripe: at the start edge of the tab at
// the index, inside the end edge of the last tab for an index past it, and at the start of the document view's
// own frame without tabs. The other coordinate is 0.
CGPoint toolStripeDropIndicatorOrigin(EToolStripeOrientation orientation, const std::vector<CGRect>& tabFrames,
                                      const CGRect& documentFrame, std::size_t index, CGFloat thickness);

}  // namespace qo
