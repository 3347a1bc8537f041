#include "QuartzCore/CALayer.h"

#include "Foundation/NSException.h"

#include <algorithm>

CALayer::CALayer() : mBorderColor(CGColor::genericGray(0, 1)), mShadowColor(CGColor::genericGray(0, 1)) {}

CALayer::CALayer(const CALayer& layer)
    : NSObject(layer),
      mBackgroundColor(layer.mBackgroundColor),
      mBorderColor(layer.mBorderColor),
      mBorderWidth(layer.mBorderWidth),
      mCornerRadius(layer.mCornerRadius),
      mMasksToBounds(layer.mMasksToBounds),
      mShadowColor(layer.mShadowColor),
      mShadowOffset(layer.mShadowOffset),
      mShadowRadius(layer.mShadowRadius),
      mShadowOpacity(layer.mShadowOpacity),
      mHidden(layer.mHidden),
      mName(layer.mName) {}

CALayer::~CALayer() {
    for (auto& sublayer : mSublayers) sublayer->mSuperlayer = nullptr;
}

// Checks that the layer may join this one and takes it out of its old superlayer.
void CALayer::adopt(const std::shared_ptr<CALayer>& layer) const {
    if (!layer) NSException::raise(NSInvalidArgumentException, "A null layer cannot be a sublayer");
    for (const CALayer* ancestor = this; ancestor; ancestor = ancestor->mSuperlayer) {
        if (ancestor == layer.get()) NSException::raise(NSInvalidArgumentException, "A layer cannot contain itself");
    }
    layer->removeFromSuperlayer();
}

size_t CALayer::indexOf(const CALayer* sublayer) const {
    auto found = std::find_if(mSublayers.begin(), mSublayers.end(),
                              [sublayer](const auto& layer) { return layer.get() == sublayer; });
    if (found == mSublayers.end()) NSException::raise(NSInvalidArgumentException, "Not a sublayer of this layer");
    return static_cast<size_t>(found - mSublayers.begin());
}

void CALayer::addSublayer(std::shared_ptr<CALayer> layer) {
    adopt(layer);
    layer->mSuperlayer = this;
    mSublayers.push_back(std::move(layer));
}

void CALayer::insertSublayerAtIndex(std::shared_ptr<CALayer> layer, size_t index) {
    adopt(layer);
    if (index > mSublayers.size()) {
        NSException::raise(NSRangeException, "Index " + std::to_string(index) + " beyond " +
                                                 std::to_string(mSublayers.size()) + " sublayers");
    }
    layer->mSuperlayer = this;
    mSublayers.insert(mSublayers.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
}

void CALayer::insertSublayerBelow(std::shared_ptr<CALayer> layer, const CALayer* sibling) {
    if (layer.get() == sibling) return;
    indexOf(sibling);
    adopt(layer);
    insertSublayerAtIndex(std::move(layer), indexOf(sibling));
}

void CALayer::insertSublayerAbove(std::shared_ptr<CALayer> layer, const CALayer* sibling) {
    if (layer.get() == sibling) return;
    indexOf(sibling);
    adopt(layer);
    insertSublayerAtIndex(std::move(layer), indexOf(sibling) + 1);
}

void CALayer::replaceSublayer(const CALayer* old, std::shared_ptr<CALayer> layer) {
    if (layer.get() == old) return;
    indexOf(old);
    adopt(layer);
    size_t index = indexOf(old);
    std::shared_ptr<CALayer> removed = std::move(mSublayers[index]);
    removed->mSuperlayer = nullptr;
    layer->mSuperlayer = this;
    mSublayers[index] = std::move(layer);
}

void CALayer::setSublayers(std::vector<std::shared_ptr<CALayer>> layers) {
    auto removed = std::move(mSublayers);
    mSublayers.clear();
    for (auto& layer : removed) layer->mSuperlayer = nullptr;
    for (auto& layer : layers) addSublayer(std::move(layer));
}

void CALayer::removeFromSuperlayer() {
    if (!mSuperlayer) return;
    auto& siblings = mSuperlayer->mSublayers;
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& layer) { return layer.get() == this; });
    // Keeps this layer alive until the function returns, even when the superlayer held the last reference.
    std::shared_ptr<CALayer> self = std::move(*found);
    siblings.erase(found);
    mSuperlayer = nullptr;
}

void CALayer::addAnimation(const CAAnimation& animation, std::optional<std::string> key) {
    if (key) removeAnimationForKey(*key);
    mAnimations.push_back({std::move(key), animation.copy()});
}

std::shared_ptr<const CAAnimation> CALayer::animationForKey(const std::string& key) const {
    for (const auto& entry : mAnimations) {
        if (entry.key == key) return entry.animation;
    }
    return nullptr;
}

std::vector<std::string> CALayer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : mAnimations) {
        if (entry.key) keys.push_back(*entry.key);
    }
    return keys;
}

void CALayer::removeAnimationForKey(const std::string& key) {
    std::erase_if(mAnimations, [&key](const KeyedAnimation& entry) { return entry.key == key; });
}
