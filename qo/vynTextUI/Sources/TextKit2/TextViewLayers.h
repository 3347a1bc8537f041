#pragma once
// The layers a text view draws through: hosting layers that group fragment, selection and cursor layers,
// and the layers themselves. No change of any of them is animated implicitly.

#include "AppKit/NSColor.h"
#include "QuartzCore/CALayer.h"
#include "TextKit/NSTextLayoutFragment.h"

#include <memory>

class NSCoder;

namespace qo {

class TextViewBaseLayer : public CALayer {
public:
    TextViewBaseLayer() = default;
    explicit TextViewBaseLayer(const CALayer& layer) : CALayer(layer) {}
    // Not supported.
    explicit TextViewBaseLayer(NSCoder& coder);

    static std::shared_ptr<const CAAnimation> defaultActionForKey(const std::string&) { return nullptr; }
    std::shared_ptr<const CAAnimation> actionForKey(const std::string& key) const override { return defaultActionForKey(key); }
};

// Fills its superlayer.
class TextViewHostingBaseLayer : public TextViewBaseLayer {
public:
    TextViewHostingBaseLayer();
    explicit TextViewHostingBaseLayer(const CALayer& layer);
    explicit TextViewHostingBaseLayer(NSCoder& coder);
};

class TextViewContentHostingLayer : public TextViewHostingBaseLayer {
public:
    using TextViewHostingBaseLayer::TextViewHostingBaseLayer;
};

class TextViewCursorsHostingLayer : public TextViewHostingBaseLayer {
public:
    using TextViewHostingBaseLayer::TextViewHostingBaseLayer;
};

class TextViewSelectionHostingBaseLayer : public TextViewHostingBaseLayer {
public:
    using TextViewHostingBaseLayer::TextViewHostingBaseLayer;
};

class TextViewCursorLayer : public TextViewBaseLayer {
public:
    TextViewCursorLayer();
    explicit TextViewCursorLayer(const CALayer& layer);
    explicit TextViewCursorLayer(NSCoder& coder);

    const NSColor::Ptr& cursorColor() const { return cursorColor_; }

private:
    NSColor::Ptr cursorColor_ = NSColor::yellowColor();
};

class TextViewSelectionLayer : public TextViewBaseLayer {
public:
    TextViewSelectionLayer();
    explicit TextViewSelectionLayer(const CALayer& layer);
    explicit TextViewSelectionLayer(NSCoder& coder);

    const NSColor::Ptr& selectionColor() const { return selectionColor_; }

private:
    NSColor::Ptr selectionColor_ = NSColor::selectedTextBackgroundColor();
};

// Draws one layout fragment and covers its frame; the creator calls updateGeometry() next.
class TextViewFragmentLayer : public TextViewBaseLayer {
public:
    explicit TextViewFragmentLayer(std::shared_ptr<NSTextLayoutFragment> layoutFragment);
    // A copy of another fragment layer, placed at its fragment's frame and marked for display.
    explicit TextViewFragmentLayer(const TextViewFragmentLayer& layer);
    explicit TextViewFragmentLayer(NSCoder& coder);

    const std::shared_ptr<NSTextLayoutFragment>& layoutFragment() const { return layoutFragment_; }
    bool shouldShowLayerFrames() const { return shouldShowLayerFrames_; }
    void setShouldShowLayerFrames(bool show) { shouldShowLayerFrames_ = show; }
    const NSColor::Ptr& renderingSurfaceBoundsStrokeColor() const { return renderingSurfaceBoundsStrokeColor_; }
    const NSColor::Ptr& typographicBoundsStrokeColor() const { return typographicBoundsStrokeColor_; }

    // Covers the fragment's frame, at x 0 in the comparison; answers whether the frame changed.
    bool updateGeometry();
    void drawInContext(CGContext& context) override;

private:
    std::shared_ptr<NSTextLayoutFragment> layoutFragment_;
    bool shouldShowLayerFrames_ = false;
    NSColor::Ptr renderingSurfaceBoundsStrokeColor_ = NSColor::systemPinkColor();
    NSColor::Ptr typographicBoundsStrokeColor_ = NSColor::systemYellowColor();
};

} // namespace qo
