/*
 * Works out the drop of a dragged tab along one axis: x for horizontal stripes, y for turned ones.
 * Both public steps reduce a frame to its start or end edge, so one distance comparison and one
 * position formula serve all six orientations. The index from the first step is what the second
 * expects, including the index one past the last tab.
 */
#include "vynUIReusable/AppKit/Custom/ToolStripe/ToolStripeDropGeometry.h"

#include <cmath>

namespace qo {

namespace {

bool isTopAligned(EToolStripeOrientation orientation)
{
    return orientation == EToolStripeOrientation::rotatedClockwiseTopAlligned ||
           orientation == EToolStripeOrientation::rotatedCounterClockwiseTopAlligned;
}

}  // namespace

// A top-aligned stripe starts at maxY, as y grows upward in these frames.
CGFloat startEdge(EToolStripeOrientation orientation, const CGRect& frame)
{
    if (orientation == EToolStripeOrientation::horizontalLeading) return frame.minX();
    if (orientation == EToolStripeOrientation::horizontalTrailing) return frame.maxX();
    return isTopAligned(orientation) ? frame.maxY() : frame.minY();
}

CGFloat endEdge(EToolStripeOrientation orientation, const CGRect& frame)
{
    if (orientation == EToolStripeOrientation::horizontalLeading) return frame.maxX();
    if (orientation == EToolStripeOrientation::horizontalTrailing) return frame.minX();
    return isTopAligned(orientation) ? frame.minY() : frame.maxY();
}

std::optional<std::size_t> toolStripeDropIndex(EToolStripeOrientation orientation, const std::vector<CGRect>& tabFrames,
                                               const std::optional<CGRect>& draggedFrame)
{
    if (!draggedFrame) return std::nullopt;
    if (tabFrames.empty()) return 0;
    CGFloat dragged = startEdge(orientation, *draggedFrame);
    std::size_t nearest = 0;
    CGFloat nearestDistance = std::fabs(dragged - startEdge(orientation, tabFrames[0]));
    for (std::size_t i = 1; i < tabFrames.size(); ++i) {
        CGFloat distance = std::fabs(dragged - startEdge(orientation, tabFrames[i]));
        if (distance < nearestDistance) nearest = i, nearestDistance = distance;
    }
    std::size_t last = tabFrames.size() - 1;
    // Only the last tab's end edge is tested, because every other gap is the start of a following
    // tab. With leading tabs at 0 to 50 and 50 to 100, a dragged frame starting at 80 is 30 from
    // the last start and 20 from the end, giving 2; at 75 the distances tie and the index stays 1.
    if (nearest == last && nearestDistance > std::fabs(dragged - endEdge(orientation, tabFrames[last])))
        return tabFrames.size();
    return nearest;
}

CGPoint toolStripeDropIndicatorOrigin(EToolStripeOrientation orientation, const std::vector<CGRect>& tabFrames,
                                      const CGRect& documentFrame, std::size_t index, CGFloat thickness)
{
    // Before a tab the indicator stands inside its start edge; past the last one, inside that tab's end edge.
    bool startsLow = orientation == EToolStripeOrientation::horizontalLeading ||
                     (!orientation.isHorizontal() && !isTopAligned(orientation));
    CGFloat position;
    if (tabFrames.empty()) {
        position = startEdge(orientation, documentFrame) - (startsLow ? 0 : thickness);
    } else if (index < tabFrames.size()) {
        // The origin is the indicator's low corner. At thickness 2, a leading tab starting at 50
        // gives 50, while a trailing tab whose start edge is 100 gives 98.
        position = startEdge(orientation, tabFrames[index]) - (startsLow ? 0 : thickness);
    } else {
        // The end edge lies on the opposite side, so the subtraction swaps: a leading tab ending
        // at 100 gives 98.
        position = endEdge(orientation, tabFrames.back()) - (startsLow ? thickness : 0);
    }
    return orientation.isHorizontal() ? CGPoint{position, 0} : CGPoint{0, position};
}

}  // namespace qo
