#pragma once
// A layer whose border colour is one of a DynamicColor's two colours, chosen by the appearance its owner
// assigns. It observes nothing: the owner sets `appearance` when the view's appearance changes.

#include "QuartzCore/CALayer.h"
#include "vynUI/DynamicColor.h"

#include <memory>

namespace qo {

class DynamicAppearanceLayer : public CALayer {
public:
    // Starts without a border colour.
    DynamicAppearanceLayer();
    // A presentation copy: the other layer's platform properties, but none of its dynamic colour or
    // appearance, so the copy has no border colour.
    explicit DynamicAppearanceLayer(const CALayer& layer);
    DynamicAppearanceLayer(const DynamicAppearanceLayer& layer) : DynamicAppearanceLayer(static_cast<const CALayer&>(layer)) {}

    const std::shared_ptr<DynamicColor>& borderDynamicColor() const { return mBorderDynamicColor; }
    void setBorderDynamicColor(std::shared_ptr<DynamicColor> color);
    SystemAppearance appearance() const { return mAppearance; }
    void setAppearance(SystemAppearance appearance);

    // The border colour for the current appearance, or none without a dynamic colour.
    virtual void updateBorderColor();

private:
    std::shared_ptr<DynamicColor> mBorderDynamicColor;
    SystemAppearance mAppearance = SystemAppearance::light;
};

}  // namespace qo
