/*
 * Draws a table row's selection and separator from stored colours and one stored thickness, and
 * passes selection on to the cells. The setters only store a value and request display; the two
 * draw overrides replace the platform's drawing and share `fill`.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowItemView.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKit/NSGraphicsContext.h"

namespace qo {

namespace {

void fill(const NSColor::Ptr& color, const CGRect& rect)
{
    auto* context = NSGraphicsContext::currentContext();
    // Outside a drawing pass, or with a null colour, nothing is painted, so a null colour hides
    // the selection or the separator.
    if (!context || !color) return;
    color->setFill();
    context->cgContext().fillRect(rect);
}

}  // namespace

TableRowView::TableRowView(const CGRect& frame)
    : NSTableRowView(frame),
      separatorHeight_(pointsFromBacking(*this, 1).height),
      separatorColor_(NSColor::gridColor()),
      selectionColor_(NSColor::selectedContentBackgroundColor())
{
}

void TableRowView::setSeparatorHeight(CGFloat height)
{
    separatorHeight_ = height;
    setNeedsDisplay(true);
}

void TableRowView::setSeparatorColor(NSColor::Ptr color)
{
    separatorColor_ = std::move(color);
    setNeedsDisplay(true);
}

void TableRowView::setSelectionColor(NSColor::Ptr color)
{
    selectionColor_ = std::move(color);
    setNeedsDisplay(true);
}

void TableRowView::setSelected(bool selected)
{
    NSTableRowView::setSelected(selected);
    long columns = numberOfColumns();
    // Cells get the state read back from the base class, not the argument. Columns whose view is
    // missing or of another type are skipped by the cast.
    for (long column = 0; column < columns; ++column)
        if (auto* item = dynamic_cast<TableRowItemView*>(viewAtColumn(column))) item->setSelected(isSelected());
}

void TableRowView::drawSelectionInRect(const CGRect&)
{
    CGRect whole = bounds();
    // With bounds 24 high and a separator of 0.5, the fill is 24.5 high.
    fill(selectionColor_, CGRect(whole.origin.x, whole.origin.y, whole.size.width, whole.size.height + separatorHeight_));
}

void TableRowView::drawSeparatorInRect(const CGRect&)
{
    CGRect whole = bounds();
    // With the same numbers the line runs from 23.5 to 24, inside the bounds.
    fill(separatorColor_, CGRect(whole.minX(), whole.minY() + whole.size.height - separatorHeight_, whole.size.width,
                                 separatorHeight_));
}

}  // namespace qo
