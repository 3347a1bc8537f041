/*
 * Stores the paint settings of a path layer and replays them into a graphics context. Each setter
 * stores its value before it calls changed(), so a repaint started from there already reads the
 * new value.
 */
#include "QuartzCore/CAShapeLayer.h"

// Written out by hand, so a field added to the class must be listed here too, or copies fall back
// to its default.
CAShapeLayer::CAShapeLayer(const CAShapeLayer& layer)
    : CALayer(layer),
      mPath(layer.mPath),
      mFillColor(layer.mFillColor),
      mStrokeColor(layer.mStrokeColor),
      mLineWidth(layer.mLineWidth),
      mLineDashPattern(layer.mLineDashPattern),
      mLineDashPhase(layer.mLineDashPhase),
      mLineCap(layer.mLineCap) {}

void CAShapeLayer::setPath(std::optional<CGPath> path) {
    mPath = std::move(path);
    changed();
}

void CAShapeLayer::setFillColor(std::optional<CGColor> color) {
    mFillColor = std::move(color);
    changed();
}

void CAShapeLayer::setStrokeColor(std::optional<CGColor> color) {
    mStrokeColor = std::move(color);
    changed();
}

void CAShapeLayer::setLineWidth(CGFloat width) {
    mLineWidth = width;
    changed();
}

void CAShapeLayer::setLineDashPattern(std::vector<CGFloat> pattern) {
    mLineDashPattern = std::move(pattern);
    changed();
}

void CAShapeLayer::setLineDashPhase(CGFloat phase) {
    mLineDashPhase = phase;
    changed();
}

void CAShapeLayer::setLineCap(CGLineCap cap) {
    mLineCap = cap;
    changed();
}

// The stroke comes second so that its inner half lies over the fill.
void CAShapeLayer::renderContent(CGContext& context) const {
    if (!mPath || mPath->isEmpty()) return;
    context.saveGState();
    if (mFillColor) {
        context.setFillColor(*mFillColor);
        context.beginPath();
        context.addPath(*mPath);
        context.fillPath();
    }
    if (mStrokeColor && mLineWidth > 0) {
        context.setStrokeColor(*mStrokeColor);
        context.setLineWidth(mLineWidth);
        context.setLineCap(mLineCap);
        context.setLineDash(mLineDashPhase, mLineDashPattern);
        // Filling uses up the context's current path, so the stroke builds it again.
        context.beginPath();
        context.addPath(*mPath);
        context.strokePath();
    }
    context.restoreGState();
}
