#pragma once
// A layer's property model and its tree of sublayers. The view that owns the layer paints it: background,
// border, rounded clip and shadow.

#include "CoreGraphics/CGColor.h"
#include "Foundation/NSObject.h"
#include "QuartzCore/CAAnimation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CALayer : public NSObject {
public:
    CALayer();
    // The platform's `initWithLayer:`: a layer with the other layer's properties, without its sublayers,
    // superlayer or animations. Subclasses copy their own fields here.
    explicit CALayer(const CALayer& layer);
    CALayer& operator=(const CALayer&) = delete;
    ~CALayer() override;

    static std::shared_ptr<CALayer> layer() { return std::make_shared<CALayer>(); }

    const std::optional<CGColor>& backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(std::optional<CGColor> color) { mBackgroundColor = std::move(color); }

    // Opaque black until set.
    const std::optional<CGColor>& borderColor() const { return mBorderColor; }
    void setBorderColor(std::optional<CGColor> color) { mBorderColor = std::move(color); }
    CGFloat borderWidth() const { return mBorderWidth; }
    void setBorderWidth(CGFloat width) { mBorderWidth = width; }

    CGFloat cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(CGFloat radius) { mCornerRadius = radius; }
    bool masksToBounds() const { return mMasksToBounds; }
    void setMasksToBounds(bool masks) { mMasksToBounds = masks; }

    // Opaque black, offset (0, -3), radius 3 and opacity 0 until set.
    const std::optional<CGColor>& shadowColor() const { return mShadowColor; }
    void setShadowColor(std::optional<CGColor> color) { mShadowColor = std::move(color); }
    CGSize shadowOffset() const { return mShadowOffset; }
    void setShadowOffset(CGSize offset) { mShadowOffset = offset; }
    CGFloat shadowRadius() const { return mShadowRadius; }
    void setShadowRadius(CGFloat radius) { mShadowRadius = radius; }
    float shadowOpacity() const { return mShadowOpacity; }
    void setShadowOpacity(float opacity) { mShadowOpacity = opacity; }

    bool isHidden() const { return mHidden; }
    void setHidden(bool hidden) { mHidden = hidden; }

    const std::optional<std::string>& name() const { return mName; }
    void setName(std::optional<std::string> name) { mName = std::move(name); }

    // The tree. A layer added elsewhere first leaves its old superlayer. Adding a layer to itself or to one
    // of its own sublayers raises NSInvalidArgumentException; an index past the end raises NSRangeException.
    CALayer* superlayer() const { return mSuperlayer; }
    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return mSublayers; }
    void addSublayer(std::shared_ptr<CALayer> layer);
    void insertSublayerAtIndex(std::shared_ptr<CALayer> layer, size_t index);
    // A sibling that is not a sublayer of this layer raises NSInvalidArgumentException.
    void insertSublayerBelow(std::shared_ptr<CALayer> layer, const CALayer* sibling);
    void insertSublayerAbove(std::shared_ptr<CALayer> layer, const CALayer* sibling);
    void replaceSublayer(const CALayer* old, std::shared_ptr<CALayer> layer);
    void setSublayers(std::vector<std::shared_ptr<CALayer>> layers);
    void removeFromSuperlayer();

    // Animations by key, in the order they were added; adding under a key that is in use replaces the old
    // animation and moves the key to the end. An animation added without a key is kept but has no key.
    void addAnimation(const CAAnimation& animation, std::optional<std::string> key);
    std::shared_ptr<const CAAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations() { mAnimations.clear(); }

private:
    struct KeyedAnimation {
        std::optional<std::string> key;
        std::shared_ptr<const CAAnimation> animation;
    };

    void adopt(const std::shared_ptr<CALayer>& layer) const;
    size_t indexOf(const CALayer* sublayer) const;

    std::optional<CGColor> mBackgroundColor;
    std::optional<CGColor> mBorderColor;
    CGFloat mBorderWidth = 0;
    CGFloat mCornerRadius = 0;
    bool mMasksToBounds = false;
    std::optional<CGColor> mShadowColor;
    CGSize mShadowOffset{0, -3};
    CGFloat mShadowRadius = 3;
    float mShadowOpacity = 0;
    bool mHidden = false;
    std::optional<std::string> mName;

    CALayer* mSuperlayer = nullptr;
    std::vector<std::shared_ptr<CALayer>> mSublayers;
    std::vector<KeyedAnimation> mAnimations;
};
