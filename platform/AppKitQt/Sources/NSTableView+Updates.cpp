// Reloads and updates of NSTableView: reloading rows, noting changes of their number and height, and
// inserting, removing, moving and hiding rows inside or outside an update block.

#include "AppKitQt/NSTableView_p.h"

#include <algorithm>

// Changes which rows the table has, and what belongs to them, in two ways. A reload drops the
// cached count and heights, asks for them again and marks the live row views stale. Inserting,
// removing and moving instead say where each old row goes, and remapRows() carries heights, views,
// selection and hidden marks to the new indexes. Both end in tile(), which holds back while an
// update block is open, so the outermost endUpdates() refreshes the views. Indexes change at once
// even inside a block, so each call must use those its predecessors left.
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
    // Growing from 5 to 8 leaves rows 5 to 7 new; shrinking to 3 maps rows 3 and 4 to themselves,
    // and remapRows() drops them as out of range.
    remapRows(count, [old](long row) { return row < old ? row : -1; });
}

void NSTableView::noteHeightOfRowsWithIndexesChanged(const NSIndexSet& rows)
{
    loadRowsIfNeeded();
    for (std::uint64_t row : rows) {
        if (long(row) >= *rowCount_) break;
        std::optional<CGFloat> height = automaticHeights_ ? std::nullopt : rowHeightFromDelegate(long(row));
        // -1 stands for no height of its own, so a negative answer becomes 0 and cannot be taken
        // for it.
        heights_[row] = height ? std::max<CGFloat>(*height, 0) : -1;
        // tile() measures a row only just after making it, so a live one has to be made again.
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

// The callback gets an old index and returns the new one; a result outside 0 to newCount - 1 drops
// the row. No two old rows may get the same index, or one view would be lost from the map.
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
    // The bound keeps the callback within the old rows, since removeRowsAtIndexes() uses its
    // argument as a vector index.
    if (clickedRow_ >= 0) clickedRow_ = clickedRow_ < oldCount ? newRowOfOldRow(clickedRow_) : -1;
    offsetsDirty_ = true;
    // Selected rows that move stay selected; only losing one is a change.
    selection_ = std::move(selection);
    if (lostSelected) changeSelection(selection_);
    tile();
}

// The indexes are places in the grown table: inserting {1, 3} into three rows gives the old ones
// places 0, 2 and 4.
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
    // Removing {1, 3} from five rows gives places 0, -1, 1, -1, 2 and a new count of 3.
    for (long row = 0; row < old; ++row)
        if (!rows.containsIndex(std::uint64_t(row))) places[std::size_t(row)] = next++;
    remapRows(next, [&](long row) { return places[std::size_t(row)]; });
}

void NSTableView::moveRowAtIndex(long from, long to)
{
    long count = numberOfRows();
    if (from < 0 || to < 0 || from >= count || to >= count || from == to) return;
    // The target is the index after the move: from 1 to 3 sends row 1 to 3, and rows 2 and 3 back
    // to 1 and 2.
    remapRows(count, [&](long row) {
        if (row == from) return to;
        if (from < to && row > from && row <= to) return row - 1;
        if (to < from && row >= to && row < from) return row + 1;
        return row;
    });
}

// Hidden rows keep their index and still count; they just take no height, and tile() recycles
// their views.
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
