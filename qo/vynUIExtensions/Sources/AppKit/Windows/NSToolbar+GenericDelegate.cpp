/*
 * The toolbar's questions are answered from the public lists and the item closure, read at the
 * time of each call, so changes count from the next question on. Notifications take the other
 * direction: their user information is unpacked into an event for the handler, and a missing piece
 * ends the work before the handler is reached.
 */
#include "vynUIExtensions/AppKit/Windows/NSToolbar+GenericDelegate.h"

#include <cstdint>

namespace qo {

namespace {

// The toolbar item under "item", when there is one.
std::shared_ptr<NSToolbarItem> notifiedItem(const NSNotification::UserInfo& userInfo)
{
    auto entry = userInfo.find("item");
    if (entry == userInfo.end()) return nullptr;
    // An entry of another type ends up as null, just like a missing one, so callers need only one
    // check.
    return entry->second.as<std::shared_ptr<NSToolbarItem>>().value_or(nullptr);
}

}  // namespace

std::shared_ptr<NSToolbarItem> NSToolbarGenericDelegate::toolbarItemForItemIdentifier(
    NSToolbar&, const NSToolbarItemIdentifier& identifier, bool willBeInserted)
{
    // Without a closure no item is made, whatever the identifier lists contain.
    return makeItemCallback ? makeItemCallback(identifier, willBeInserted) : nullptr;
}

std::vector<NSToolbarItemIdentifier> NSToolbarGenericDelegate::toolbarDefaultItemIdentifiers(NSToolbar&)
{
    return defaultItemIdentifiers;
}

std::vector<NSToolbarItemIdentifier> NSToolbarGenericDelegate::toolbarAllowedItemIdentifiers(NSToolbar&)
{
    return allowedItemIdentifiers;
}

std::vector<NSToolbarItemIdentifier> NSToolbarGenericDelegate::toolbarSelectableItemIdentifiers(NSToolbar&)
{
    return selectableItemIdentifiers;
}

void NSToolbarGenericDelegate::toolbarWillAddItem(const NSNotification& notification)
{
    const auto& userInfo = notification.userInfo();
    if (!userInfo) return;
    auto item = notifiedItem(*userInfo);
    if (!item) return;
    auto entry = userInfo->find("newIndex");
    if (entry == userInfo->end()) return;
    auto index = entry->second.as<std::int64_t>();
    // An index that cannot be read drops the event instead of reporting position 0, which would
    // look like a real place.
    if (!index) return;
    if (eventHandler) eventHandler(Event::willAddItem(std::move(item), long(*index)));
}

void NSToolbarGenericDelegate::toolbarDidRemoveItem(const NSNotification& notification)
{
    const auto& userInfo = notification.userInfo();
    if (!userInfo) return;
    auto item = notifiedItem(*userInfo);
    if (!item) return;
    if (eventHandler) eventHandler(Event::didRemoveItem(std::move(item)));
}

}  // namespace qo
