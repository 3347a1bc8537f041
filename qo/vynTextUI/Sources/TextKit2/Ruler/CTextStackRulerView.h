#pragma once
// Line numbers beside a text view of a text stack: on request, for the text view's scroll position, it numbers
// the lines of the viewport's layout fragments (a paragraph's first line, and the empty line after a final
// line break) and draws them. Its owner places it and asks it again after each scroll or layout.

#include "vynTextUI/TextKit2/Types/CTextStack.h"

#include "AppKitQt/NSView.h"
#include "CoreText/CTLine.h"

#include <memory>
#include <vector>

class NSCoder;

namespace qo {

// One number: its typeset line and the text position it is drawn at, in ruler coordinates.
struct STextStackRulerLine {
    CTLine line;
    CGPoint position;
};

class CTextStackRulerView : public NSView {
public:
    explicit CTextStackRulerView(std::shared_ptr<CTextStack> textStack);
    // Made in code only: this stops the process.
    explicit CTextStackRulerView(NSCoder& coder);

    // The width owners give the ruler.
    const CGFloat x_defaultThickness = 24.0;

    virtual const std::vector<STextStackRulerLine>& _lines() const { return lines_; }
    virtual void _setLines(std::vector<STextStackRulerLine> lines) { lines_ = std::move(lines); }

    // Numbers the viewport again for the text view's scroll position (only its y counts) and redraws;
    // without a superview nothing changes.
    void x_invalidate(CGPoint contentOffset);
    void drawLines(CGContext& context);

    bool isFlipped() const override { return true; }
    // It fills its frame; the platform's views do not ask.
    virtual bool isOpaque() const { return true; }
    void drawRect(const CGRect& dirtyRect) override;

private:
    STextStackRulerLine _makeLine(int number, const NSTextLineFragment& lineFragment,
                                  const NSTextLayoutFragment& textLayoutFragment, bool isDocumentEmpty,
                                  CGFloat viewportOffset);

    const std::shared_ptr<CTextStack> textStack_;
    std::vector<STextStackRulerLine> lines_;
};

} // namespace qo
