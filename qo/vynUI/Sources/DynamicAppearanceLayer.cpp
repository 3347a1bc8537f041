/*
 * Keeps a layer's border colour in step with its dynamic colour and its appearance: each setter
 * stores its value and then recomputes the border.
 */
#include "vynUI/DynamicAppearanceLayer.h"

namespace qo {

// During construction this virtual call reaches this class's version, never a subclass's override.
DynamicAppearanceLayer::DynamicAppearanceLayer() { updateBorderColor(); }

// The new layer has no dynamic colour yet, so the update clears any border colour the base copy
// brought along.
DynamicAppearanceLayer::DynamicAppearanceLayer(const CALayer& layer) : CALayer(layer) { updateBorderColor(); }

void DynamicAppearanceLayer::setBorderDynamicColor(std::shared_ptr<DynamicColor> color) {
    mBorderDynamicColor = std::move(color);
    updateBorderColor();
}

void DynamicAppearanceLayer::setAppearance(SystemAppearance appearance) {
    mAppearance = appearance;
    updateBorderColor();
}

void DynamicAppearanceLayer::updateBorderColor() {
    if (!mBorderDynamicColor) return setBorderColor(std::nullopt);
    setBorderColor(mBorderDynamicColor->colorFor(mAppearance)->cgColor());
}

}  // namespace qo
