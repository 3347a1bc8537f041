/*
 * Builds a closed zig-zag outline from the view's current bounds and its orientation flag, then
 * fills and strokes it. The outline is computed anew on every draw, so a resize leaves no stale
 * path behind.
 */
#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeDropIndicatorView.h"

#include "vynFoundationExtensions/PlatformColor.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSGraphicsContext.h"

#include <cmath>

namespace qo {

CToolStripeDropIndicatorView::CToolStripeDropIndicatorView(const CGRect& frame) : NSView(frame)
{
    setAutoresizingMask(AutoresizingMask::none);
    setFrameSize({6, 24});
}

CGPath CToolStripeDropIndicatorView::zigZagPath() const
{
    CGSize size = bounds().size;
    CGFloat length = isHorizontal_ ? size.width : size.height;
    CGFloat across = isHorizontal_ ? size.height : size.width;
    // Rounding down and then stretching the step makes whole steps fill the length exactly. At 6 ×
    // 24, upright, that gives 12 steps of 2; a length of 25 gives 12 steps of about 2.08.
    int steps = estimatedZigZagThikness_ > 0 ? int(std::floor(length / estimatedZigZagThikness_)) : 0;
    CGFloat step = steps > 0 ? length / steps : 0;
    CGFloat core = minZigZagThikness_ / 2;
    // Points are (along, across) until placed on the band's axes.
    auto point = [&](CGFloat along, CGFloat side) {
        CGPoint origin = bounds().origin;
        return isHorizontal_ ? CGPoint{origin.x + along, origin.y + side} : CGPoint{origin.x + side, origin.y + along};
    };
    CGPath path;
    path.moveTo(point(0, 0));
    // Odd points return to the outer edge and even ones cut inward to half the core short of the
    // centre: with 6 across, 3 - 0.875 = 2.125. The way back cuts in to 3.875, leaving 1.75
    // between the two.
    for (int i = 0; i < steps; ++i) path.addLineTo(point((i + 1) * step, i % 2 ? 0 : across / 2 - core));
    path.addLineTo(point(length, across));
    for (int i = 0; i < steps; ++i) path.addLineTo(point(length - (i + 1) * step, i % 2 ? across : across / 2 + core));
    path.closeSubpath();
    return path;
}

void CToolStripeDropIndicatorView::drawRect(const CGRect&)
{
    NSGraphicsContext* current = NSGraphicsContext::currentContext();
    if (!current) return;
    CGContext& context = current->cgContext();
    CGPath path = zigZagPath();
    context.saveGState();
    // Clipped to the band, the stroke shows only its inner half.
    context.beginPath();
    context.addPath(path);
    context.clip(CGPathFillRule::winding);
    context.beginPath();
    context.addPath(path);
    if (auto fill = PlatformColor::rgbFAFAFA()->cgColor()) context.setFillColor(*fill);
    context.fillPath(CGPathFillRule::winding);
    // Filling consumes the context's current path, as clipping did, so the outline must be added
    // again before stroking.
    context.beginPath();
    context.addPath(path);
    context.setLineWidth(1);
    if (auto black = NSColor::blackColor()->cgColor()) context.setStrokeColor(*black);
    context.strokePath();
    context.restoreGState();
}

}  // namespace qo
