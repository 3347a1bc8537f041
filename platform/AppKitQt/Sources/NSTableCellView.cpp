/*
 * Clears a cell view's two unowned subview pointers before the subview they name is removed.
 */
#include "AppKitQt/NSTableCellView.h"

#include "AppKitQt/NSImageView.h"
#include "AppKitQt/NSTextField.h"

NSTableCellView::NSTableCellView(const CGRect& frame) : NSView(frame) {}

void NSTableCellView::willRemoveSubview(NSView* view)
{
    if (view == textField_) textField_ = nullptr;
    if (view == imageView_) imageView_ = nullptr;
}
