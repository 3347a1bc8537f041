/*
 * Translates between outline items and row numbers, hides and shows rows, and sets up table views.
 * Row changes are first reduced to those that alter something, then applied as one batch. That
 * batch is opened here unless the caller says it already has one open, so a wrong
 * `isInsideUpdates` gives either a nested batch or none.
 */
#include "vynUIExtensions/AppKit/Collections/NSOutlineView+Rows.h"

namespace qo {

namespace {

// Items without a row answer a negative number, which must be dropped before the conversion to
// unsigned.
NSIndexSet rowSet(const NSOutlineView& view, const std::vector<NSOutlineItem>& items)
{
    NSIndexSet set;
    for (const NSOutlineItem& item : items)
        if (long row = view.rowForItem(item); row >= 0) set.addIndex(std::uint64_t(row));
    return set;
}

}  // namespace

std::vector<NSOutlineItem> selectedItems(const NSOutlineView& view)
{
    std::vector<NSOutlineItem> items;
    for (std::uint64_t row : view.selectedRowIndexes())
        if (NSOutlineItem item = view.itemAtRow(long(row))) items.push_back(std::move(item));
    return items;
}

std::vector<long> rows(const NSOutlineView& view, const std::vector<NSOutlineItem>& items)
{
    std::vector<long> result;
    // Keeps -1 for missing items, so result and argument match index by index.
    for (const NSOutlineItem& item : items) result.push_back(view.rowForItem(item));
    return result;
}

void unhideAllHiddenRows(NSOutlineView& view, bool isInsideUpdates)
{
    // A copy, so the set stays as it was while the view unhides its rows.
    NSIndexSet hidden = view.hiddenRowIndexes();
    if (hidden.isEmpty()) return;
    if (!isInsideUpdates) view.beginUpdates();
    view.unhideRowsAtIndexes(hidden, 0);
    if (!isInsideUpdates) view.endUpdates();
}

void hideRows(NSOutlineView& view, const std::vector<NSOutlineItem>& hiding, const std::vector<NSOutlineItem>& showing,
              bool isInsideUpdates)
{
    NSIndexSet toHide = rowSet(view, hiding);
    NSIndexSet toShow;
    const NSIndexSet& hidden = view.hiddenRowIndexes();
    // Both sets are settled before the view changes. With rows 2 and 5 hidden, hiding 2 and 3 and
    // showing 5 and 7 leaves only 3 to hide and 5 to show. A row named in both lists is simply
    // toggled, since it can end up in only one set.
    toHide.removeIndexes(hidden);
    for (std::uint64_t row : rowSet(view, showing))
        if (hidden.containsIndex(row)) toShow.addIndex(row);
    if (toHide.isEmpty() && toShow.isEmpty()) return;
    if (!isInsideUpdates) view.beginUpdates();
    if (!toHide.isEmpty()) view.hideRowsAtIndexes(toHide, 0);
    if (!toShow.isEmpty()) view.unhideRowsAtIndexes(toShow, 0);
    if (!isInsideUpdates) view.endUpdates();
}

void addTableColumns(NSTableView& view, const std::vector<std::shared_ptr<NSTableColumn>>& columns)
{
    for (const auto& column : columns) view.addTableColumn(column);
}

void useAutomaticRowHeights(NSTableView& view, CGFloat estimated)
{
    view.setRowHeight(estimated);
    view.setUsesAutomaticRowHeights(true);
}

void performUpdates(NSTableView& view, const std::function<void()>& updates)
{
    view.beginUpdates();
    // An empty function is allowed and leaves just an empty batch.
    if (updates) updates();
    view.endUpdates();
}

void hideGrid(NSTableView& view)
{
    view.setGridStyleMask(0);
    view.setGridColor(NSColor::clearColor());
    view.setIntercellSpacing(CGSize(0, 0));
}

}  // namespace qo
