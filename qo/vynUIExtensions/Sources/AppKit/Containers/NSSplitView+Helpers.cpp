/*
 * Places split view dividers by ratio and manages a tab view controller's items by index. The
 * index functions check against the current item list on each call, so an index held by the caller
 * may be stale without harm, though it may by then name another item.
 */
#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"

namespace qo {

// In bounds of 400 by 300, a ratio of 0.25 gives 100 with vertical dividers and 75 with horizontal
// ones. The ratio is not clamped here.
void setPosition(NSSplitView& split, double ratio, long dividerIndex)
{
    CGSize size = split.bounds().size;
    split.setPosition(CGFloat(ratio * (split.isVertical() ? size.width : size.height)), dividerIndex);
}

std::shared_ptr<NSTabViewItem> addTabViewItem(NSTabViewController& controller, std::shared_ptr<NSViewController> viewController,
                                              const std::optional<std::string>& label, std::shared_ptr<NSImage> image)
{
    auto item = NSTabViewItem::tabViewItemWithViewController(std::move(viewController));
    if (label) item->setLabel(*label);
    item->setImage(std::move(image));
    controller.addTabViewItem(item);
    return item;
}

std::shared_ptr<NSTabViewItem> selectedTabViewItem(const NSTabViewController& controller)
{
    long index = controller.selectedTabViewItemIndex();
    const auto& items = controller.tabViewItems();
    if (index < 0 || index >= long(items.size())) return nullptr;
    return items[std::size_t(index)];
}

void removeAllTabViewItems(NSTabViewController& controller) { controller.setTabViewItems({}); }

void removeTabViewItem(NSTabViewController& controller, long index)
{
    const auto& items = controller.tabViewItems();
    if (index < 0 || index >= long(items.size())) return;
    // Held here: removing may drop the list's reference.
    auto item = items[std::size_t(index)];
    controller.removeTabViewItem(item.get());
}

void selectTabViewItem(NSTabViewController& controller, long index)
{
    // The cast turns a negative index into a huge number, so one comparison rejects both ends.
    if (std::size_t(index) >= controller.tabViewItems().size()) return;
    controller.setSelectedTabViewItemIndex(index);
}

}  // namespace qo
