// NSTableView: its data source and delegate, its columns, and the rows' number and geometry. The other
// members sit in NSTableView+Topic.cpp by topic (updates, views, drawing, selection, editing).

#include "AppKitQt/NSTableView_p.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSWindow.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Keeps the table's columns and works out where rows and cells lie. Row data is cached in two
// steps: loadRowsIfNeeded() asks the data source for the count and the delegate for heights, and
// rebuildOffsetsIfNeeded() sums these into tops_, from which the row lookups read. Clearing
// rowCount_ voids both steps, setting offsetsDirty_ just the second, and the next lookup fills
// them again. Column changes go through columnsChanged(), which marks the live rows stale and
// schedules a tile. The header view and the scroll observer set up here are undone by the
// destructor.
NSTableView::NSTableView(const CGRect& frame) : NSView(frame)
{
    // Clicks and Tab give the table the keyboard, for arrow-key selection.
    setFocusPolicy(Qt::StrongFocus);
    setHeaderView(new NSTableHeaderView);
    boundsObserver_ = observeScrolling();
}

NSTableView::~NSTableView()
{
    // The observer's block holds a bare pointer to the table, so it has to go before the table's
    // members do.
    NSNotificationCenter::defaultCenter()->removeObserver(boundsObserver_);
    // Columns are shared and may outlive the table, so their pointer back to it is cleared.
    for (auto& column : columns_) column->setTableView({}, nullptr);
    for (auto& [row, view] : rows_) view->setTableView({}, nullptr);
    // A header that a scroll view shows goes with the scroll view, which hides it from now on.
    if (headerView_) {
        headerView_->setTableView({}, nullptr);
        if (!headerView_->superview()) delete headerView_;
    }
}

NSNotificationCenter::Token NSTableView::observeScrolling()
{
    return NSNotificationCenter::defaultCenter()->addObserverForName(
        NSViewBoundsDidChangeNotification, nullptr, nullptr, [this](const NSNotification& notification) {
            // The superviews are climbed at each notification, so the table can move to another
            // clip view without registering again.
            for (const NSView* view = superview(); view; view = view->superview())
                if (notification.object() == static_cast<const void*>(view)) {
                    tile();
                    if (headerView_) headerView_->update();
                    return;
                }
        });
}

// The new source is asked for its row count before this returns, so it must be ready to answer; a
// null one gives no rows.
void NSTableView::setDataSource(NSTableViewDataSource* dataSource)
{
    dataSource_ = dataSource;
    reloadData();
}

void NSTableView::setDelegate(NSTableViewDelegate* delegate)
{
    delegate_ = delegate;
    reloadData();
}

// Columns

void NSTableView::addTableColumn(std::shared_ptr<NSTableColumn> column)
{
    if (!column || column->tableView() == this) return;
    // The other table goes first: its removal clears the column's table pointer and would undo the
    // line below if run after it.
    if (column->tableView()) column->tableView()->removeTableColumn(column);
    column->setTableView({}, this);
    columns_.push_back(std::move(column));
    columnsChanged();
}

void NSTableView::removeTableColumn(const std::shared_ptr<NSTableColumn>& column)
{
    auto found = std::find(columns_.begin(), columns_.end(), column);
    if (found == columns_.end()) return;
    (*found)->setTableView({}, nullptr);
    columns_.erase(found);
    columnsChanged();
}

// The target counts in the finished order: moving 0 to 2 in A B C D takes A out, inserts it at 2
// and gives B C A D.
void NSTableView::moveColumn(long from, long to)
{
    if (from < 0 || to < 0 || from >= numberOfColumns() || to >= numberOfColumns() || from == to) return;
    auto column = columns_[std::size_t(from)];
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, std::move(column));
    columnsChanged();
}

void NSTableView::columnsChanged()
{
    // Cells belong to columns: every row is made again.
    for (auto& [row, view] : rows_) staleRows_.addIndex(std::uint64_t(row));
    if (headerView_) headerView_->update();
    // Scheduled rather than run, so that adding several columns in a row makes the rows again just
    // once.
    scheduleTile();
    update();
}

long NSTableView::columnWithIdentifier(const NSUserInterfaceItemIdentifier& identifier) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i]->identifier() == identifier) return long(i);
    return -1;
}

NSTableColumn* NSTableView::tableColumnWithIdentifier(const NSUserInterfaceItemIdentifier& identifier) const
{
    long column = columnWithIdentifier(identifier);
    return column < 0 ? nullptr : columns_[std::size_t(column)].get();
}

std::vector<long> NSTableView::shownColumns() const
{
    std::vector<long> shown;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (!columns_[i]->isHidden()) shown.push_back(long(i));
    return shown;
}

long NSTableView::shownIndexOfColumn(long column) const
{
    auto shown = shownColumns();
    auto found = std::find(shown.begin(), shown.end(), column);
    return found == shown.end() ? -1 : long(found - shown.begin());
}

// Each rect takes in the full spacing, so neighbours meet without a gap: widths 100 and 50 with a
// spacing of 3 put column 1 at x 103, 53 wide.
CGRect NSTableView::rectOfColumn(long column) const
{
    if (column < 0 || column >= numberOfColumns() || columns_[std::size_t(column)]->isHidden()) return CGRect();
    CGFloat x = 0;
    for (long i = 0; i < column; ++i)
        if (!columns_[std::size_t(i)]->isHidden()) x += columns_[std::size_t(i)]->width() + intercellSpacing_.width;
    rebuildOffsetsIfNeeded();
    CGFloat height = std::max(bounds().size.height, tops_.empty() ? 0 : tops_.back());
    return CGRect(x, 0, columns_[std::size_t(column)]->width() + intercellSpacing_.width, height);
}

long NSTableView::columnAtPoint(const CGPoint& point) const
{
    for (long column : shownColumns()) {
        CGRect rect = rectOfColumn(column);
        if (point.x >= rect.minX() && point.x < rect.maxX()) return column;
    }
    return -1;
}

void NSTableView::setColumnAutoresizingStyle(ColumnAutoresizingStyle style)
{
    autoresizingStyle_ = style;
    // -1 equals no real width, so the columns are fitted even though the table's width is the
    // same.
    resizeColumnsToFit(bounds().size.width, -1);
}

void NSTableView::resizeColumnsToFit(CGFloat width, CGFloat oldWidth)
{
    if (autoresizingStyle_ == ColumnAutoresizingStyle::none || width == oldWidth) return;
    std::vector<NSTableColumn*> resizable;
    CGFloat total = 0;
    for (long column : shownColumns()) {
        NSTableColumn* c = columns_[std::size_t(column)].get();
        total += c->width() + intercellSpacing_.width;
        if (c->resizingMask() & NSTableColumn::ResizingOptions::autoresizingMask) resizable.push_back(c);
    }
    if (resizable.empty()) return;
    CGFloat delta = width - total;
    if (std::abs(delta) < 0.001) return;
    switch (autoresizingStyle_) {
    case ColumnAutoresizingStyle::none: return;
    case ColumnAutoresizingStyle::uniform: {
        // Shared equally; what a column's limits refuse goes to the others.
        std::vector<NSTableColumn*> open = resizable;
        while (std::abs(delta) >= 0.001 && !open.empty()) {
            // With 30 to add to three columns of 100, the first limited to 105, the share is 10
            // each; the first refuses 5, and the second pass gives the others 2.5 more, ending at
            // 105, 112.5 and 112.5.
            CGFloat share = delta / CGFloat(open.size());
            std::vector<NSTableColumn*> next;
            for (NSTableColumn* c : open) {
                CGFloat before = c->width();
                c->setWidth({}, std::clamp(before + share, c->minWidth(), c->maxWidth()));
                delta -= c->width() - before;
                if (c->width() == before + share) next.push_back(c);
            }
            // When no column met a limit the whole difference has been placed; stopping here also
            // keeps a rounding remainder from going round again.
            if (next.size() == open.size()) break;
            open = std::move(next);
        }
        break;
    }
    case ColumnAutoresizingStyle::sequential:
    case ColumnAutoresizingStyle::lastColumnOnly:
    case ColumnAutoresizingStyle::reverseSequential:
    case ColumnAutoresizingStyle::firstColumnOnly: {
        bool fromLast = autoresizingStyle_ == ColumnAutoresizingStyle::sequential ||
                        autoresizingStyle_ == ColumnAutoresizingStyle::lastColumnOnly;
        bool onlyOne = autoresizingStyle_ == ColumnAutoresizingStyle::lastColumnOnly ||
                       autoresizingStyle_ == ColumnAutoresizingStyle::firstColumnOnly;
        // The walk starts at the last column for these two styles. With 60 to lose, a last column
        // of 80 with a minimum of 50 gives up 30; sequential seeks the rest in the columns before
        // it, lastColumnOnly leaves it.
        if (fromLast) std::reverse(resizable.begin(), resizable.end());
        for (NSTableColumn* c : resizable) {
            CGFloat before = c->width();
            c->setWidth({}, std::clamp(before + delta, c->minWidth(), c->maxWidth()));
            delta -= c->width() - before;
            if (onlyOne || std::abs(delta) < 0.001) break;
        }
        break;
    }
    }
    columnsChanged();
}

void NSTableView::sizeLastColumnToFit()
{
    auto shown = shownColumns();
    if (shown.empty()) return;
    NSTableColumn* last = columns_[std::size_t(shown.back())].get();
    CGFloat others = 0;
    for (long column : shown) others += columns_[std::size_t(column)]->width() + intercellSpacing_.width;
    // The sum still holds the last column's spacing: widths 100 and 80 with a spacing of 3 leave
    // 106, so in bounds of 300 the last column becomes 194, limits permitting.
    others -= last->width();
    CGFloat width = std::clamp(bounds().size.width - others, last->minWidth(), last->maxWidth());
    if (width == last->width()) return;
    last->setWidth({}, width);
    columnsChanged();
    fitToContent();
}

// Rows and their geometry

long NSTableView::rowCountFromDataSource() { return dataSource_ ? dataSource_->numberOfRowsInTableView(*this) : 0; }

NSView* NSTableView::cellViewFromDelegate(NSTableColumn* column, long row)
{
    return delegate_ ? delegate_->viewForTableColumn(*this, column, row) : nullptr;
}

NSTableRowView* NSTableView::rowViewFromDelegate(long row)
{
    return delegate_ ? delegate_->rowViewForRow(*this, row) : nullptr;
}

std::optional<CGFloat> NSTableView::rowHeightFromDelegate(long row)
{
    return delegate_ ? delegate_->heightOfRow(*this, row) : std::nullopt;
}

bool NSTableView::shouldSelectRowFromDelegate(long row) { return !delegate_ || delegate_->shouldSelectRow(*this, row); }

std::optional<NSIndexSet> NSTableView::proposedSelectionFromDelegate(const NSIndexSet& proposed)
{
    return delegate_ ? delegate_->selectionIndexesForProposedSelection(*this, proposed) : std::nullopt;
}

Any NSTableView::objectValueFromDataSource(NSTableColumn* column, long row)
{
    return dataSource_ ? dataSource_->objectValueForTableColumn(*this, column, row) : Any();
}

void NSTableView::setObjectValueInDataSource(const Any& value, NSTableColumn* column, long row)
{
    if (dataSource_) dataSource_->setObjectValueForTableColumn(*this, value, column, row);
}

bool NSTableView::shouldEditFromDelegate(NSTableColumn* column, long row)
{
    return !delegate_ || delegate_->shouldEditTableColumn(*this, column, row);
}

const NSNotificationName& NSTableView::selectionDidChangeNotificationName() const
{
    return NSTableViewSelectionDidChangeNotification;
}

void NSTableView::tellDelegateSelectionDidChange(const NSNotification& notification)
{
    if (delegate_) delegate_->tableViewSelectionDidChange(notification);
}

CGFloat NSTableView::indentationOfCell(long, long) const { return 0; }

void NSTableView::configureRowView(NSTableRowView&, long) {}

bool NSTableView::handleClick(long, long, const CGPoint&, const NSEvent&) { return false; }

bool NSTableView::handleKey(const std::string&, std::uint64_t) { return false; }

// Even a const lookup can set off this load, hence the const_cast for the two calls that are not
// const. The data source must not ask for numberOfRows() while it counts: rowCount_ is still empty
// then, and the load would start over.
void NSTableView::loadRowsIfNeeded() const
{
    if (rowCount_) return;
    auto* self = const_cast<NSTableView*>(this);
    long count = std::max(0L, self->rowCountFromDataSource());
    // Set before the heights are asked for, so a delegate that calls numberOfRows() gets this
    // count and no second load.
    rowCount_ = count;
    heights_.assign(std::size_t(count), -1);
    if (!automaticHeights_)
        for (long row = 0; row < count; ++row)
            if (auto height = self->rowHeightFromDelegate(row)) heights_[std::size_t(row)] = std::max<CGFloat>(*height, 0);
    offsetsDirty_ = true;
}

// A height of 0 counts as a real one; only a negative entry falls back to rowHeight_. The rows
// must be loaded and the index in range.
CGFloat NSTableView::heightOfRowContent(long row) const
{
    CGFloat height = heights_[std::size_t(row)];
    return height >= 0 ? height : rowHeight_;
}

void NSTableView::rebuildOffsetsIfNeeded() const
{
    loadRowsIfNeeded();
    if (!offsetsDirty_) return;
    offsetsDirty_ = false;
    long count = *rowCount_;
    // One entry more than there are rows, the last being the total. Three rows of 20 with a
    // spacing of 2 and row 1 hidden give 0, 22, 22, 44: a hidden row shares its top with the next.
    tops_.assign(std::size_t(count) + 1, 0);
    CGFloat y = 0;
    for (long row = 0; row < count; ++row) {
        tops_[std::size_t(row)] = y;
        if (!hidden_.containsIndex(std::uint64_t(row))) y += heightOfRowContent(row) + intercellSpacing_.height;
    }
    tops_[std::size_t(count)] = y;
}

long NSTableView::numberOfRows() const
{
    loadRowsIfNeeded();
    return *rowCount_;
}

CGRect NSTableView::rectOfRow(long row) const
{
    if (row < 0 || row >= numberOfRows()) return CGRect();
    rebuildOffsetsIfNeeded();
    CGFloat top = tops_[std::size_t(row)];
    return CGRect(0, top, bounds().size.width, tops_[std::size_t(row) + 1] - top);
}

CGRect NSTableView::frameOfCellAtColumn(long column, long row) const
{
    CGRect columnRect = rectOfColumn(column), rowRect = rectOfRow(row);
    if (columnRect.isEmpty() || rowRect.size.width <= 0) return CGRect();
    CGFloat indent = indentationOfCell(column, row);
    CGFloat x = columnRect.minX() + intercellSpacing_.width / 2 + indent;
    CGFloat width = std::max<CGFloat>(columnRect.size.width - intercellSpacing_.width - indent, 0);
    CGFloat height = std::max<CGFloat>(rowRect.size.height - intercellSpacing_.height, 0);
    // Half the spacing is left on each side: in a column at x 103, 53 wide, and a row at y 22, 22
    // high, a spacing of 3 by 2 without indent gives (104.5, 23) and 50 by 20.
    return CGRect(x, rowRect.minY() + intercellSpacing_.height / 2, width, height);
}

long NSTableView::rowAtPoint(const CGPoint& point) const
{
    rebuildOffsetsIfNeeded();
    if (point.y < 0 || point.y >= tops_.back() || point.x < 0 || point.x >= bounds().size.width) return -1;
    // The search finds the first top beyond the point, and the row is the one before it. With tops
    // 0, 22, 22, 44 a y of 22 gives row 2, stepping past hidden row 1.
    auto after = std::upper_bound(tops_.begin(), tops_.end(), point.y);
    return std::clamp(long(after - tops_.begin()) - 1, 0L, *rowCount_ - 1);
}

NSRange NSTableView::rowsInRect(const CGRect& rect) const
{
    rebuildOffsetsIfNeeded();
    CGFloat total = tops_.back();
    if (rect.isEmpty() || rect.maxY() <= 0 || rect.minY() >= total || *rowCount_ == 0) return NSRange(0, 0);
    auto first = std::upper_bound(tops_.begin(), tops_.end(), std::max<CGFloat>(rect.minY(), 0)) - tops_.begin() - 1;
    // A row that begins just where the rect ends is left out: with tops 0, 22, 22, 44 a rect from
    // 10 to 22 gives row 0 alone. The range can still contain hidden rows, which tile() skips.
    auto last = std::lower_bound(tops_.begin(), tops_.end(), std::min(rect.maxY(), total)) - tops_.begin() - 1;
    first = std::clamp<long>(first, 0, *rowCount_ - 1);
    last = std::clamp<long>(last, first, *rowCount_ - 1);
    return NSRange(first, last - first + 1);
}

void NSTableView::setRowHeight(CGFloat height)
{
    rowHeight_ = std::max<CGFloat>(height, 0);
    offsetsDirty_ = true;
    scheduleTile();
}

void NSTableView::setUsesAutomaticRowHeights(bool uses)
{
    if (uses == automaticHeights_) return;
    automaticHeights_ = uses;
    // The cached heights are the delegate's answers in one mode and measured ones in the other, so
    // they have to be loaded anew.
    reloadData();
}

void NSTableView::setIntercellSpacing(const CGSize& spacing)
{
    intercellSpacing_ = spacing;
    offsetsDirty_ = true;
    columnsChanged();
}

void NSTableView::setGridStyleMask(unsigned mask)
{
    gridStyleMask_ = mask;
    update();
    for (auto& [row, view] : rows_) view->update();
}

void NSTableView::setGridColor(NSColor::Ptr color)
{
    gridColor_ = std::move(color);
    update();
}

void NSTableView::setBackgroundColor(NSColor::Ptr color)
{
    backgroundColor_ = std::move(color);
    // Live row views were given the old colour when made; later ones get the new one from
    // makeRow().
    for (auto& [row, view] : rows_) view->setBackgroundColor(backgroundColor_);
    update();
}

void NSTableView::setSelectionHighlightStyle(SelectionHighlightStyle style)
{
    highlightStyle_ = style;
    for (auto& [row, view] : rows_) view->setSelectionHighlightStyle(style);
}

void NSTableView::setHeaderView(NSTableHeaderView* headerView)
{
    // Setting the same header again must stop here, or it would be deleted or taken out below
    // while still in use.
    if (headerView == headerView_) return;
    // A header without a superview belongs to the table and is deleted; one inside a view is only
    // taken out of it.
    if (headerView_) {
        headerView_->setTableView({}, nullptr);
        if (headerView_->superview()) headerView_->removeFromSuperview();
        else delete headerView_;
    }
    headerView_ = headerView;
    if (headerView_) headerView_->setTableView({}, this);
    if (NSScrollView* scrollView = enclosingScrollView()) scrollView->tile();
}
