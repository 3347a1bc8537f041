#pragma once
// The marker where a dragged tab would land: a thin band across the stripe, filled near-white and outlined in
// black, whose two long edges are zig-zags.

#include "AppKitQt/NSView.h"
#include "CoreGraphics/CGPath.h"

namespace qo {

class CToolStripeDropIndicatorView : public NSView {
public:
    // 6 × 24, whatever frame is given, without autoresizing.
    explicit CToolStripeDropIndicatorView(const CGRect& frame = CGRect());

    // The wanted length of one zig-zag step along the band.
    CGFloat estimatedZigZagThikness() const { return estimatedZigZagThikness_; }
    // The width of the band's solid core, across it.
    CGFloat minZigZagThikness() const { return minZigZagThikness_; }
    // True when the band's long axis is the width; set once by the owner.
    bool isHorizontal() const { return isHorizontal_; }
    void setIsHorizontal(bool isHorizontal) { isHorizontal_ = isHorizontal; }

    // The band's outline in the bounds: n = ⌊L / step⌋ steps of L / n along each long edge, the two edges
    // point-symmetric about the centre. Under one step long it runs to the far corner and back.
    CGPath zigZagPath() const;

    // Draws the whole band; without a current graphics context it draws nothing.
    void drawRect(const CGRect& dirtyRect) override;

private:
    CGFloat estimatedZigZagThikness_ = 2;
    CGFloat minZigZagThikness_ = 1.75;
    bool isHorizontal_ = false;
};

}  // namespace qo
