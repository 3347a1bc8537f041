#pragma once
// Selection and row hiding of outline views, and the set-up of table views.

#include "AppKitQt/NSOutlineView.h"

#include <functional>
#include <memory>
#include <vector>

namespace qo {

// The items of the selected rows, in row order; rows without an item are left out.
std::vector<NSOutlineItem> selectedItems(const NSOutlineView& view);
template <class Item>
std::vector<std::shared_ptr<Item>> selectedItems(const NSOutlineView& view)
{
    std::vector<std::shared_ptr<Item>> typed;
    for (const NSOutlineItem& item : selectedItems(view))
        if (auto cast = std::dynamic_pointer_cast<Item>(item)) typed.push_back(std::move(cast));
    return typed;
}
// The row of each item, in the list's order; -1 for an item without a row.
std::vector<long> rows(const NSOutlineView& view, const std::vector<NSOutlineItem>& items);

// Shows the hidden rows, without animation; inside updates of its own unless the caller is in some already.
void unhideAllHiddenRows(NSOutlineView& view, bool isInsideUpdates);
// Hides the rows of the first items that are not hidden yet and shows those of the second that are; items
// without a row are left out. `isInsideUpdates`: the caller is inside updates already, so none are begun
// here. Rows never animate.
void hideRows(NSOutlineView& view, const std::vector<NSOutlineItem>& hiding, const std::vector<NSOutlineItem>& showing,
              bool isInsideUpdates);

void addTableColumns(NSTableView& view, const std::vector<std::shared_ptr<NSTableColumn>>& columns);
// The estimate as the row height, then automatic heights.
void useAutomaticRowHeights(NSTableView& view, CGFloat estimated);
void performUpdates(NSTableView& view, const std::function<void()>& updates);
// No grid lines, a clear grid colour and no spacing between cells.
void hideGrid(NSTableView& view);

}  // namespace qo
