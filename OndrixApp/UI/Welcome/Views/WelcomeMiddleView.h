#pragma once
// The drop hint in the middle of the welcome window's left column: a capsule with a dashed border, a plus
// sign at its left and the hint text in its centre, 76 points high. It takes no part in the drag itself.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "QuartzCore/CAShapeLayer.h"

#include <memory>

namespace ondrix {

class WelcomeMiddleView : public qo::View {
public:
    WelcomeMiddleView();

    const std::shared_ptr<CAShapeLayer>& shapeLayer() const { return shapeLayer_; }
    const std::shared_ptr<CALayer>& fillLayer() const { return fillLayer_; }
    // Each made on first use, then kept.
    qo::Label& textLabel();
    qo::View& plusIconView();

    // 76 high, no width of its own.
    CGSize intrinsicContentSize() const override;
    // Fits the border and the fill to the bounds.
    void layout() override;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupAppearance(qo::SystemAppearance appearance) override;

private:
    std::shared_ptr<CAShapeLayer> shapeLayer_;
    std::shared_ptr<CALayer> fillLayer_;
    qo::HeldView<qo::Label> textLabel_;
    qo::HeldView<qo::View> plusIconView_;
};

}  // namespace ondrix
