/*
 * Draws a fragment's band first and its text over it, with a fill colour cached for the fragment's
 * lifetime.
 */
#include "vynTextUI/TextKit2/TextView/CustomTextLayoutFragment.h"

#include "AppKit/NSBezierPath.h"
#include "AppKit/NSColor.h"
#include "CoreGraphics/CGContext.h"
#include "vynGraphicsExtensions/NSBezierPath+CGPath.h"

namespace qo {

const CGColor& CustomTextLayoutFragment::fillColor() const
{
    // The fallback serves a colour without a CGColor, so the optional is filled before it is
    // dereferenced.
    if (!fillColor_)
        fillColor_ = NSColor::greenColor()->colorWithAlphaComponent(0.2)->cgColor().value_or(CGColor::sRGB(0, 1, 0, 0.2));
    return *fillColor_;
}

void CustomTextLayoutFragment::drawAtPoint(CGPoint point, CGContext& context) const
{
    context.saveGState();
    CGRect band = layoutFragmentFrame();
    band.origin = CGPoint::zero();
    // A frame 20 points high gives a band from 0.5 to 19.5. One less than a point high becomes
    // null, and only its text is drawn.
    band = band.insetBy(0, 0.5);
    if (!band.isNull()) {
        context.beginPath();
        context.addPath(cgPath(*NSBezierPath::bezierPathWithRoundedRect(band, 2, 2)));
        context.setFillColor(fillColor());
        context.fillPath(CGPathFillRule::winding);
    }
    // Restored before the text is drawn, so the band's fill colour does not leak into it.
    context.restoreGState();
    NSTextLayoutFragment::drawAtPoint(point, context);
}

} // namespace qo
