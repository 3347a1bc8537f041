/*
 * Lists, removes, reorders and decorates layers in place. The removal functions walk a copy of the
 * sublayer list, because each removal changes the layer's own. The two reordering functions take a
 * layer out of its superlayer and put it back at one end, holding a reference across the gap.
 */
#include "vynUI/Extensions/CALayerExtensions.h"

#include <algorithm>

namespace qo {

namespace {

// The superlayer's own reference to the layer, so that it survives leaving its superlayer.
std::shared_ptr<CALayer> heldBySuperlayer(const CALayer& layer) {
    // Callers must have checked that the layer has a superlayer; the pointer is used here without
    // a test.
    const auto& siblings = layer.superlayer()->sublayers();
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == &layer; });
    return *found;
}

}  // namespace

// Returned by value, so callers can remove sublayers while they loop over the result.
std::vector<std::shared_ptr<CALayer>> allSublayers(const CALayer& layer) { return layer.sublayers(); }

std::vector<std::shared_ptr<const CAAnimation>> allAnimations(const CALayer& layer) {
    std::vector<std::shared_ptr<const CAAnimation>> animations;
    // A key that no longer yields an animation is skipped, so the result can be shorter than the
    // key list.
    for (const auto& key : layer.animationKeys())
        if (auto animation = layer.animationForKey(key)) animations.push_back(std::move(animation));
    return animations;
}

void removeAllSublayers(CALayer& layer) {
    for (const auto& sublayer : allSublayers(layer)) sublayer->removeFromSuperlayer();
}

void removeSublayers(CALayer& layer, const std::string& name) {
    for (const auto& sublayer : allSublayers(layer))
        if (sublayer->name() == name) sublayer->removeFromSuperlayer();
}

void bringToFront(CALayer& layer) {
    CALayer* superlayer = layer.superlayer();
    if (!superlayer) return;
    // Taken before the removal, since the superlayer's reference may be the last one keeping the
    // layer alive.
    std::shared_ptr<CALayer> self = heldBySuperlayer(layer);
    layer.removeFromSuperlayer();
    // The size is read after the removal: moving a in [a, b, c] leaves two siblings, so a goes in
    // at index 2.
    superlayer->insertSublayerAtIndex(self, superlayer->sublayers().size());
}

void sendToBack(CALayer& layer) {
    CALayer* superlayer = layer.superlayer();
    if (!superlayer) return;
    std::shared_ptr<CALayer> self = heldBySuperlayer(layer);
    layer.removeFromSuperlayer();
    superlayer->insertSublayerAtIndex(self, 0);
}

void setShadow(CALayer& layer, const std::shared_ptr<NSColor>& color, std::optional<CGSize> offset, CGFloat radius,
               float opacity) {
    layer.setShadowColor((color ? color : NSColor::blackColor())->cgColor());
    if (offset) layer.setShadowOffset(*offset);
    layer.setShadowRadius(radius);
    layer.setShadowOpacity(opacity);
}

void setBorder(CALayer& layer, const std::shared_ptr<NSColor>& color, CGFloat width) {
    layer.setBorderWidth(width);
    layer.setBorderColor(color ? color->cgColor() : std::nullopt);
}

void setRoundedCorners(CALayer& layer, CGFloat radius) {
    // Overwrites any earlier clipping choice: a radius of 0 turns clipping off even where it had
    // been turned on.
    layer.setMasksToBounds(radius > 0);
    layer.setCornerRadius(radius);
}

}  // namespace qo
