#pragma once
// Split views, tab view controllers and grid views: divider placement by ratio, tab items guarded by index,
// and merging a grid row.

#include "AppKitQt/NSGridView.h"
#include "AppKitQt/NSSplitView.h"
#include "AppKitQt/NSTabViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

template <class Split = NSSplitView>
Split* makeSplitView(bool isVertical)
{
    auto* split = new Split();
    split->setVertical(isVertical);
    return split;
}
inline NSSplitView& vertical(NSSplitView& split)
{
    split.setVertical(true);
    return split;
}
// The ratio of the bounds' width (vertical dividers) or height.
void setPosition(NSSplitView& split, double ratio, long dividerIndex);

// A new item of the controller, labelled when a label is given, with the image (none clears it), appended.
std::shared_ptr<NSTabViewItem> addTabViewItem(NSTabViewController& controller, std::shared_ptr<NSViewController> viewController,
                                              const std::optional<std::string>& label,
                                              std::shared_ptr<NSImage> image = nullptr);
template <class Controller>
std::vector<std::shared_ptr<Controller>> tabViewItems(const NSTabViewController& controller)
{
    std::vector<std::shared_ptr<Controller>> found;
    for (const auto& item : controller.tabViewItems())
        if (auto typed = std::dynamic_pointer_cast<Controller>(item->viewController())) found.push_back(std::move(typed));
    return found;
}
// None when the selected index lies outside the items.
std::shared_ptr<NSTabViewItem> selectedTabViewItem(const NSTabViewController& controller);
void removeAllTabViewItems(NSTabViewController& controller);
// Indices outside the items change nothing.
void removeTabViewItem(NSTabViewController& controller, long index);
void selectTabViewItem(NSTabViewController& controller, long index);

// Merges the row's cells across every column.
inline void mergeCellsInRow(NSGridView& grid, long row)
{
    grid.mergeCellsInHorizontalRange(NSRange{0, grid.numberOfColumns()}, NSRange{row, 1});
}

}  // namespace qo
