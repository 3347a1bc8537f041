#pragma once
// The text view of the source-code scroll view: redraw requests it can suppress while attributes are rebuilt,
// translucent bands behind highlighted lines, an optional page guide at a column, and the measured left margin
// of the text.

#include "AppKitQt/NSTextView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qo {

class QORSourceCodeTextView : public NSTextView {
public:
    explicit QORSourceCodeTextView(const CGRect& frame = CGRect());
    QORSourceCodeTextView(const CGRect& frame, std::shared_ptr<NSTextContainer> container);
    ~QORSourceCodeTextView() override;

    // While set, requests to redraw a rectangle are dropped.
    bool qor_shouldSkipDiplay() const { return shouldSkipDisplay_; }
    void qor_setShouldSkipDiplay(bool skip) { shouldSkipDisplay_ = skip; }
    // One character cell of the current font.
    CGSize qor_symbolSize() const { return symbolSize_; }
    void qor_setSymbolSize(CGSize size) { symbolSize_ = size; }
    // The page guide's column, in character cells.
    NSInteger qor_pageGuide() const { return pageGuide_; }
    void qor_setPageGuide(NSInteger column) { pageGuide_ = column; }
    bool qor_isPageGuideVisible() const { return pageGuideVisible_; }
    // Redraws the whole view.
    void qor_setPageGuideVisible(bool visible);

    // The bands drawn now, in the view's coordinates.
    const std::vector<CGRect>& highlightedLinesRects() const { return highlightedLinesRects_; }
    const NSColor::Ptr& highlightedLinesColor() const { return highlightedLinesColor_; }
    // The x of the first character's glyph box, as last measured.
    CGFloat textMargin() const { return textMargin_; }

    // Replaces the bands by those of the lines holding the characters at the UTF-16 offsets; offsets at or past
    // the end add none. The offsets are kept, so that the bands can follow the layout.
    void highlightLines(const std::vector<NSInteger>& offsets);
    void removeLineHighlights();
    // Places the bands of the kept offsets again, where the layout puts their lines now: after the font changed,
    // and by itself whenever the view's size changes (a new width, a text laid out taller or shorter).
    void updateLineHighlights();
    // Measures `textMargin` again; unchanged for an empty text.
    void updateTextMargin();

    // Told of the rectangle around the visible one that scrolling is about to show, before it is drawn.
    void qor_setOnPrepareContent(std::function<void(const CGRect&)> handler) { onPrepareContent_ = std::move(handler); }
    bool isCompatibleWithResponsiveScrolling() const override { return bool(onPrepareContent_); }
    // Asked for the tooltip of a character that has no tooltip attribute of its own.
    void qor_setToolTipSource(std::function<std::optional<std::string>(NSInteger)> source) { toolTipSource_ = std::move(source); }
    std::optional<std::string> toolTipAtCharacterIndex(NSInteger index) const override;
    void setFrameSize(const CGSize& size) override;
    void prepareContentInRect(const CGRect& rect) override;

    // The platform's background, then the page guide, then the bands.
    void drawViewBackgroundInRect(const CGRect& rect) override;
    using NSTextView::setNeedsDisplayInRect;
    void setNeedsDisplayInRect(const CGRect& rect, bool avoidAdditionalLayout) override;

private:
    void drawPageGuide();
    // The bands of the kept offsets; unchanged bands are drawn again only when asked.
    void placeLineHighlights(bool redrawsUnchanged);
    void redraw(const std::vector<CGRect>& rects);

    bool shouldSkipDisplay_ = false;
    CGSize symbolSize_;
    NSInteger pageGuide_ = 80;
    std::vector<CGRect> highlightedLinesRects_;
    std::vector<NSInteger> highlightedOffsets_;
    CGFloat textMargin_ = 0;
    NSColor::Ptr highlightedLinesColor_;
    bool pageGuideVisible_ = false;
    std::function<void(const CGRect&)> onPrepareContent_;
    std::function<std::optional<std::string>(NSInteger)> toolTipSource_;
};

}  // namespace qo
