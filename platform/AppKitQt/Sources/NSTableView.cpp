#include "AppKitQt/NSTableView.h"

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

namespace {

const NSUserInterfaceItemIdentifier rowViewIdentifier("NSTableViewRowViewKey");
const NSUserInterfaceItemIdentifier textCellIdentifier("NSTableViewTextCellKey");

// The characters of the arrow keys, as key events carry them.
const std::string upArrow = "\xEF\x9C\x80";
const std::string downArrow = "\xEF\x9C\x81";

std::string textOfValue(const Any& value)
{
    if (const std::string* text = value.stringValue()) return *text;
    if (value.kind() == Any::Kind::boolean) return *value.boolValue() ? "1" : "0";
    if (auto integer = value.intValue()) return std::to_string(*integer);
    if (auto real = value.doubleValue()) {
        std::string text = std::to_string(*real);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    return {};
}

// A text cell's label, which tells its table when an edit of it is given up.
class TextCellField : public NSTextField {
public:
    TextCellField()
    {
        setEditable(false);
        setSelectable(false);
        setBezeled(false);
        setDrawsBackground(false);
        setLineBreakMode(NSLineBreakMode::byTruncatingTail);
        setMaximumNumberOfLines(1);
    }
    bool abortEditing() override
    {
        bool aborted = NSTextField::abortEditing();
        if (onAbort) onAbort();
        return aborted;
    }
    std::function<void()> onAbort;
};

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

NSIndexSet rangeSet(long from, long to)
{
    if (from > to) std::swap(from, to);
    return NSIndexSet::indexSetWithIndexesInRange({std::uint64_t(from), std::uint64_t(to - from + 1)});
}

} // namespace

// Ends a cell's editing when its field does.
class NSTableView::Editing : public NSControlTextEditingDelegate {
public:
    explicit Editing(NSTableView& table) : table_(table) {}
    void controlTextDidEndEditing(const NSNotification&) override
    {
        QTimer::singleShot(0, &table_, [table = QPointer<NSTableView>(&table_)] {
            if (table) table->endEditing(true);
        });
    }
    NSTextField* field = nullptr;

private:
    NSTableView& table_;
};

NSTableView::NSTableView(const CGRect& frame) : NSView(frame)
{
    // Clicks and Tab give the table the keyboard, for arrow-key selection.
    setFocusPolicy(Qt::StrongFocus);
    setHeaderView(new NSTableHeaderView);
    boundsObserver_ = observeScrolling();
}

NSTableView::~NSTableView()
{
    NSNotificationCenter::defaultCenter()->removeObserver(boundsObserver_);
    for (auto& column : columns_) column->tableView_ = nullptr;
    for (auto& [row, view] : rows_) view->tableView_ = nullptr;
    // A header that a scroll view shows goes with the scroll view, which hides it from now on.
    if (headerView_) {
        headerView_->tableView_ = nullptr;
        if (!headerView_->superview()) delete headerView_;
    }
}

NSNotificationCenter::Token NSTableView::observeScrolling()
{
    return NSNotificationCenter::defaultCenter()->addObserverForName(
        NSViewBoundsDidChangeNotification, nullptr, nullptr, [this](const NSNotification& notification) {
            for (const NSView* view = superview(); view; view = view->superview())
                if (notification.object() == static_cast<const void*>(view)) {
                    tile();
                    if (headerView_) headerView_->update();
                    return;
                }
        });
}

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
    if (!column || column->tableView_ == this) return;
    if (column->tableView_) column->tableView_->removeTableColumn(column);
    column->tableView_ = this;
    columns_.push_back(std::move(column));
    columnsChanged();
}

void NSTableView::removeTableColumn(const std::shared_ptr<NSTableColumn>& column)
{
    auto found = std::find(columns_.begin(), columns_.end(), column);
    if (found == columns_.end()) return;
    (*found)->tableView_ = nullptr;
    columns_.erase(found);
    columnsChanged();
}

void NSTableView::moveColumn(long from, long to)
{
    if (from < 0 || to < 0 || from >= numberOfColumns() || to >= numberOfColumns() || from == to) return;
    auto column = columns_[std::size_t(from)];
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, std::move(column));
    columnsChanged();
}

void NSTableColumn::changed()
{
    if (tableView_) tableView_->columnsChanged();
}

void NSTableView::columnsChanged()
{
    // Cells belong to columns: every row is made again.
    for (auto& [row, view] : rows_) staleRows_.addIndex(std::uint64_t(row));
    if (headerView_) headerView_->update();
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
            CGFloat share = delta / CGFloat(open.size());
            std::vector<NSTableColumn*> next;
            for (NSTableColumn* c : open) {
                CGFloat before = c->width();
                c->width_ = std::clamp(before + share, c->minWidth(), c->maxWidth());
                delta -= c->width_ - before;
                if (c->width_ == before + share) next.push_back(c);
            }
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
        if (fromLast) std::reverse(resizable.begin(), resizable.end());
        for (NSTableColumn* c : resizable) {
            CGFloat before = c->width();
            c->width_ = std::clamp(before + delta, c->minWidth(), c->maxWidth());
            delta -= c->width_ - before;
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
    others -= last->width();
    CGFloat width = std::clamp(bounds().size.width - others, last->minWidth(), last->maxWidth());
    if (width == last->width()) return;
    last->width_ = width;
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

void NSTableView::loadRowsIfNeeded() const
{
    if (rowCount_) return;
    auto* self = const_cast<NSTableView*>(this);
    long count = std::max(0L, self->rowCountFromDataSource());
    rowCount_ = count;
    heights_.assign(std::size_t(count), -1);
    if (!automaticHeights_)
        for (long row = 0; row < count; ++row)
            if (auto height = self->rowHeightFromDelegate(row)) heights_[std::size_t(row)] = std::max<CGFloat>(*height, 0);
    offsetsDirty_ = true;
}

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
    return CGRect(x, rowRect.minY() + intercellSpacing_.height / 2, width, height);
}

long NSTableView::rowAtPoint(const CGPoint& point) const
{
    rebuildOffsetsIfNeeded();
    if (point.y < 0 || point.y >= tops_.back() || point.x < 0 || point.x >= bounds().size.width) return -1;
    auto after = std::upper_bound(tops_.begin(), tops_.end(), point.y);
    return std::clamp(long(after - tops_.begin()) - 1, 0L, *rowCount_ - 1);
}

NSRange NSTableView::rowsInRect(const CGRect& rect) const
{
    rebuildOffsetsIfNeeded();
    CGFloat total = tops_.back();
    if (rect.isEmpty() || rect.maxY() <= 0 || rect.minY() >= total || *rowCount_ == 0) return NSRange(0, 0);
    auto first = std::upper_bound(tops_.begin(), tops_.end(), std::max<CGFloat>(rect.minY(), 0)) - tops_.begin() - 1;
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
    if (headerView == headerView_) return;
    if (headerView_) {
        headerView_->tableView_ = nullptr;
        if (headerView_->superview()) headerView_->removeFromSuperview();
        else delete headerView_;
    }
    headerView_ = headerView;
    if (headerView_) headerView_->tableView_ = this;
    if (NSScrollView* scrollView = enclosingScrollView()) scrollView->tile();
}

// Reloads and updates

void NSTableView::reloadData()
{
    if (editing_) endEditing(false);
    for (auto& [row, view] : rows_) staleRows_.addIndex(std::uint64_t(row));
    rowCount_.reset();
    long count = numberOfRows();
    if (count > 0) hidden_.removeIndexesInRange({std::uint64_t(count), std::uint64_t(-1) - std::uint64_t(count)});
    else hidden_.removeAllIndexes();
    NSIndexSet kept = selection_;
    if (count > 0) kept.removeIndexesInRange({std::uint64_t(count), std::uint64_t(-1) - std::uint64_t(count)});
    else kept.removeAllIndexes();
    if (!(kept == selection_)) changeSelection(kept);
    tile();
}

void NSTableView::reloadDataForRowIndexes(const NSIndexSet& rows, const NSIndexSet&)
{
    invalidateRowViews(rows);
    tile();
}

void NSTableView::invalidateRowViews(const NSIndexSet& rows)
{
    for (std::uint64_t row : rows)
        if (rows_.count(long(row))) staleRows_.addIndex(row);
    scheduleTile();
}

void NSTableView::noteNumberOfRowsChanged()
{
    long old = numberOfRows();
    long count = std::max(0L, rowCountFromDataSource());
    remapRows(count, [old](long row) { return row < old ? row : -1; });
}

void NSTableView::noteHeightOfRowsWithIndexesChanged(const NSIndexSet& rows)
{
    loadRowsIfNeeded();
    for (std::uint64_t row : rows) {
        if (long(row) >= *rowCount_) break;
        std::optional<CGFloat> height = automaticHeights_ ? std::nullopt : rowHeightFromDelegate(long(row));
        heights_[row] = height ? std::max<CGFloat>(*height, 0) : -1;
        if (automaticHeights_ && rows_.count(long(row))) staleRows_.addIndex(row);
    }
    offsetsDirty_ = true;
    tile();
}

void NSTableView::beginUpdates() { ++updateDepth_; }

void NSTableView::endUpdates()
{
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0) tile();
}

void NSTableView::remapRows(long newCount, const std::function<long(long)>& newRowOfOldRow)
{
    loadRowsIfNeeded();
    long oldCount = *rowCount_;
    std::vector<CGFloat> heights(std::size_t(std::max(0L, newCount)), -1);
    std::vector<bool> known(heights.size(), false);
    NSIndexSet hidden, selection, stale;
    bool lostSelected = false;
    std::map<long, NSTableRowView*> rows;
    long lastSelected = -1, anchor = -1;
    for (long old = 0; old < oldCount; ++old) {
        long row = newRowOfOldRow(old);
        bool kept = row >= 0 && row < newCount;
        auto shown = rows_.find(old);
        if (!kept) {
            if (shown != rows_.end()) recycle(shown->second, -1);
            if (selection_.containsIndex(std::uint64_t(old))) lostSelected = true;
            continue;
        }
        heights[std::size_t(row)] = heights_[std::size_t(old)];
        known[std::size_t(row)] = true;
        if (hidden_.containsIndex(std::uint64_t(old))) hidden.addIndex(std::uint64_t(row));
        if (selection_.containsIndex(std::uint64_t(old))) selection.addIndex(std::uint64_t(row));
        if (staleRows_.containsIndex(std::uint64_t(old))) stale.addIndex(std::uint64_t(row));
        if (shown != rows_.end()) rows[row] = shown->second;
        if (old == lastSelected_) lastSelected = row;
        if (old == anchor_) anchor = row;
    }
    // New rows take their heights from the delegate.
    if (!automaticHeights_)
        for (long row = 0; row < newCount; ++row)
            if (!known[std::size_t(row)])
                if (auto height = rowHeightFromDelegate(row)) heights[std::size_t(row)] = std::max<CGFloat>(*height, 0);
    rowCount_ = std::max(0L, newCount);
    heights_ = std::move(heights);
    hidden_ = std::move(hidden);
    rows_ = std::move(rows);
    staleRows_ = std::move(stale);
    lastSelected_ = lastSelected;
    anchor_ = anchor;
    if (clickedRow_ >= 0) clickedRow_ = clickedRow_ < oldCount ? newRowOfOldRow(clickedRow_) : -1;
    offsetsDirty_ = true;
    // Selected rows that move stay selected; only losing one is a change.
    selection_ = std::move(selection);
    if (lostSelected) changeSelection(selection_);
    tile();
}

void NSTableView::insertRowsAtIndexes(const NSIndexSet& rows, unsigned)
{
    long old = numberOfRows();
    long count = old + long(rows.count());
    // Old rows keep their order in the places the new ones leave.
    std::vector<long> places;
    places.reserve(std::size_t(old));
    for (long row = 0; row < count; ++row)
        if (!rows.containsIndex(std::uint64_t(row))) places.push_back(row);
    remapRows(count, [&](long row) { return row < long(places.size()) ? places[std::size_t(row)] : -1; });
}

void NSTableView::removeRowsAtIndexes(const NSIndexSet& rows, unsigned)
{
    long old = numberOfRows();
    std::vector<long> places(std::size_t(old), -1);
    long next = 0;
    for (long row = 0; row < old; ++row)
        if (!rows.containsIndex(std::uint64_t(row))) places[std::size_t(row)] = next++;
    remapRows(next, [&](long row) { return places[std::size_t(row)]; });
}

void NSTableView::moveRowAtIndex(long from, long to)
{
    long count = numberOfRows();
    if (from < 0 || to < 0 || from >= count || to >= count || from == to) return;
    remapRows(count, [&](long row) {
        if (row == from) return to;
        if (from < to && row > from && row <= to) return row - 1;
        if (to < from && row >= to && row < from) return row + 1;
        return row;
    });
}

void NSTableView::hideRowsAtIndexes(const NSIndexSet& rows, unsigned)
{
    NSIndexSet hidden = hidden_;
    for (std::uint64_t row : rows)
        if (long(row) < numberOfRows()) hidden.addIndex(row);
    if (hidden == hidden_) return;
    hidden_ = std::move(hidden);
    offsetsDirty_ = true;
    tile();
}

void NSTableView::unhideRowsAtIndexes(const NSIndexSet& rows, unsigned)
{
    NSIndexSet hidden = hidden_;
    hidden.removeIndexes(rows);
    if (hidden == hidden_) return;
    hidden_ = std::move(hidden);
    offsetsDirty_ = true;
    tile();
}

// Views and their reuse

NSView* NSTableView::makeViewWithIdentifier(const NSUserInterfaceItemIdentifier& identifier, const void*)
{
    auto found = reusable_.find(identifier);
    if (found == reusable_.end() || found->second.empty()) return nullptr;
    NSView* view = found->second.back();
    found->second.pop_back();
    return view;
}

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
        if (!rowView || rowView->tableView_ != this) continue;
        for (std::size_t i = 0; i < rowView->cells_.size() && i < shown.size(); ++i)
            if (rowView->cells_[i] == view) return shown[i];
    }
    return -1;
}

void NSTableView::enumerateAvailableRowViewsUsingBlock(const std::function<void(NSTableRowView&, long)>& block)
{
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

NSTableRowView* NSTableView::makeRow(long row)
{
    NSTableRowView* rowView = rowViewFromDelegate(row);
    if (!rowView) rowView = dynamic_cast<NSTableRowView*>(makeViewWithIdentifier(rowViewIdentifier, nullptr));
    if (!rowView) {
        rowView = new NSTableRowView;
        rowView->setIdentifier(rowViewIdentifier);
    }
    rowView->tableView_ = this;
    rowView->setSelectionHighlightStyle(highlightStyle_);
    rowView->setBackgroundColor(backgroundColor_);
    if (rowView->superview() != this) addSubview(rowView);
    rowView->setFrame(rectOfRow(row));
    auto shown = shownColumns();
    rowView->cells_.assign(shown.size(), nullptr);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        NSTableColumn* column = columns_[std::size_t(shown[i])].get();
        NSView* cell = cellViewFromDelegate(column, row);
        if (!cell) cell = textCellFor(column, row);
        if (!cell) continue;
        if (cell->superview() != rowView) rowView->addSubview(cell);
        if (cell->isHidden()) cell->setHidden(false);
        rowView->cells_[i] = cell;
    }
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
    for (std::size_t i = 0; i < rowView.cells_.size() && i < shown.size(); ++i) {
        NSView* cell = rowView.cells_[i];
        if (!cell) continue;
        CGRect frame = frameOfCellAtColumn(shown[i], row);
        rowView.placeCell(*cell, frame.offsetBy(-rowRect.minX(), -rowRect.minY()));
    }
    configureRowView(rowView, row);
}

CGFloat NSTableView::measureRow(NSTableRowView& rowView, long)
{
    CGFloat height = 0;
    for (NSView* cell : rowView.cells_) {
        if (!cell) continue;
        // The cell's height at its column's width, free of the height it was placed at.
        auto pin = std::find_if(rowView.pins_.begin(), rowView.pins_.end(),
                                [&](const NSTableRowView::Pin& p) { return p.cell == cell; });
        NSLayoutConstraint* placedHeight = pin != rowView.pins_.end() ? pin->constraints[3].get() : nullptr;
        if (placedHeight) placedHeight->setActive(false);
        auto width = cell->widthAnchor().constraintEqualToConstant(cell->frame().size.width);
        width->setActive(true);
        height = std::max(height, cell->fittingSize().height);
        width->setActive(false);
        if (placedHeight) placedHeight->setActive(true);
    }
    return height > 0 ? height : rowHeight_;
}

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

void NSTableView::recycle(NSTableRowView* rowView, long row)
{
    if (delegate_) delegate_->didRemoveRowView(*this, *rowView, row);
    for (NSView* cell : rowView->cells_)
        if (cell) recycleCell(cell);
    rowView->cells_.clear();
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
            if (!automaticHeights_ || heights_[std::size_t(row)] >= 0) continue;
            CGFloat height = measureRow(*rowView, row);
            heights_[std::size_t(row)] = height;
            if (height != rowHeight_) measured = true;
        }
        if (!measured) break;
        offsetsDirty_ = true;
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
    if (rect.minY() < visible.minY()) origin.y = rect.minY() - insets.top;
    else if (rect.maxY() > visible.maxY()) origin.y = rect.maxY() + insets.bottom - bounds.size.height;
    else return;
    clip->scrollToPoint(origin);
}

// Drawing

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
    rebuildOffsetsIfNeeded();
    bool horizontal = gridStyleMask_ & (GridLineStyle::solidHorizontalGridLineMask | GridLineStyle::dashedHorizontalGridLineMask);
    bool dashed = !(gridStyleMask_ & GridLineStyle::solidHorizontalGridLineMask);
    auto line = [&](CGFloat bottom) {
        if (bottom - 1 >= clipRect.maxY() || bottom <= clipRect.minY()) return;
        if (!dashed) {
            cg.fillRect(CGRect(clipRect.minX(), bottom - 1, clipRect.size.width, 1));
            return;
        }
        for (CGFloat x = std::floor(clipRect.minX() / 4) * 4; x < clipRect.maxX(); x += 4)
            cg.fillRect(CGRect(x, bottom - 1, 2, 1));
    };
    if (horizontal) {
        NSRange range = rowsInRect(clipRect);
        for (long row = range.location; row < range.location + range.length; ++row)
            if (!hidden_.containsIndex(std::uint64_t(row))) line(tops_[std::size_t(row) + 1]);
        // Below the rows, lines go on at the row height.
        CGFloat step = rowHeight_ + intercellSpacing_.height;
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

// Selection

long NSTableView::selectedRow() const
{
    if (lastSelected_ >= 0 && isRowSelected(lastSelected_)) return lastSelected_;
    auto last = selection_.lastIndex();
    return last ? long(*last) : -1;
}

void NSTableView::refreshSelectionInRows()
{
    for (auto& [row, rowView] : std::map<long, NSTableRowView*>(rows_)) {
        bool selected = isRowSelected(row);
        if (rowView->isSelected() != selected) rowView->setSelected(selected);
    }
}

void NSTableView::changeSelection(NSIndexSet rows)
{
    NSIndexSet added = rows;
    added.removeIndexes(selection_);
    if (auto last = added.lastIndex()) lastSelected_ = long(*last);
    selection_ = std::move(rows);
    if (!isRowSelected(lastSelected_)) lastSelected_ = -1;
    refreshSelectionInRows();
    NSNotification notification(selectionDidChangeNotificationName(), this);
    QPointer<NSTableView> self(this);
    tellDelegateSelectionDidChange(notification);
    if (self) NSNotificationCenter::defaultCenter()->postNotification(notification);
}

void NSTableView::selectRowIndexes(const NSIndexSet& rows, bool extendSelection)
{
    NSIndexSet selection = extendSelection ? selection_ : NSIndexSet();
    long count = numberOfRows();
    for (std::uint64_t row : rows)
        if (long(row) < count) selection.addIndex(row);
    if (!allowsMultipleSelection_ && selection.count() > 1) {
        std::uint64_t last = *rows.lastIndex();
        selection = NSIndexSet::indexSetWithIndex(long(last) < count ? last : *selection.lastIndex());
    }
    if (auto last = rows.lastIndex(); last && long(*last) < count) anchor_ = long(*last);
    if (selection == selection_) return;
    changeSelection(std::move(selection));
}

void NSTableView::deselectRow(long row)
{
    if (!isRowSelected(row)) return;
    NSIndexSet selection = selection_;
    selection.removeIndex(std::uint64_t(row));
    changeSelection(std::move(selection));
}

void NSTableView::deselectAll(NSObject*)
{
    if (selection_.isEmpty()) return;
    changeSelection(NSIndexSet());
}

void NSTableView::selectAll(NSObject*)
{
    if (!allowsMultipleSelection_ || numberOfRows() == 0) return;
    NSIndexSet all = rangeSet(0, numberOfRows() - 1);
    all.removeIndexes(hidden_);
    if (all == selection_) return;
    changeSelection(std::move(all));
}

bool NSTableView::isUserSelectable(long row) const
{
    return row >= 0 && row < numberOfRows() && !hidden_.containsIndex(std::uint64_t(row));
}

std::optional<NSIndexSet> NSTableView::allowedSelection(const NSIndexSet& proposed, const NSIndexSet& added)
{
    if (delegate_ && !delegate_->selectionShouldChangeInTableView(*this)) return std::nullopt;
    if (auto answer = proposedSelectionFromDelegate(proposed)) {
        NSIndexSet allowed = *answer;
        allowed.removeIndexes(hidden_);
        return allowed;
    }
    NSIndexSet allowed = proposed;
    for (std::uint64_t row : added)
        if (!shouldSelectRowFromDelegate(long(row))) allowed.removeIndex(row);
    return allowed;
}

void NSTableView::selectByUser(NSIndexSet proposed)
{
    proposed.removeIndexes(hidden_);
    NSIndexSet added = proposed;
    added.removeIndexes(selection_);
    auto allowed = allowedSelection(proposed, added);
    if (!allowed) return;
    // When every row the user added is refused, the selection stays as it was.
    if (!added.isEmpty()) {
        NSIndexSet stillAdded = *allowed;
        stillAdded.removeIndexes(selection_);
        if (stillAdded.isEmpty()) return;
    }
    if (allowed->isEmpty() && !allowsEmptySelection_) return;
    if (!allowsMultipleSelection_ && allowed->count() > 1) return;
    if (*allowed == selection_) return;
    changeSelection(std::move(*allowed));
}

void NSTableView::selectRange(long anchor, long row, bool extend)
{
    NSIndexSet proposed = extend ? selection_ : NSIndexSet();
    proposed.addIndexes(rangeSet(anchor, row));
    selectByUser(std::move(proposed));
}

long NSTableView::nextSelectableRow(long from, long step) const
{
    long count = numberOfRows();
    for (long row = from + step; row >= 0 && row < count; row += step)
        if (isUserSelectable(row)) return row;
    return -1;
}

void NSTableView::sendClickAction(const std::optional<Selector>& action)
{
    if (action) NSApplication::shared().sendAction(*action, target(), this);
}

void NSTableView::mouseDown(const NSEvent& event)
{
    if (NSWindow* w = window()) w->makeFirstResponder(this);
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    long row = rowAtPoint(point);
    long column = row >= 0 ? columnAtPoint(point) : -1;
    clickedRow_ = row;
    clickedColumn_ = column;
    clickIsDrag_ = false;
    QPointer<NSTableView> self(this);
    if (handleClick(row, column, point, event)) return;
    if (event.clickCount() >= 2) {
        if (row >= 0 && column >= 0) editColumn(column, row, &event, true);
        if (self) sendClickAction(doubleAction_);
        return;
    }
    std::uint64_t flags = event.modifierFlags();
    bool shift = flags & NSEvent::ModifierFlags::shift;
    bool command = flags & NSEvent::ModifierFlags::command;
    if (row < 0) {
        if (allowsEmptySelection_ && !selection_.isEmpty() && !command && !shift) selectByUser(NSIndexSet());
    } else if (shift && allowsMultipleSelection_ && anchor_ >= 0 && anchor_ < numberOfRows()) {
        selectRange(anchor_, row, command);
    } else if (command && allowsMultipleSelection_) {
        NSIndexSet proposed = selection_;
        if (isRowSelected(row)) proposed.removeIndex(std::uint64_t(row));
        else proposed.addIndex(std::uint64_t(row));
        anchor_ = row;
        selectByUser(std::move(proposed));
    } else if (command && isRowSelected(row)) {
        anchor_ = row;
        selectByUser(NSIndexSet());
    } else {
        anchor_ = row;
        selectByUser(NSIndexSet::indexSetWithIndex(std::uint64_t(row)));
    }
    clickIsDrag_ = true;
}

bool NSTableView::validateProposedFirstResponder(NSResponder* responder, const NSEvent* event)
{
    // Asked by the views inside the table, on their way up.
    if (dynamic_cast<NSTextField*>(responder) && event) {
        long row = rowAtPoint(convertPointFromView(event->locationInWindow(), nullptr));
        if (!isRowSelected(row)) return false;
    }
    return NSView::validateProposedFirstResponder(responder, event);
}

void NSTableView::mouseDragged(const NSEvent& event)
{
    if (!clickIsDrag_ || !allowsMultipleSelection_ || anchor_ < 0) return;
    long row = rowAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
    if (row < 0) return;
    selectRange(anchor_, row, false);
    scrollRowToVisible(row);
}

void NSTableView::mouseUp(const NSEvent&)
{
    if (!clickIsDrag_) return;
    clickIsDrag_ = false;
    sendClickAction(action_);
}

void NSTableView::keyDown(const NSEvent& event)
{
    const std::string& characters = event.charactersIgnoringModifiers();
    std::uint64_t flags = event.modifierFlags();
    if (handleKey(characters, flags)) return;
    if ((event.keyCode() == 36 || event.keyCode() == 76) && editFieldOfSelectedRow()) return;
    long step = characters == upArrow ? -1 : characters == downArrow ? 1 : 0;
    if (step == 0) {
        NSView::keyDown(event);
        return;
    }
    long current = selectedRow();
    long next = current < 0 ? nextSelectableRow(step > 0 ? -1 : numberOfRows(), step) : nextSelectableRow(current, step);
    if (next < 0) return;
    if ((flags & NSEvent::ModifierFlags::shift) && allowsMultipleSelection_ && anchor_ >= 0) {
        NSIndexSet proposed = rangeSet(anchor_, next);
        proposed.removeIndexes(hidden_);
        long keepAnchor = anchor_;
        selectByUser(std::move(proposed));
        anchor_ = keepAnchor;
        if (isRowSelected(next)) lastSelected_ = next;
    } else {
        selectByUser(NSIndexSet::indexSetWithIndex(std::uint64_t(next)));
        if (isRowSelected(next)) anchor_ = next;
    }
    scrollRowToVisible(next);
}

// Editing of text cells

namespace {

NSTextField* firstEditableField(NSView& view)
{
    if (view.isHidden()) return nullptr;
    if (auto* field = dynamic_cast<NSTextField*>(&view); field && field->isEditable() && field->acceptsFirstResponder())
        return field;
    for (NSView* subview : view.subviews())
        if (NSTextField* field = firstEditableField(*subview)) return field;
    return nullptr;
}

} // namespace

bool NSTableView::editFieldOfSelectedRow()
{
    if (numberOfSelectedRows() != 1) return false;
    long row = selectedRow();
    for (long column = 0; column < numberOfColumns(); ++column) {
        NSView* cell = viewAtColumn(column, row, false);
        NSTextField* field = cell ? firstEditableField(*cell) : nullptr;
        if (!field) continue;
        if (NSWindow* w = window()) return w->makeFirstResponder(field);
        return field->becomeFirstResponder();
    }
    return false;
}

void NSTableView::editColumn(long column, long row, const NSEvent*, bool select)
{
    if (column < 0 || column >= numberOfColumns() || row < 0 || row >= numberOfRows()) return;
    NSTableColumn* tableColumn = columns_[std::size_t(column)].get();
    auto* cell = dynamic_cast<NSTableCellView*>(viewAtColumn(column, row, true));
    if (!cell || cell->identifier() != textCellIdentifier || !cell->textField()) return;
    if (!tableColumn->isEditable() || !shouldEditFromDelegate(tableColumn, row)) return;
    if (editing_) endEditing(true);
    if (select && !isRowSelected(row)) selectRowIndexes(NSIndexSet::indexSetWithIndex(std::uint64_t(row)), false);
    editing_ = std::make_unique<Editing>(*this);
    editing_->field = cell->textField();
    editedRow_ = row;
    editedColumn_ = column;
    NSTextField* field = cell->textField();
    field->setEditable(true);
    field->setDelegate(editing_.get());
    if (auto* textCellField = dynamic_cast<TextCellField*>(field))
        textCellField->onAbort = [table = QPointer<NSTableView>(this)] {
            if (table) table->endEditing(false);
        };
    if (NSWindow* w = window()) w->makeFirstResponder(field);
    else field->becomeFirstResponder();
}

void NSTableView::endEditing(bool commit)
{
    if (!editing_) return;
    std::unique_ptr<Editing> editing = std::move(editing_);
    long row = editedRow_, column = editedColumn_;
    editedRow_ = editedColumn_ = -1;
    NSTextField* field = editing->field;
    std::string text = field->stringValue();
    field->setDelegate(nullptr);
    if (auto* textCellField = dynamic_cast<TextCellField*>(field)) textCellField->onAbort = nullptr;
    if (field->isEditing()) field->abortEditing();
    field->setEditable(false);
    if (NSWindow* w = window(); w && w->firstResponder() == field) w->makeFirstResponder(this);
    if (!commit || column >= numberOfColumns() || row >= numberOfRows()) return;
    setObjectValueInDataSource(Any(text), columns_[std::size_t(column)].get(), row);
    invalidateRowViews(NSIndexSet::indexSetWithIndex(std::uint64_t(row)));
}
