/*
 * Forwards the root view's appearance changes to the item through a weak reference, so the handler
 * does nothing once the item is gone.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CollectionViewItem.h"

namespace qo {

void CollectionViewItem::setup()
{
    C1CollectionViewItem::setup();
    øview().onAppearanceDidChanged.setCallback(
        [weakItem = NSWeakReference<CollectionViewItem>(this)](const SystemAppearance& appearance) {
            if (CollectionViewItem* item = weakItem.get()) item->setupAppearance(appearance);
        });
    setupAppearance(systemAppearance(øview()));
}

}  // namespace qo
