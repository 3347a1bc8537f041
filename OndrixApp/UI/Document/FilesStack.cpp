/*
 * Makes the pane's parts on demand: asking for the item first makes the controller it wraps, so
 * both accessors share one controller.
 */
#include "OndrixAppUI/Document/FilesStack.h"

namespace ondrix {

const std::shared_ptr<FilesViewController>& FilesStack::viewController()
{
    if (!viewController_) viewController_ = std::make_shared<FilesViewController>();
    return viewController_;
}

const std::shared_ptr<NSSplitViewItem>& FilesStack::item()
{
    if (!item_) item_ = NSSplitViewItem::splitViewItemWithViewController(viewController());
    return item_;
}

}  // namespace ondrix
