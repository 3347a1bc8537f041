#pragma once
// Conveniences over layers: making one with a background, listing and removing sublayers, moving a layer to the
// front or back of its siblings, shadows, borders, rounded corners and visibility.

#include "AppKit/NSColor.h"
#include "QuartzCore/CALayer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

// A layer of the given class, made with its plain constructor, with the colour as its background.
template <class Layer = CALayer>
std::shared_ptr<Layer> makeLayer(const NSColor& backgroundColor) {
    auto layer = std::make_shared<Layer>();
    layer->setBackgroundColor(backgroundColor.cgColor());
    return layer;
}

std::vector<std::shared_ptr<CALayer>> allSublayers(const CALayer& layer);
// The animations under the layer's keys, in key order.
std::vector<std::shared_ptr<const CAAnimation>> allAnimations(const CALayer& layer);

void removeAllSublayers(CALayer& layer);
// Removes the sublayers whose name is exactly `name`; sublayers without a name stay.
void removeSublayers(CALayer& layer, const std::string& name);

// Make the layer the topmost, or the bottommost, of its superlayer's sublayers; nothing without a superlayer.
void bringToFront(CALayer& layer);
void sendToBack(CALayer& layer);

// Without a colour the shadow is black; without an offset the layer keeps its own.
void setShadow(CALayer& layer, const std::shared_ptr<NSColor>& color, std::optional<CGSize> offset, CGFloat radius,
               float opacity);
// Without a colour the border has none.
void setBorder(CALayer& layer, const std::shared_ptr<NSColor>& color, CGFloat width);
// Clips to the bounds only while the radius is positive.
void setRoundedCorners(CALayer& layer, CGFloat radius);

inline bool isVisible(const CALayer& layer) { return !layer.isHidden(); }
inline void setVisible(CALayer& layer, bool visible) { layer.setHidden(!visible); }

}  // namespace qo
