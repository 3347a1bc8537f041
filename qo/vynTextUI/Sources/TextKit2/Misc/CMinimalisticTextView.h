#pragma once
// The smallest text view over a text stack: its own viewport delegate, it draws the fragments of the last pass
// itself, shifted up by the viewport offset, with the selections in translucent magenta over them. Clicks and
// drags set the selection. It neither scrolls nor sizes itself to the text.

#include "vynFoundationObservables/NotificationObserver.h"
#include "vynTextUI/TextKit2/Types/CTextStack.h"

#include "AppKitQt/NSView.h"
#include "CoreText/CTLine.h"
#include "TextKit/NSTextViewportLayoutController.h"

#include <memory>
#include <vector>

class NSCoder;

namespace qo {

class CMinimalisticTextView : public NSView, public NSTextViewportLayoutControllerDelegate {
public:
    CMinimalisticTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame);
    // Made in code only: this stops the process.
    explicit CMinimalisticTextView(NSCoder& coder);
    ~CMinimalisticTextView() override;

    // Made on first use.
    virtual const std::shared_ptr<NotificationObserver>& _frameChangeObserver();
    virtual void _setFrameChangeObserver(std::shared_ptr<NotificationObserver> observer) { frameChangeObserver_ = std::move(observer); }
    virtual const std::vector<std::shared_ptr<NSTextLayoutFragment>>& _fragmentsToDraw() const { return fragmentsToDraw_; }
    virtual void _setFragmentsToDraw(std::vector<std::shared_ptr<NSTextLayoutFragment>> fragments) { fragmentsToDraw_ = std::move(fragments); }
    virtual const std::vector<CGRect>& _selectionsFramesToDraw() const { return selectionsFramesToDraw_; }
    virtual void _setSelectionsFramesToDraw(std::vector<CGRect> frames) { selectionsFramesToDraw_ = std::move(frames); }
    // How far down the document the view's top edge is.
    virtual CGFloat _viewportOffset() const { return viewportOffset_; }
    virtual void _setViewportOffset(CGFloat offset) { viewportOffset_ = offset; }

    virtual const std::shared_ptr<CTextStack>& textStack() const { return textStack_; }

    // Drawing, each into the context; a fragment's lines go below one another from its frame's origin, moved
    // up by the viewport offset.
    virtual void drawLineFragment(const NSTextLineFragment& lineFragment, CGPoint point, CGContext& context);
    // The line fragment's characters as one Core Text line.
    virtual CTLine makeLine(const NSTextLineFragment& lineFragment);
    virtual void drawLineFragmentWithCoreText(const NSTextLineFragment& lineFragment, CGPoint point, CGContext& context);
    virtual void drawLayoutFragmentByLines(const NSTextLayoutFragment& fragment, CGContext& context);
    virtual void drawLayoutFragment(const NSTextLayoutFragment& fragment, CGContext& context);
    virtual void drawLayoutFragments(const std::vector<std::shared_ptr<NSTextLayoutFragment>>& fragments, CGContext& context);
    // The highlight rectangles of the layout manager's selections, without the lines' trailing white space.
    virtual void updateSelectionHighlights();

    void textViewportLayoutControllerWillLayout(NSTextViewportLayoutController& controller) override;
    CGRect viewportBoundsForTextViewportLayoutController(NSTextViewportLayoutController& controller) override;
    void textViewportLayoutControllerConfigureRenderingSurfaceForTextLayoutFragment(
        NSTextViewportLayoutController& controller, const std::shared_ptr<NSTextLayoutFragment>& fragment) override;
    void textViewportLayoutControllerDidLayout(NSTextViewportLayoutController& controller) override;

    bool isFlipped() const override { return true; }
    // It fills its frame; the platform's views do not ask.
    virtual bool isOpaque() const { return true; }
    void drawRect(const CGRect& dirtyRect) override;
    // A click puts a caret where the navigation finds one, or clears the selection; a drag extends it.
    void mouseDown(const NSEvent& event) override;
    void mouseDragged(const NSEvent& event) override;

private:
    void setSelectionsAt(const NSEvent& event, bool extending);
    void frameDidChange();

    const std::shared_ptr<CTextStack> textStack_;
    std::shared_ptr<NotificationObserver> frameChangeObserver_;
    std::vector<std::shared_ptr<NSTextLayoutFragment>> fragmentsToDraw_;
    std::vector<CGRect> selectionsFramesToDraw_;
    CGFloat viewportOffset_ = 0;
};

} // namespace qo
