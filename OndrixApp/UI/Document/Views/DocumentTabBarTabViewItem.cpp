/*
 * Passes the close click of the tab's content on as the cell's own `onClose`, once the base
 * handlers are set.
 */
#include "OndrixAppUI/Document/Views/DocumentTabBarTabViewItem.h"

namespace ondrix {

void DocumentTabBarTabViewItem::setupHandlers()
{
    TitledTabViewItem::setupHandlers();
    const NSWeakReference<DocumentTabBarTabViewItem> weak(this);
    contentView().onClose.set([weak] {
        if (DocumentTabBarTabViewItem* cell = weak.get()) cell->onClose.fire();
    });
}

}  // namespace ondrix
