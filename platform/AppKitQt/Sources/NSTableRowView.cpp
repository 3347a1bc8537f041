/*
 * Shows one table row: its background, selection or separator, the cell views placed in it and an
 * outline's triangle. The table fills cells_ and calls placeCell for the frames; pins_ keeps the
 * constraints of those cells that lay themselves out by constraints. Selecting a row passes the
 * matching background style on to its cells. State that affects drawing only requests a repaint,
 * and drawRect then reads it.
 */
#include "AppKitQt/NSTableRowView.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSTableCellView.h"
#include "AppKitQt/NSTableView.h"
#include "AppKitGui/QtConversions.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

NSTableRowView::NSTableRowView(const CGRect& frame) : NSView(frame) {}

void NSTableRowView::setSelected(bool selected)
{
    selected_ = selected;
    for (NSView* cell : cells_)
        if (auto* cellView = dynamic_cast<NSTableCellView*>(cell))
            cellView->setBackgroundStyle(selected ? NSTableCellView::BackgroundStyle::emphasized
                                                  : NSTableCellView::BackgroundStyle::normal);
    setNeedsDisplay(true);
}

void NSTableRowView::setEmphasized(bool emphasized)
{
    emphasized_ = emphasized;
    setNeedsDisplay(true);
}

void NSTableRowView::setSelectionHighlightStyle(SelectionHighlightStyle style)
{
    highlightStyle_ = style;
    setNeedsDisplay(true);
}

void NSTableRowView::setBackgroundColor(NSColor::Ptr color)
{
    backgroundColor_ = std::move(color);
    setNeedsDisplay(true);
}

long NSTableRowView::numberOfColumns() const { return long(cells_.size()); }

NSView* NSTableRowView::viewAtColumn(long column) const
{
    return column >= 0 && column < long(cells_.size()) ? cells_[std::size_t(column)] : nullptr;
}

void NSTableRowView::placeCell(Badge<NSTableView>, NSView& cell, const CGRect& frame)
{
    // A cell has at most one pin, found by its address; a cell placed by frame alone has none.
    auto pin = std::find_if(pins_.begin(), pins_.end(), [&](const Pin& p) { return p.cell == &cell; });
    if (cell.translatesAutoresizingMaskIntoConstraints()) {
        // A cell that has gone back to autoresizing must lose its old constraints, or they would
        // go on holding it at the earlier place.
        if (pin != pins_.end()) {
            NSLayoutConstraint::deactivateConstraints(pin->constraints);
            pins_.erase(pin);
        }
        cell.setFrame(frame);
        return;
    }
    if (pin == pins_.end()) {
        // The order left, top, width, height is relied on twice: by the constants array below and
        // by placedHeight, which returns entry 3.
        NSLayoutConstraint::List constraints = {
            cell.leftAnchor().constraintEqualToAnchor(leftAnchor(), frame.minX()),
            cell.topAnchor().constraintEqualToAnchor(topAnchor(), frame.minY()),
            cell.widthAnchor().constraintEqualToConstant(frame.size.width),
            cell.heightAnchor().constraintEqualToConstant(frame.size.height),
        };
        NSLayoutConstraint::activateConstraints(constraints);
        pins_.push_back({&cell, std::move(constraints)});
    } else {
        CGFloat constants[] = {frame.minX(), frame.minY(), frame.size.width, frame.size.height};
        for (std::size_t i = 0; i < 4; ++i)
            if (pin->constraints[i]->constant() != constants[i]) pin->constraints[i]->setConstant(constants[i]);
    }
    cell.setFrame(frame);
}

NSLayoutConstraint* NSTableRowView::placedHeight(Badge<NSTableView>, const NSView& cell) const
{
    auto pin = std::find_if(pins_.begin(), pins_.end(), [&](const Pin& p) { return p.cell == &cell; });
    return pin != pins_.end() ? pin->constraints[3].get() : nullptr;
}

void NSTableRowView::setDisclosure(Badge<NSOutlineView>, const CGRect& rect, bool expanded)
{
    if (rect == disclosureRect_ && expanded == disclosureExpanded_) return;
    disclosureRect_ = rect;
    disclosureExpanded_ = expanded;
    update();
}

void NSTableRowView::willRemoveSubview(NSView* view)
{
    // The pin holds a plain pointer to the cell, so it has to go before the view does; a later
    // view at the same address would otherwise match it.
    auto pin = std::find_if(pins_.begin(), pins_.end(), [&](const Pin& p) { return p.cell == view; });
    if (pin != pins_.end()) {
        NSLayoutConstraint::deactivateConstraints(pin->constraints);
        pins_.erase(pin);
    }
    // The entry becomes null instead of being erased, because positions are column numbers:
    // removing B from A, B, C leaves A, null, C.
    std::replace(cells_.begin(), cells_.end(), view, static_cast<NSView*>(nullptr));
}

void NSTableRowView::drawRect(const CGRect& dirtyRect)
{
    drawBackgroundInRect(dirtyRect);
    bool highlighted = isSelected() && highlightStyle_ != SelectionHighlightStyle::none;
    if (highlighted) drawSelectionInRect(dirtyRect);
    // A highlighted row covers its separator.
    if (!highlighted && tableView_ && (tableView_->gridStyleMask() & (NSTableView::GridLineStyle::solidHorizontalGridLineMask |
                                                      NSTableView::GridLineStyle::dashedHorizontalGridLineMask)))
        drawSeparatorInRect(dirtyRect);
}

void NSTableRowView::drawBackgroundInRect(const CGRect& dirtyRect)
{
    auto* context = NSGraphicsContext::currentContext();
    if (!backgroundColor_ || !context) return;
    backgroundColor_->setFill();
    context->cgContext().fillRect(dirtyRect);
}

void NSTableRowView::drawSelectionInRect(const CGRect& dirtyRect)
{
    auto* context = NSGraphicsContext::currentContext();
    if (!context) return;
    NSColor::Ptr colour = emphasized_ ? NSColor::selectedContentBackgroundColor()
                                      : NSColor::unemphasizedSelectedContentBackgroundColor();
    colour->setFill();
    context->cgContext().fillRect(bounds().intersection(dirtyRect));
}

void NSTableRowView::drawSeparatorInRect(const CGRect&)
{
    auto* context = NSGraphicsContext::currentContext();
    if (!context || !tableView_ || !tableView_->gridColor()) return;
    tableView_->gridColor()->setFill();
    CGRect whole = bounds();
    // The row is flipped, so maxY is its bottom: a row 20 high gets its line from y 19 to 20.
    context->cgContext().fillRect(CGRect(whole.minX(), whole.maxY() - 1, whole.size.width, 1));
}

void NSTableRowView::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the triangle lies on top of what it draws.
    NSView::paintEvent(event);
    if (disclosureRect_.isEmpty()) return;
    // The disclosure triangle: pointing right when collapsed, down when expanded.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPointF centre(disclosureRect_.midX(), disclosureRect_.midY());
    constexpr qreal half = 4;
    QPainterPath triangle;
    // Around a centre of (10, 10) the expanded triangle has corners (6, 8), (14, 8) and (10, 14);
    // the collapsed one has (8, 6), (14, 10) and (8, 14).
    if (disclosureExpanded_) {
        triangle.moveTo(centre + QPointF(-half, -half / 2));
        triangle.lineTo(centre + QPointF(half, -half / 2));
        triangle.lineTo(centre + QPointF(0, half));
    } else {
        triangle.moveTo(centre + QPointF(-half / 2, -half));
        triangle.lineTo(centre + QPointF(half, 0));
        triangle.lineTo(centre + QPointF(-half / 2, half));
    }
    triangle.closeSubpath();
    NSColor::Ptr colour = isSelected() && highlightStyle_ != SelectionHighlightStyle::none ? NSColor::whiteColor()
                                                                                          : NSColor::grayColor();
    // The colour is resolved inside the block, because a dynamic colour's cgColor depends on the
    // appearance current at that moment.
    effectiveAppearance()->performAsCurrentDrawingAppearance([&] {
        if (auto cg = colour->cgColor()) painter.fillPath(triangle, toQColor(*cg));
    });
}
