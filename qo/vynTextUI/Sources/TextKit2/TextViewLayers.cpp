/*
 * Gives the text view's layers their size, colour and content. Hosting layers follow their
 * superlayer, cursor and selection layers are plain background colour with no drawing code, and a
 * fragment layer takes both its place and its content from its layout fragment. A new fragment
 * layer has no geometry until updateGeometry() runs, and needs it again when the fragment's frame
 * changes; a copied one does this in its constructor.
 */
#include "vynTextUI/TextKit2/TextViewLayers.h"

#include "CoreGraphics/CGContext.h"
#include "vynRuntime/Abort.h"

namespace qo {

namespace {

// Only the size is flexible, so the margins stay as they were when the superlayer resizes.
constexpr CAAutoresizingMask fillsSuperlayer = CAAutoresizingMask::widthSizable | CAAutoresizingMask::heightSizable;

void setBackground(CALayer& layer, const NSColor::Ptr& color)
{
    // A null colour, or one without a CGColor, clears the background.
    layer.setBackgroundColor(color ? color->cgColor() : std::nullopt);
}

} // namespace

// The coder constructors of the derived layers all end here, which is why their bodies are empty.
TextViewBaseLayer::TextViewBaseLayer(NSCoder&) { fatalError(""); }

TextViewHostingBaseLayer::TextViewHostingBaseLayer() { setAutoresizingMask(fillsSuperlayer); }
TextViewHostingBaseLayer::TextViewHostingBaseLayer(const CALayer& layer) : TextViewBaseLayer(layer)
{
    setAutoresizingMask(fillsSuperlayer);
}
TextViewHostingBaseLayer::TextViewHostingBaseLayer(NSCoder& coder) : TextViewBaseLayer(coder) {}

TextViewCursorLayer::TextViewCursorLayer() { setBackground(*this, cursorColor_); }
// The source is seen only as a CALayer, so the colour comes from this object's own default member.
TextViewCursorLayer::TextViewCursorLayer(const CALayer& layer) : TextViewBaseLayer(layer) { setBackground(*this, cursorColor_); }
TextViewCursorLayer::TextViewCursorLayer(NSCoder& coder) : TextViewBaseLayer(coder) {}

TextViewSelectionLayer::TextViewSelectionLayer() { setBackground(*this, selectionColor_); }
TextViewSelectionLayer::TextViewSelectionLayer(const CALayer& layer) : TextViewBaseLayer(layer)
{
    setBackground(*this, selectionColor_);
}
TextViewSelectionLayer::TextViewSelectionLayer(NSCoder& coder) : TextViewBaseLayer(coder) {}

TextViewFragmentLayer::TextViewFragmentLayer(std::shared_ptr<NSTextLayoutFragment> layoutFragment)
    : layoutFragment_(std::move(layoutFragment))
{
}

// The fragment is shared, not copied, and the stroke colours start from their defaults. The cast
// selects the base constructor that takes a CALayer.
TextViewFragmentLayer::TextViewFragmentLayer(const TextViewFragmentLayer& layer)
    : TextViewBaseLayer(static_cast<const CALayer&>(layer)), layoutFragment_(layer.layoutFragment_),
      shouldShowLayerFrames_(layer.shouldShowLayerFrames_)
{
    updateGeometry();
    setNeedsDisplay();
}

TextViewFragmentLayer::TextViewFragmentLayer(NSCoder& coder) : TextViewBaseLayer(coder) {}

bool TextViewFragmentLayer::updateGeometry()
{
    CGRect fragment = layoutFragment_->layoutFragmentFrame();
    CGRect target(0, fragment.minY(), fragment.size.width, fragment.size.height);
    // Compared before setFrame, after which the two would agree.
    bool unchanged = frame() == target;
    setFrame(target);
    CGRect b = bounds();
    // The anchor is put on the layer's own zero point, so the position below places that point at
    // the fragment's origin. Bounds starting at (0, 0) give the anchor (0, 0); bounds starting at
    // x -5 with a width of 100 give 0.05. An empty side would divide by zero and takes the middle
    // instead.
    setAnchorPoint({b.size.width > 0 ? -b.minX() / b.size.width : 0.5, b.size.height > 0 ? -b.minY() / b.size.height : 0.5});
    // Must come last: moving the anchor point shifts the frame while the position stays.
    setPosition(fragment.origin);
    return !unchanged;
}

void TextViewFragmentLayer::drawInContext(CGContext& context)
{
    // Zero, because the layer's position already carries the fragment's origin.
    layoutFragment_->drawAtPoint({0, 0}, context);
    if (!shouldShowLayerFrames_) return;
    CGRect fragment = layoutFragment_->layoutFragmentFrame();
    context.saveGState();
    context.setLineWidth(1);
    if (auto color = typographicBoundsStrokeColor_ ? typographicBoundsStrokeColor_->cgColor() : std::nullopt)
        context.setStrokeColor(*color);
    context.setLineDash(0, {2, 2});
    // The half-point inset keeps the one-point stroke inside the layer: centred on 0.5, it covers
    // 0 to 1.
    context.strokeRect(CGRect(0, 0, fragment.size.width, fragment.size.height).insetBy(0.5, 0.5));
    context.restoreGState();
}

} // namespace qo
