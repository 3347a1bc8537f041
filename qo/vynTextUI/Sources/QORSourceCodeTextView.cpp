/*
 * Keeps two lists for the line bands: the character offsets a client asked for and the rectangles
 * last computed from them. Placing turns offsets into line rectangles, and background drawing just
 * fills the stored rectangles, so the bands stay where they were last placed until something
 * places them again. A size change does so by itself; a change of layout at the same size needs a
 * call from the client. Tooltips and scroll preparation run the base class first and then a
 * handler set from outside.
 */
#include "vynTextUI/QORSourceCodeTextView.h"

#include "vynTextUI/AppKitLog.h"

#include "AppKit/NSBezierPath.h"
#include "AppKitQt/NSGraphicsContext.h"

namespace qo {

namespace {

// At an alpha of 0.2 the background and the page guide, both painted before the bands, still show
// through.
NSColor::Ptr bandColor() { return NSColor::yellowColor()->colorWithAlphaComponent(0.2); }

// Fills with source-over, the only compositing the drawing contexts here use.
void fill(const CGRect& rect, const NSColor::Ptr& color)
{
    color->setFill();
    NSBezierPath::bezierPathWithRect(rect)->fill();
}

}  // namespace

QORSourceCodeTextView::QORSourceCodeTextView(const CGRect& frame)
    : NSTextView(frame), highlightedLinesColor_(bandColor())
{
}

QORSourceCodeTextView::QORSourceCodeTextView(const CGRect& frame, std::shared_ptr<NSTextContainer> container)
    : NSTextView(frame, std::move(container)), highlightedLinesColor_(bandColor())
{
}

QORSourceCodeTextView::~QORSourceCodeTextView() { appKitLog()->traceDeinit(); }

std::optional<std::string> QORSourceCodeTextView::toolTipAtCharacterIndex(NSInteger index) const
{
    if (auto own = NSTextView::toolTipAtCharacterIndex(index)) return own;
    return toolTipSource_ ? toolTipSource_(index) : std::nullopt;
}

void QORSourceCodeTextView::qor_setPageGuideVisible(bool visible)
{
    pageGuideVisible_ = visible;
    setNeedsDisplay(true);
}

void QORSourceCodeTextView::highlightLines(const std::vector<NSInteger>& offsets)
{
    highlightedOffsets_ = offsets;
    // Forced, so giving the same offsets again still redraws their bands.
    placeLineHighlights(true);
}

void QORSourceCodeTextView::removeLineHighlights()
{
    highlightedOffsets_.clear();
    // Redraw before clearing: these rectangles are the sole record of where the old bands must be
    // erased.
    redraw(highlightedLinesRects_);
    highlightedLinesRects_.clear();
}

void QORSourceCodeTextView::updateLineHighlights() { placeLineHighlights(false); }

void QORSourceCodeTextView::placeLineHighlights(bool redrawsUnchanged)
{
    NSTextStorage* storage = textStorage();
    NSLayoutManager* layoutManager = this->layoutManager();
    if (!storage || !layoutManager) return;
    NSInteger length = storage->length();
    CGPoint origin = textContainerOrigin();
    std::vector<CGRect> rects;
    for (NSInteger offset : highlightedOffsets_) {
        // With a length of 10, offset 9 gets a band while 10 and -1 are skipped. Skipped offsets
        // stay in the kept list and count again once the text is long enough.
        if (offset < 0 || offset >= length) continue;
        NSInteger glyph = layoutManager->glyphIndexForCharacterAtIndex(offset);
        // The fragment is in container coordinates, so the container's origin is added to reach
        // the view's. It covers one laid-out row: in a wrapped paragraph just the row holding the
        // offset is marked.
        CGRect rect = layoutManager->lineFragmentRectForGlyphAtIndex(glyph).offsetBy(origin.x, origin.y);
        if (!rect.isEmpty()) rects.push_back(rect);
    }
    if (!redrawsUnchanged && rects == highlightedLinesRects_) return;
    // Old places are invalidated to erase the bands and new ones to paint them; the list is
    // replaced last because the first call still reads it.
    redraw(highlightedLinesRects_);
    redraw(rects);
    highlightedLinesRects_ = std::move(rects);
}

void QORSourceCodeTextView::setFrameSize(const CGSize& size)
{
    NSTextView::setFrameSize(size);
    // After the base call, so that the bands are measured against the new size. Without offsets
    // the layout is not queried at all.
    if (!highlightedOffsets_.empty()) updateLineHighlights();
}

void QORSourceCodeTextView::redraw(const std::vector<CGRect>& rects)
{
    for (const CGRect& rect : rects) setNeedsDisplayInRect(rect);
}

void QORSourceCodeTextView::updateTextMargin()
{
    NSLayoutManager* layoutManager = this->layoutManager();
    NSTextContainer* container = textContainer();
    if (string().length() == 0 || !layoutManager || !container) return;
    NSRange glyphs = layoutManager->glyphRangeForCharacterRange({0, 1});
    textMargin_ = layoutManager->boundingRectForGlyphRange(glyphs, *container).origin.x;
}

void QORSourceCodeTextView::drawViewBackgroundInRect(const CGRect& rect)
{
    NSTextView::drawViewBackgroundInRect(rect);
    if (!NSGraphicsContext::currentContext()) return;
    if (pageGuideVisible_) drawPageGuide();
    for (const CGRect& band : highlightedLinesRects_) fill(band, highlightedLinesColor_);
}

void QORSourceCodeTextView::drawPageGuide()
{
    // Column 80 with cells 7 wide gives 560.5; the half point centres the one-point line on a
    // pixel at scale 1. Column 0 gives 0.5 and is still drawn.
    CGFloat x = CGFloat(pageGuide_) * symbolSize_.width + 0.5;
    if (x <= 0) return;
    CGRect bounds = this->bounds();
    fill(CGRect(x, bounds.minY(), bounds.maxX() - x, bounds.size.height), NSColor::blackColor());
    auto line = NSBezierPath::bezierPath();
    line->moveToPoint(CGPoint(x, 0));
    line->lineToPoint(CGPoint(x, bounds.size.height));
    line->setLineWidth(1);
    NSColor::colorWithRed(0.863, 0.859, 0.863, 1)->setStroke();
    line->stroke();
}

void QORSourceCodeTextView::setNeedsDisplayInRect(const CGRect& rect, bool avoidAdditionalLayout)
{
    // A dropped request is not remembered, so whoever sets the flag must ask for a redraw after
    // clearing it.
    if (shouldSkipDisplay_) return;
    NSTextView::setNeedsDisplayInRect(rect, avoidAdditionalLayout);
}

void QORSourceCodeTextView::prepareContentInRect(const CGRect& rect)
{
    NSTextView::prepareContentInRect(rect);
    if (onPrepareContent_) onPrepareContent_(rect);
}

}  // namespace qo
