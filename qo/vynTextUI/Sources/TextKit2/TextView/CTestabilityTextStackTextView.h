#pragma once
// The layer-drawing text view: one fragment layer per layout fragment of the viewport, kept while its fragment
// lives and redrawn only when its geometry or outline changed, in a content layer over a layer of selection
// rectangles. Clicks and drags set the selections.

#include "vynTextUI/TextKit2/TextView/CBaseTextStackTextView.h"

#include <memory>
#include <vector>

namespace qo {

class CTestabilityTextStackTextView : public CBaseTextStackTextView {
public:
    CTestabilityTextStackTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame);
    // Over a new stack.
    explicit CTestabilityTextStackTextView(const CGRect& frame = CGRect());
    ~CTestabilityTextStackTextView() override;

    // Made on first use.
    virtual const std::shared_ptr<TextViewContentHostingLayer>& _contentLayer();
    virtual const std::shared_ptr<TextViewSelectionHostingBaseLayer>& _selectionLayer();

    // Puts the selection layer, then the content layer, into the view's layer, both as large as the view.
    virtual void _setupLayers();
    // One layer per visible, whole-point part of each selection rectangle; carets get none.
    virtual void _updateSelectionHighlights();

    void p_scrollViewFrameSizeDidChanged(NSEdgeInsets contentInsets, CGSize contentSize) override;
    void p_clipViewBoundsDidChanged(CGRect bounds) override;
    void t_performViewPortLayout() override;
    void t_performDocumentSizeEstimation(NSTextLayoutFragmentEnumerationOptions options) override;
    // Replaces the whole text in one editing transaction, keeps a selection, fits the frame and lays out.
    void p_replaceText(const NSString& string) override;
    void _setShouldWrapLines(bool wrap) override;
    void _performLayout(TextStackDocumentViewLayoutOrigin origin) override;

    void _handleViewportWillLayout(NSTextViewportLayoutController& controller) override;
    CGRect _handleViewportGetBounds(NSTextViewportLayoutController& controller) override;
    void _handleViewportConfigureFragment(NSTextViewportLayoutController& controller,
                                          const std::shared_ptr<NSTextLayoutFragment>& fragment) override;
    void _handleViewportDidLayout(NSTextViewportLayoutController& controller) override;
    void _handleLayerLayout() override;

    void viewDidMoveToWindow() override;
    void setFrameSize(const CGSize& size) override;
    // The grey ground; text and selections are layers.
    void drawRect(const CGRect& dirtyRect) override;
    // A plain left click (with Option: one more caret), once; anything else goes on unhandled.
    void mouseDown(const NSEvent& event) override;
    // A left drag that moved extends the selections from their anchors.
    void mouseDragged(const NSEvent& event) override;
    void mouseUp(const NSEvent& event) override;
    // Prepares the rectangle the base view widens the proposed one to.
    void prepareContentInRect(const CGRect& rect) override;
    // Nothing calls it here: Qt knows no live resize.
    virtual void viewDidEndLiveResize();
    bool isCompatibleWithResponsiveScrolling() const override { return true; }

private:
    // The scale of the window's screen, or 1 outside a window.
    CGFloat contentsScale() const;

    std::shared_ptr<TextViewContentHostingLayer> contentLayer_;
    std::shared_ptr<TextViewSelectionHostingBaseLayer> selectionLayer_;
    std::vector<std::shared_ptr<CALayer>> layersOfLastPass_;
};

} // namespace qo
