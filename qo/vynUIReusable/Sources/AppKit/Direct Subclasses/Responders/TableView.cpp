/*
 * Sets up the spacing and grid of the table and limits where grid lines are drawn.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

void TableView::setup()
{
    C0TableView::setup();
    setIntercellSpacing(CGSize(0, pointsFromBacking(*this, 1).height));
    setGridStyleMask(GridLineStyle::solidHorizontalGridLineMask);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    setupUI();
}

void TableView::drawGridInClipRect(const CGRect& clipRect)
{
    // The last row's lower edge bounds the grid: with it at 60, a clip rectangle reaching down to
    // 200 is cut at 60, so empty space below gets no lines.
    CGRect lastRow = rectOfRow(numberOfRows() - 1);
    C0TableView::drawGridInClipRect(clipRect.intersection(CGRect(0, 0, lastRow.size.width, lastRow.maxY())));
}

}  // namespace qo
