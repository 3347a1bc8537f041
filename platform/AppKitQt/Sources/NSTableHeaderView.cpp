/*
 * Draws the titles above a table's columns and lets the user drag a column's right edge to resize
 * it. Column geometry comes from the table: headerRectOfColumn subtracts the clip view's sideways
 * scroll, and columnAtPoint adds it back. A drag runs through mouseDown, which records the column,
 * pointer and starting width, then mouseDragged, which derives each new width from them, and
 * mouseUp, which forgets the column.
 */
#include "AppKitQt/NSTableHeaderView.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSStringDrawing.h"
#include "AppKitQt/NSTableView.h"
#include "Foundation/NSNotificationCenter.h"

#include <cmath>

NSTableHeaderView::NSTableHeaderView(const CGRect& frame) : NSView(frame) {}

NSTableHeaderView::~NSTableHeaderView()
{
    // The table is told only while this is still its header, so a header that was already replaced
    // does not clear its successor.
    if (tableView_ && tableView_->headerView() == this) tableView_->forgetHeaderView({});
}

CGFloat NSTableHeaderView::scrollOffset() const
{
    if (!tableView_) return 0;
    auto* clip = dynamic_cast<NSClipView*>(tableView_->superview());
    return clip ? clip->bounds().origin.x : 0;
}

CGRect NSTableHeaderView::headerRectOfColumn(long column) const
{
    if (!tableView_) return CGRect();
    CGRect rect = tableView_->rectOfColumn(column);
    if (rect.isEmpty()) return CGRect();
    return CGRect(rect.minX() - scrollOffset(), 0, rect.size.width, bounds().size.height);
}

long NSTableHeaderView::columnAtPoint(const CGPoint& point) const
{
    if (!tableView_ || point.y < 0 || point.y >= bounds().size.height) return -1;
    // The header's y is no position in the table, so 0 stands in for it. Scrolled by 40, header x
    // 100 asks for table x 140.
    return tableView_->columnAtPoint(CGPoint(point.x + scrollOffset(), 0));
}

void NSTableHeaderView::drawRect(const CGRect&)
{
    auto* context = NSGraphicsContext::currentContext();
    if (!context) return;
    CGContext& cg = context->cgContext();
    CGRect whole = bounds();
    NSColor::controlBackgroundColor()->setFill();
    cg.fillRect(whole);
    NSColor::gridColor()->setFill();
    cg.fillRect(CGRect(whole.minX(), whole.maxY() - 1, whole.size.width, 1));
    if (!tableView_) return;
    const auto& columns = tableView_->tableColumns();
    NSAttributedString::Attributes attributes = {
        {NSForegroundColorAttributeName, Any(NSColor::headerTextColor())},
        {NSFontAttributeName, Any(NSFont::systemFontOfSize(11))},
    };
    for (long column = 0; column < long(columns.size()); ++column) {
        CGRect rect = headerRectOfColumn(column);
        if (rect.isEmpty() || rect.maxX() < whole.minX() || rect.minX() > whole.maxX()) continue;
        // A divider after each title, a little shorter than the header.
        NSColor::gridColor()->setFill();
        cg.fillRect(CGRect(rect.maxX() - 1, rect.minY() + 4, 1, rect.size.height - 8));
        CGRect text = rect.insetBy(6, 0);
        // Centres a 14-point band for the title: a header 24 high puts it from y 5 to 19.
        text.origin.y = (rect.size.height - 14) / 2;
        text.size.height = 14;
        drawInRect(NSString(columns[std::size_t(column)]->title()), text, attributes);
    }
}

void NSTableHeaderView::mouseDown(const NSEvent& event)
{
    resizedColumn_ = -1;
    if (!tableView_) return;
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    const auto& columns = tableView_->tableColumns();
    for (long column = 0; column < long(columns.size()); ++column) {
        CGRect rect = headerRectOfColumn(column);
        // A press counts within 3 points on either side of an edge, so an edge at 120 takes 117 to
        // 123. The first edge that matches decides, even if its column may not be resized.
        if (rect.isEmpty() || std::abs(point.x - rect.maxX()) > 3) continue;
        if (!(columns[std::size_t(column)]->resizingMask() & NSTableColumn::ResizingOptions::userResizingMask)) return;
        resizedColumn_ = column;
        dragStartX_ = point.x;
        startWidth_ = columns[std::size_t(column)]->width();
        return;
    }
}

void NSTableHeaderView::mouseDragged(const NSEvent& event)
{
    // The table can lose columns during a drag, so the stored index is checked again on each move.
    if (!tableView_ || resizedColumn_ < 0 || resizedColumn_ >= tableView_->numberOfColumns()) return;
    CGFloat x = convertPointFromView(event.locationInWindow(), nullptr).x;
    NSTableColumn& column = *tableView_->tableColumns()[std::size_t(resizedColumn_)];
    CGFloat old = column.width();
    // Measured from the start of the drag, not from the last move, so clamping at a limit adds up
    // no error. Pressed at 98 with width 100, a pointer at 130 gives 132.
    column.setWidth(startWidth_ + x - dragStartX_);
    if (column.width() == old) return;
    tableView_->tile();
    NSNotificationCenter::defaultCenter()->postNotificationName(
        NSTableViewColumnDidResizeNotification, tableView_,
        NSNotification::UserInfo{{"NSOldWidth", Any(double(old))}});
}

void NSTableHeaderView::mouseUp(const NSEvent&) { resizedColumn_ = -1; }
