/*
 * Builds the pane from the inside out: item() asks for the controller, which asks for the view, so
 * the three can be called in any order.
 */
#include "OndrixAppUI/Document/XibStack.h"

#include "vynUIReusable/AppKit/Ladder/Make.h"

namespace ondrix {

XibPreviewView& XibStack::view()
{
    if (!view_) {
        heldView_ = qo::make<XibPreviewView>();
        // Stays valid for view() after heldView_ has been moved into the controller.
        view_ = heldView_.get();
    }
    return *view_;
}

const std::shared_ptr<TextViewController>& XibStack::viewController()
{
    if (!viewController_) {
        view();
        viewController_ = std::make_shared<TextViewController>(std::move(heldView_));
    }
    return viewController_;
}

const std::shared_ptr<NSSplitViewItem>& XibStack::item()
{
    if (!item_) item_ = NSSplitViewItem::splitViewItemWithViewController(viewController());
    return item_;
}

}  // namespace ondrix
