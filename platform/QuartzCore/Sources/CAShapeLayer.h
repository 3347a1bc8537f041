#pragma once
// A layer that paints a path: filled, then stroked with a line width, dash pattern and cap. The path is in
// the layer's bounds coordinates and may reach past them: its painting is not clipped to the bounds.

#include "CoreGraphics/CGContext.h"
#include "CoreGraphics/CGPath.h"
#include "QuartzCore/CALayer.h"

#include <memory>
#include <optional>
#include <vector>

class CAShapeLayer : public CALayer {
public:
    CAShapeLayer() = default;
    // A layer with the other layer's properties, its own among them (`initWithLayer:`).
    explicit CAShapeLayer(const CAShapeLayer& layer);

    static std::shared_ptr<CAShapeLayer> layer() { return std::make_shared<CAShapeLayer>(); }

    // None paints nothing.
    const std::optional<CGPath>& path() const { return mPath; }
    void setPath(std::optional<CGPath> path);
    // Opaque black until set; none leaves the inside unpainted.
    const std::optional<CGColor>& fillColor() const { return mFillColor; }
    void setFillColor(std::optional<CGColor> color);
    // None until set: no stroke.
    const std::optional<CGColor>& strokeColor() const { return mStrokeColor; }
    void setStrokeColor(std::optional<CGColor> color);
    // 1 until set.
    CGFloat lineWidth() const { return mLineWidth; }
    void setLineWidth(CGFloat width);
    // Painted and skipped lengths in turn; empty for a solid line.
    const std::vector<CGFloat>& lineDashPattern() const { return mLineDashPattern; }
    void setLineDashPattern(std::vector<CGFloat> pattern);
    CGFloat lineDashPhase() const { return mLineDashPhase; }
    void setLineDashPhase(CGFloat phase);
    // Butt until set.
    CGLineCap lineCap() const { return mLineCap; }
    void setLineCap(CGLineCap cap);

    void renderContent(CGContext& context) const override;

private:
    std::optional<CGPath> mPath;
    std::optional<CGColor> mFillColor = CGColor::genericGray(0, 1);
    std::optional<CGColor> mStrokeColor;
    CGFloat mLineWidth = 1;
    std::vector<CGFloat> mLineDashPattern;
    CGFloat mLineDashPhase = 0;
    CGLineCap mLineCap = CGLineCap::butt;
};
