// The drawing of NSTableView: the background, alternating or plain, and the grid.

#include "AppKitQt/NSTableView_p.h"

#include "AppKitQt/NSGraphicsContext.h"

#include <cmath>

void NSTableView::drawRect(const CGRect& dirtyRect)
{
    drawBackgroundInClipRect(dirtyRect);
    if (gridStyleMask_ != GridLineStyle::none) drawGridInClipRect(dirtyRect);
}

void NSTableView::drawBackgroundInClipRect(const CGRect& clipRect)
{
    auto* context = NSGraphicsContext::currentContext();
    if (!backgroundColor_ || !context) return;
    backgroundColor_->setFill();
    context->cgContext().fillRect(clipRect);
}

void NSTableView::drawGridInClipRect(const CGRect& clipRect)
{
    auto* context = NSGraphicsContext::currentContext();
    if (!gridColor_ || !context || clipRect.isEmpty()) return;
    CGContext& cg = context->cgContext();
    gridColor_->setFill();
    // The row offsets in tops_ are read below and may be stale after a change to the rows.
    rebuildOffsetsIfNeeded();
    bool horizontal = gridStyleMask_ & (GridLineStyle::solidHorizontalGridLineMask | GridLineStyle::dashedHorizontalGridLineMask);
    // Solid wins when both horizontal bits are set; dashes are drawn only without the solid bit.
    bool dashed = !(gridStyleMask_ & GridLineStyle::solidHorizontalGridLineMask);
    // Takes the y just below the line, which fills the point above it: bottom 20 covers 19 to 20.
    // Lines outside the clip are skipped.
    auto line = [&](CGFloat bottom) {
        if (bottom - 1 >= clipRect.maxY() || bottom <= clipRect.minY()) return;
        if (!dashed) {
            cg.fillRect(CGRect(clipRect.minX(), bottom - 1, clipRect.size.width, 1));
            return;
        }
        // Dashes start at multiples of 4, not at the clip's edge, so separately repainted parts
        // join up. A clip from x 10 starts at 8 and draws 8 to 10, then 12 to 14.
        for (CGFloat x = std::floor(clipRect.minX() / 4) * 4; x < clipRect.maxX(); x += 4)
            cg.fillRect(CGRect(x, bottom - 1, 2, 1));
    };
    if (horizontal) {
        NSRange range = rowsInRect(clipRect);
        for (long row = range.location; row < range.location + range.length; ++row)
            if (!hidden_.containsIndex(std::uint64_t(row))) line(tops_[std::size_t(row) + 1]);
        // Below the rows, lines go on at the row height.
        CGFloat step = rowHeight_ + intercellSpacing_.height;
        // A step of zero would never advance the loop.
        if (step >= 1)
            for (CGFloat bottom = tops_.back() + step; bottom - 1 < clipRect.maxY(); bottom += step) line(bottom);
    }
    if (gridStyleMask_ & GridLineStyle::solidVerticalGridLineMask)
        for (long column : shownColumns()) {
            CGFloat right = rectOfColumn(column).maxX();
            if (right - 1 < clipRect.maxX() && right > clipRect.minX())
                cg.fillRect(CGRect(right - 1, clipRect.minY(), 1, clipRect.size.height));
        }
}
