/*
 * Keeps a tree of layers in which a parent shares ownership of its sublayers and each sublayer
 * points back with a raw pointer, so both sides of a link must change together. Insertions go
 * through adopt, which checks the layer and detaches it from its old place before it is linked.
 * Calls to changed climb to the root and hand its observer to CATransaction. A new bounds size
 * passes down through the autoresizing masks and marks layout; drawing and layout wait as flags
 * until displayIfNeeded and layoutIfNeeded run.
 */
#include "QuartzCore/CALayer.h"

#include "Foundation/NSException.h"
#include "QuartzCore/CATransaction.h"

#include <algorithm>

CALayer::CALayer() : mBorderColor(CGColor::genericGray(0, 1)), mShadowColor(CGColor::genericGray(0, 1)) {}

// The copy shares the delegate pointer but starts with no cached drawing, no display observer and
// neither the display nor the layout mark.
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
      mName(layer.mName),
      mBounds(layer.mBounds),
      mPosition(layer.mPosition),
      mAnchorPoint(layer.mAnchorPoint),
      mAutoresizingMask(layer.mAutoresizingMask),
      mContentsScale(layer.mContentsScale),
      mDelegate(layer.mDelegate) {}

CALayer::~CALayer() {
    // Sublayers that are also held elsewhere outlive this layer, and their raw back pointers would
    // dangle.
    for (auto& sublayer : mSublayers) sublayer->mSuperlayer = nullptr;
}

// Checks that the layer may join this one and takes it out of its old superlayer.
void CALayer::adopt(const std::shared_ptr<CALayer>& layer) const {
    if (!layer) NSException::raise(NSInvalidArgumentException, "A null layer cannot be a sublayer");
    // The walk starts at this layer itself, so it catches self-insertion as well as the insertion
    // of an ancestor. It comes before the removal, so a rejected layer stays where it was.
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
    changed();
}

void CALayer::insertSublayerAtIndex(std::shared_ptr<CALayer> layer, size_t index) {
    adopt(layer);
    // The index counts the list after adopt has taken the layer out: moving A within [A, B, C]
    // allows 0 to 2, and 2 gives [B, C, A].
    if (index > mSublayers.size()) {
        NSException::raise(NSRangeException, "Index " + std::to_string(index) + " beyond " +
                                                 std::to_string(mSublayers.size()) + " sublayers");
    }
    layer->mSuperlayer = this;
    mSublayers.insert(mSublayers.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
}

void CALayer::insertSublayerBelow(std::shared_ptr<CALayer> layer, const CALayer* sibling) {
    if (layer.get() == sibling) return;
    // Raises for an unknown sibling before adopt changes the tree.
    indexOf(sibling);
    adopt(layer);
    // Looked up again because adopt may have shifted the sibling: moving A below C in [A, B, C]
    // leaves C at 1 and gives [B, A, C].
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
    // The first lookup may be stale after adopt: replacing C with A in [A, B, C] finds C at 1 and
    // leaves [B, A].
    size_t index = indexOf(old);
    std::shared_ptr<CALayer> removed = std::move(mSublayers[index]);
    removed->mSuperlayer = nullptr;
    layer->mSuperlayer = this;
    mSublayers[index] = std::move(layer);
}

void CALayer::setSublayers(std::vector<std::shared_ptr<CALayer>> layers) {
    auto removed = std::move(mSublayers);
    mSublayers.clear();
    // Must precede the adding loop: a layer in both lists would otherwise make
    // removeFromSuperlayer search the emptied list for it.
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
    CALayer* old = mSuperlayer;
    mSuperlayer = nullptr;
    old->changed();
}

void CALayer::addAnimation(const CAAnimation& animation, std::optional<std::string> key) {
    if (key) removeAnimationForKey(*key);
    // The virtual copy keeps a CABasicAnimation's key path and values, and later setter calls on
    // the caller's object don't reach the layer.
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
    // An entry without a key never equals a string, so it stays until removeAllAnimations.
    std::erase_if(mAnimations, [&key](const KeyedAnimation& entry) { return entry.key == key; });
}

void CALayer::changed() {
    const CALayer* root = this;
    while (root->mSuperlayer) root = root->mSuperlayer;
    CATransaction::displayNeeded(root->mDisplayObserver);
}

void CALayer::setDisplayObserver(std::function<void()> observer) {
    mDisplayObserver = observer ? std::make_shared<std::function<void()>>(std::move(observer)) : nullptr;
}

void CALayer::setHidden(bool hidden) {
    if (hidden == mHidden) return;
    mHidden = hidden;
    changed();
}

void CALayer::setBounds(const CGRect& bounds) {
    if (bounds == mBounds) return;
    CGSize oldSize = mBounds.size;
    // Stored before the loop because the sublayers read the new size back from this layer. A
    // change of origin alone skips both resizing and layout.
    mBounds = bounds;
    if (!(oldSize == bounds.size)) {
        for (const auto& sublayer : mSublayers) sublayer->resizeWithOldSuperlayerSize(oldSize);
        setNeedsLayout();
    }
    changed();
}

void CALayer::setPosition(CGPoint position) {
    if (position == mPosition) return;
    mPosition = position;
    changed();
}

void CALayer::setAnchorPoint(CGPoint anchorPoint) {
    if (anchorPoint == mAnchorPoint) return;
    // The position stays, so the frame moves: with width 100 and position x 60, going from 0.5 to
    // 0 shifts the frame's x from 10 to 60.
    mAnchorPoint = anchorPoint;
    changed();
}

CGRect CALayer::frame() const {
    CGSize size = mBounds.size;
    return CGRect(mPosition.x - mAnchorPoint.x * size.width, mPosition.y - mAnchorPoint.y * size.height, size.width,
                  size.height);
}

void CALayer::setFrame(const CGRect& frame) {
    CGRect r = frame.standardized();
    setBounds(CGRect(mBounds.origin, r.size));
    // Inverts frame(): a frame of (10, 20, 100, 50) with the anchor at (0.5, 0.5) gives position
    // (60, 45).
    setPosition(CGPoint{r.origin.x + mAnchorPoint.x * r.size.width, r.origin.y + mAnchorPoint.y * r.size.height});
}

void CALayer::resizeWithOldSuperlayerSize(CGSize oldSize) {
    if (mAutoresizingMask == CAAutoresizingMask::notSizable || !mSuperlayer) return;
    CGSize newSize = mSuperlayer->bounds().size;
    CGRect f = frame();
    // The growth of one axis goes to the flexible parts of it in equal shares.
    auto share = [](CGFloat growth, CGFloat& origin, CGFloat& length, bool minMargin, bool sizable, bool maxMargin) {
        int parts = int(minMargin) + int(sizable) + int(maxMargin);
        if (parts == 0) return;
        // Growth from 100 to 130 with a flexible left margin and width gives 15 to each, so x 10
        // and width 50 become 25 and 65, and the right margin stays 40.
        CGFloat each = growth / parts;
        if (minMargin) origin += each;
        if (sizable) length += each;
    };
    using M = CAAutoresizingMask;
    share(newSize.width - oldSize.width, f.origin.x, f.size.width, mAutoresizingMask & M::minXMargin,
          mAutoresizingMask & M::widthSizable, mAutoresizingMask & M::maxXMargin);
    share(newSize.height - oldSize.height, f.origin.y, f.size.height, mAutoresizingMask & M::minYMargin,
          mAutoresizingMask & M::heightSizable, mAutoresizingMask & M::maxYMargin);
    setFrame(f);
}

void CALayer::setContentsScale(CGFloat scale) {
    if (scale == mContentsScale) return;
    mContentsScale = scale;
    setNeedsDisplay();
}

void CALayer::setNeedsDisplay() {
    mNeedsDisplay = true;
    changed();
}

void CALayer::drawInContext(CGContext&) {}

void CALayer::renderContent(CGContext&) const {}

bool CALayer::displayIfNeeded(const std::function<void(const std::function<void(CGContext&)>& draw)>& withContext) {
    if (!mNeedsDisplay) return false;
    // Cleared before drawing, so a mark set by the drawing itself survives for the next call.
    mNeedsDisplay = false;
    withContext([this](CGContext& context) { drawInContext(context); });
    return true;
}

void CALayer::setNeedsLayout() { mNeedsLayout = true; }

void CALayer::layoutIfNeeded() {
    if (mNeedsLayout) {
        mNeedsLayout = false;
        if (mDelegate) mDelegate->layoutSublayersOfLayer(*this);
        else layoutSublayers();
    }
    // Runs after this layer's own layout, so sublayers that it resizes and thereby marks are laid
    // out in the same pass.
    for (const auto& sublayer : mSublayers) sublayer->layoutIfNeeded();
}

std::shared_ptr<const CAAnimation> CALayer::defaultActionForKey(const std::string&) { return nullptr; }
