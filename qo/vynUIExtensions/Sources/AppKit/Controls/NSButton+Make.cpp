/*
 * Appends an item to a pop-up button and looks it up again by title.
 */
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"

namespace qo {

std::shared_ptr<NSMenuItem> addItem(NSPopUpButton& popUp, const std::string& title)
{
    popUp.addItemWithTitle(title);
    return popUp.itemWithTitle(title);
}

}  // namespace qo
