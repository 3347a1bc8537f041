// Views and their reuse in NSTableView: making and recycling row and cell views, the text cell of a data
// source's value, tiling the visible rows and scrolling a row into view.

#include "AppKitQt/NSTableView_p.h"

#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSScrollView.h"

#include <algorithm>
#include <string>

namespace {

// Keeps views for the rows in sight and reuses those that leave it. tile() drives this: it
// recycles stale and out-of-view rows first, then has makeRow() fill the gaps, so a freed view can
// serve at once. rows_ maps rows to their live views, while reusable_ keeps hidden ones by
// identifier for makeViewWithIdentifier(). fitToContent() sizes the table to its clip view before
// the rows in view are worked out. The flags tiling_ and fitting_ turn back nested calls.
const NSUserInterfaceItemIdentifier rowViewIdentifier("NSTableViewRowViewKey");

std::string textOfValue(const Any& value)
{
    if (const std::string* text = value.stringValue()) return *text;
    if (value.kind() == Any::Kind::boolean) return *value.boolValue() ? "1" : "0";
    if (auto integer = value.intValue()) return std::to_string(*integer);
    if (auto real = value.doubleValue()) {
        std::string text = std::to_string(*real);
        // The text arrives with six decimals: 2.500000 becomes 2.5, while 3.000000 loses its zeros
        // here and its bare point below, leaving 3.
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    return {};
}

// The cell that shows a data source's value: a label, centred across the cell's height.
class TextCell : public NSTableCellView {
public:
    TextCell()
    {
        setIdentifier(textCellIdentifier);
        auto* field = new TextCellField;
        addSubview(field);
        setTextField(field);
    }
    void setFrameSize(const CGSize& size) override
    {
        NSTableCellView::setFrameSize(size);
        placeField();
    }
    void setBackgroundStyle(BackgroundStyle style) override
    {
        NSTableCellView::setBackgroundStyle(style);
        if (NSTextField* field = textField())
            field->setTextColor(style == BackgroundStyle::emphasized ? NSColor::whiteColor() : NSColor::labelColor());
    }
    void placeField()
    {
        NSTextField* field = textField();
        if (!field) return;
        CGFloat height = std::min(field->intrinsicContentSize().height, bounds().size.height);
        field->setFrame(CGRect(2, (bounds().size.height - height) / 2, std::max<CGFloat>(bounds().size.width - 4, 0), height));
    }
};

} // namespace

// The view comes back still hidden and inside its last superview; makeRow() shows it and moves it
// if needed. A null result means none is waiting, so the caller makes one.
NSView* NSTableView::makeViewWithIdentifier(const NSUserInterfaceItemIdentifier& identifier, const void*)
{
    auto found = reusable_.find(identifier);
    if (found == reusable_.end() || found->second.empty()) return nullptr;
    NSView* view = found->second.back();
    found->second.pop_back();
    return view;
}

// A row made here outside the visible range lives only until the next tile() that runs through,
// which recycles it.
NSTableRowView* NSTableView::rowViewAtRow(long row, bool makeIfNecessary)
{
    if (auto found = rows_.find(row); found != rows_.end()) return found->second;
    if (!makeIfNecessary || row < 0 || row >= numberOfRows()) return nullptr;
    NSTableRowView* view = makeRow(row);
    view->setFrame(rectOfRow(row));
    placeCells(*view, row);
    return view;
}

NSView* NSTableView::viewAtColumn(long column, long row, bool makeIfNecessary)
{
    NSTableRowView* rowView = rowViewAtRow(row, makeIfNecessary);
    if (!rowView) return nullptr;
    long shown = shownIndexOfColumn(column);
    return rowView->viewAtColumn(shown);
}

long NSTableView::rowForView(const NSView* view) const
{
    for (; view && view != this; view = view->superview())
        for (const auto& [row, rowView] : rows_)
            if (rowView == view) return row;
    return -1;
}

long NSTableView::columnForView(const NSView* view) const
{
    auto shown = shownColumns();
    for (; view && view != this; view = view->superview()) {
        auto* rowView = dynamic_cast<const NSTableRowView*>(view->superview());
        // A row of another table nested in a cell is passed over, and the climb goes on to this
        // table's own.
        if (!rowView || rowView->tableView() != this) continue;
        for (long i = 0; i < rowView->numberOfColumns() && i < long(shown.size()); ++i)
            if (rowView->viewAtColumn(i) == view) return shown[std::size_t(i)];
    }
    return -1;
}

void NSTableView::enumerateAvailableRowViewsUsingBlock(const std::function<void(NSTableRowView&, long)>& block)
{
    // The block may cause tiling, which changes rows_; the copy keeps the loop's iterators valid.
    auto rows = rows_;
    for (auto& [row, view] : rows) block(*view, row);
}

NSView* NSTableView::textCellFor(NSTableColumn* column, long row)
{
    Any value = objectValueFromDataSource(column, row);
    if (value.isNull()) return nullptr;
    auto* cell = dynamic_cast<TextCell*>(makeViewWithIdentifier(textCellIdentifier, nullptr));
    if (!cell) cell = new TextCell;
    cell->setObjectValue(value);
    if (NSTextField* field = cell->textField()) field->setStringValue(textOfValue(value));
    cell->placeField();
    return cell;
}

// A row view comes from the delegate, else from the waiting ones, else it is new. Each cell comes
// from the delegate or, failing that, is a text cell; a column with neither keeps a null slot, so
// slots go on matching the shown columns.
NSTableRowView* NSTableView::makeRow(long row)
{
    NSTableRowView* rowView = rowViewFromDelegate(row);
    if (!rowView) rowView = dynamic_cast<NSTableRowView*>(makeViewWithIdentifier(rowViewIdentifier, nullptr));
    if (!rowView) {
        rowView = new NSTableRowView;
        rowView->setIdentifier(rowViewIdentifier);
    }
    rowView->setTableView({}, this);
    rowView->setSelectionHighlightStyle(highlightStyle_);
    rowView->setBackgroundColor(backgroundColor_);
    if (rowView->superview() != this) addSubview(rowView);
    rowView->setFrame(rectOfRow(row));
    auto shown = shownColumns();
    std::vector<NSView*>& cells = rowView->cells({});
    cells.assign(shown.size(), nullptr);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        NSTableColumn* column = columns_[std::size_t(shown[i])].get();
        NSView* cell = cellViewFromDelegate(column, row);
        if (!cell) cell = textCellFor(column, row);
        if (!cell) continue;
        if (cell->superview() != rowView) rowView->addSubview(cell);
        if (cell->isHidden()) cell->setHidden(false);
        cells[i] = cell;
    }
    // Entered before the cells are placed and the delegate is told, so that a call of
    // rowViewAtRow() from there finds this view instead of making a second one.
    rows_[row] = rowView;
    placeCells(*rowView, row);
    bool selected = isRowSelected(row);
    if (rowView->isSelected() != selected) rowView->setSelected(selected);
    if (rowView->isHidden()) rowView->setHidden(false);
    if (delegate_) delegate_->didAddRowView(*this, *rowView, row);
    return rowView;
}

void NSTableView::placeCells(NSTableRowView& rowView, long row)
{
    auto shown = shownColumns();
    CGRect rowRect = rectOfRow(row);
    const std::vector<NSView*>& cells = rowView.cells({});
    for (std::size_t i = 0; i < cells.size() && i < shown.size(); ++i) {
        NSView* cell = cells[i];
        if (!cell) continue;
        CGRect frame = frameOfCellAtColumn(shown[i], row);
        // Cell frames are in the table's coordinates but their parent is the row: a cell at y 41
        // in a row at y 40 goes to y 1.
        rowView.placeCell({}, *cell, frame.offsetBy(-rowRect.minX(), -rowRect.minY()));
    }
    configureRowView(rowView, row);
}

// The tallest cell decides, 34 for cells of 18 and 34, and rowHeight_ stands in when no cell has a
// height. Cells must have been placed already, as they are measured at their present width.
CGFloat NSTableView::measureRow(NSTableRowView& rowView, long)
{
    CGFloat height = 0;
    for (NSView* cell : rowView.cells({})) {
        if (!cell) continue;
        // The cell's height at its column's width, free of the height it was placed at.
        NSLayoutConstraint* placedHeight = rowView.placedHeight({}, *cell);
        if (placedHeight) placedHeight->setActive(false);
        auto width = cell->widthAnchor().constraintEqualToConstant(cell->frame().size.width);
        width->setActive(true);
        height = std::max(height, cell->fittingSize().height);
        width->setActive(false);
        if (placedHeight) placedHeight->setActive(true);
    }
    return height > 0 ? height : rowHeight_;
}

// Editing in the cell ends before the cell is put away, or it would go on in a view meant for
// another row. With an identifier the cell stays hidden in its row view; without one nothing could
// ask for it again, so it leaves.
void NSTableView::recycleCell(NSView* cell)
{
    if (editing_ && editing_->field && cell->isAncestorOf(editing_->field)) endEditing(false);
    if (cell->identifier()) {
        cell->setHidden(true);
        reusable_[*cell->identifier()].push_back(cell);
        return;
    }
    cell->removeFromSuperview();
}

// Leaves rows_ alone: the caller must erase or replace the entry. The delegate hears of the
// removal while the cells are still in place.
void NSTableView::recycle(NSTableRowView* rowView, long row)
{
    if (delegate_) delegate_->didRemoveRowView(*this, *rowView, row);
    for (NSView* cell : rowView->cells({}))
        if (cell) recycleCell(cell);
    rowView->cells({}).clear();
    if (rowView->identifier()) {
        rowView->setHidden(true);
        reusable_[*rowView->identifier()].push_back(rowView);
        return;
    }
    // Waiting views inside it move out before it goes.
    for (NSView* subview : rowView->subviews()) {
        if (!subview->identifier()) continue;
        auto& waiting = reusable_[*subview->identifier()];
        if (std::find(waiting.begin(), waiting.end(), subview) != waiting.end()) addSubview(subview);
    }
    rowView->removeFromSuperview();
}

void NSTableView::scheduleTile()
{
    if (tileScheduled_) return;
    tileScheduled_ = true;
    // Requests made before the timer fires share one tile(). If tile() runs earlier it clears the
    // flag and the timer finds nothing to do; if the table is destroyed first, Qt drops the call
    // with its context object.
    QTimer::singleShot(0, this, [this] {
        if (tileScheduled_) tile();
    });
}

void NSTableView::fitToContent()
{
    if (fitting_) return;
    fitting_ = true;
    rebuildOffsetsIfNeeded();
    CGSize size = frame().size;
    auto* clip = dynamic_cast<NSClipView*>(superview());
    if (clip) {
        CGSize visible = clip->bounds().size;
        // The columns follow the clip view's width as it changes, however the table's own frame got there
        // (its autoresizing mask may have widened it already).
        if (visible.width != fittedWidth_) resizeColumnsToFit(visible.width, fittedWidth_);
        fittedWidth_ = visible.width;
        // Rows that fit between the content insets scroll no further.
        const NSEdgeInsets insets = clip->contentInsets();
        visible.height = std::max<CGFloat>(visible.height - insets.top - insets.bottom, 0);
        CGFloat columnsWidth = 0;
        for (long column : shownColumns())
            columnsWidth += columns_[std::size_t(column)]->width() + intercellSpacing_.width;
        // The table fills at least the clear area: rows 120 high in a clip view of 300 with a top
        // inset of 28 give a height of 272.
        size = CGSize(std::max(columnsWidth, visible.width), std::max(tops_.back(), visible.height));
    }
    // A clip view's document stands at its origin, whatever a layout pass made of a table without constraints.
    if (clip && !(frame().origin == CGPoint())) setFrameOrigin(CGPoint());
    if (!(size == frame().size)) NSView::setFrameSize(size);
    if (headerView_) headerView_->update();
    fitting_ = false;
}

void NSTableView::tile()
{
    tileScheduled_ = false;
    // The scheduled flag is cleared even when this returns early: endUpdates() tiles for an open
    // block, and a nested call is dropped.
    if (updateDepth_ > 0 || tiling_) return;
    tiling_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{tiling_};

    rebuildOffsetsIfNeeded();
    fitToContent();
    for (std::uint64_t row : staleRows_)
        if (auto found = rows_.find(long(row)); found != rows_.end()) {
            recycle(found->second, long(row));
            rows_.erase(found);
        }
    staleRows_.removeAllIndexes();

    // A row made in one round can be recycled in the next, so these pointers are looked up in
    // rows_ before use.
    std::vector<NSTableRowView*> made;
    // Automatic heights change the rows in view as they are measured; a few rounds settle them.
    for (int round = 0; round < 4; ++round) {
        NSRange range = rowsInRect(visibleRect());
        for (auto it = rows_.begin(); it != rows_.end();) {
            long row = it->first;
            bool wanted = row >= range.location && row < range.location + range.length &&
                          !hidden_.containsIndex(std::uint64_t(row));
            if (wanted) {
                ++it;
                continue;
            }
            recycle(it->second, row);
            it = rows_.erase(it);
        }
        bool measured = false;
        for (long row = range.location; row < range.location + range.length; ++row) {
            if (hidden_.containsIndex(std::uint64_t(row)) || rows_.count(row)) continue;
            NSTableRowView* rowView = makeRow(row);
            made.push_back(rowView);
            // A height is measured once and kept until a reload or
            // noteHeightOfRowsWithIndexesChanged() sets it back to -1.
            if (!automaticHeights_ || heights_[std::size_t(row)] >= 0) continue;
            CGFloat height = measureRow(*rowView, row);
            heights_[std::size_t(row)] = height;
            if (height != rowHeight_) measured = true;
        }
        if (!measured) break;
        offsetsDirty_ = true;
        // With no spacing, ten rows assumed to be 20 high fill a view of 200; once measured at 40,
        // rows 5 to 9 fall outside and the next round recycles them.
        rebuildOffsetsIfNeeded();
        fitToContent();
    }
    for (auto& [row, rowView] : rows_) {
        rowView->setFrame(rectOfRow(row));
        placeCells(*rowView, row);
    }
    // A row made here is laid out at once, its cells' contents with it: no later pass is on its way.
    for (NSTableRowView* rowView : made)
        if (std::any_of(rows_.begin(), rows_.end(), [rowView](const auto& entry) { return entry.second == rowView; }))
            rowView->layoutSubtreeIfNeeded();
    update();
}

void NSTableView::setFrameSize(const CGSize& size)
{
    CGFloat oldWidth = frame().size.width;
    NSView::setFrameSize(size);
    if (fitting_) return;
    // In a clip view the columns follow the clip's width, which fitToContent() handles; the
    // table's own width counts only outside one.
    if (!dynamic_cast<NSClipView*>(superview())) resizeColumnsToFit(size.width, oldWidth);
    tile();
}

void NSTableView::layout()
{
    NSView::layout();
    tile();
}

void NSTableView::viewDidMoveToSuperview()
{
    if (NSScrollView* scrollView = enclosingScrollView()) scrollView->tile();
    scheduleTile();
}

void NSTableView::scrollRowToVisible(long row)
{
    auto* clip = dynamic_cast<NSClipView*>(superview());
    CGRect rect = rectOfRow(row);
    if (!clip || rect.size.height <= 0) return;
    // What the content insets leave clear of the views over them.
    const NSEdgeInsets insets = clip->contentInsets();
    const CGRect bounds = clip->bounds();
    const CGRect visible(bounds.minX(), bounds.minY() + insets.top, bounds.size.width,
                         std::max<CGFloat>(bounds.size.height - insets.top - insets.bottom, 0));
    CGPoint origin = bounds.origin;
    // With bounds from y 100, 300 high, and a top inset of 28, the clear part is 128 to 400. A row
    // at 110 to 130 moves the origin to 82; one at 420 to 440, with no bottom inset, moves it to
    // 140.
    if (rect.minY() < visible.minY()) origin.y = rect.minY() - insets.top;
    else if (rect.maxY() > visible.maxY()) origin.y = rect.maxY() + insets.bottom - bounds.size.height;
    else return;
    clip->scrollToPoint(origin);
}
