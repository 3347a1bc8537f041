#include "AppKitQt/NSToolbarItem.h"

#include "AppKitQt/NSApplication.h"

NSToolbarItem::NSToolbarItem(NSToolbarItemIdentifier itemIdentifier) : itemIdentifier_(std::move(itemIdentifier)) {}

bool NSToolbarItem::sendAction() { return action_ && NSApplication::shared().sendAction(*action_, target(), this); }
