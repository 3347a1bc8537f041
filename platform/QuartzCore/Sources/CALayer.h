#pragma once
// A layer's property model and its tree of sublayers. The view that owns the layer paints it: background,
// border, rounded clip and shadow, then the sublayers, each at its frame with the drawing it cached. Nothing
// animates implicitly: every change shows at the next repaint, which a transaction holds until its commit.

#include "CoreGraphics/CGColor.h"
#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSObject.h"
#include "QuartzCore/CAAnimation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CALayer;
class CGContext;

enum class CAAutoresizingMask : unsigned {
    notSizable = 0,
    minXMargin = 1,
    widthSizable = 2,
    maxXMargin = 4,
    minYMargin = 8,
    heightSizable = 16,
    maxYMargin = 32,
};
constexpr CAAutoresizingMask operator|(CAAutoresizingMask a, CAAutoresizingMask b)
{
    return CAAutoresizingMask(unsigned(a) | unsigned(b));
}
constexpr bool operator&(CAAutoresizingMask a, CAAutoresizingMask b) { return (unsigned(a) & unsigned(b)) != 0; }

class CALayerDelegate {
public:
    virtual ~CALayerDelegate() = default;
    // Lays out the layer's sublayers in place of the layer's own layoutSublayers.
    virtual void layoutSublayersOfLayer(CALayer& layer) = 0;
};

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
    void setBackgroundColor(std::optional<CGColor> color)
    {
        mBackgroundColor = std::move(color);
        changed();
    }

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
    void setHidden(bool hidden);

    // Geometry in the superlayer's coordinates, y down: the bounds' anchor point (in unit coordinates of the
    // bounds) sits at the position. A new bounds size resizes the sublayers by their autoresizing masks.
    CGRect bounds() const { return mBounds; }
    void setBounds(const CGRect& bounds);
    CGPoint position() const { return mPosition; }
    void setPosition(CGPoint position);
    // (0.5, 0.5) until set.
    CGPoint anchorPoint() const { return mAnchorPoint; }
    void setAnchorPoint(CGPoint anchorPoint);
    CGRect frame() const;
    // Sets the bounds' size and the position that put the frame there.
    void setFrame(const CGRect& frame);
    CAAutoresizingMask autoresizingMask() const { return mAutoresizingMask; }
    void setAutoresizingMask(CAAutoresizingMask mask) { mAutoresizingMask = mask; }
    // How the superlayer's size change from `oldSize` moves and sizes this layer.
    void resizeWithOldSuperlayerSize(CGSize oldSize);

    // Pixels a point of the cached drawing; 1 until set.
    CGFloat contentsScale() const { return mContentsScale; }
    void setContentsScale(CGFloat scale);

    // Drawing: a layer draws once it is marked, into a cache its painter keeps until it is marked again.
    bool needsDisplay() const { return mNeedsDisplay; }
    void setNeedsDisplay();
    // Draws the content into the context, whose origin is the bounds' top left. Draws nothing here.
    virtual void drawInContext(CGContext& context);
    // Draws now when marked; answers whether it drew. The painter calls it with a context over the cache.
    bool displayIfNeeded(const std::function<void(const std::function<void(CGContext&)>& draw)>& withContext);
    // Content painted on every repaint, over the cached drawing and below the sublayers, in the bounds'
    // coordinates and not clipped to them (a shape layer's path). Nothing here.
    virtual void renderContent(CGContext& context) const;
    // The painter's cache of the drawing, with the scale and size it was drawn at.
    const std::shared_ptr<void>& backingStore() const { return mBackingStore; }
    void setBackingStore(std::shared_ptr<void> store) { mBackingStore = std::move(store); }

    // Layout: marked by bounds changes, run by layoutIfNeeded through the delegate or layoutSublayers.
    CALayerDelegate* delegate() const { return mDelegate; }
    void setDelegate(CALayerDelegate* delegate) { mDelegate = delegate; }
    bool needsLayout() const { return mNeedsLayout; }
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSublayers() {}

    // The action for a property change, which no layer has: changes are never animated implicitly.
    static std::shared_ptr<const CAAnimation> defaultActionForKey(const std::string& key);
    virtual std::shared_ptr<const CAAnimation> actionForKey(const std::string& key) const { return defaultActionForKey(key); }

    // Told, through the transaction, to repaint after a change of this layer or of a layer in its tree. The
    // view that shows the layer sets it on its root.
    void setDisplayObserver(std::function<void()> observer);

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

protected:
    // Tells the root's observer, now or at the commit of the open transaction.
    void changed();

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
    CGRect mBounds;
    CGPoint mPosition;
    CGPoint mAnchorPoint{0.5, 0.5};
    CAAutoresizingMask mAutoresizingMask = CAAutoresizingMask::notSizable;
    CGFloat mContentsScale = 1;
    bool mNeedsDisplay = false;
    bool mNeedsLayout = false;
    std::shared_ptr<void> mBackingStore;
    CALayerDelegate* mDelegate = nullptr;
    std::shared_ptr<std::function<void()>> mDisplayObserver;

    CALayer* mSuperlayer = nullptr;
    std::vector<std::shared_ptr<CALayer>> mSublayers;
    std::vector<KeyedAnimation> mAnimations;
};
