#pragma once
// Menus built in one expression: appending items, factories of items of a class, and chaining setters.

#include "AppKitQt/NSMenu.h"
#include "Foundation/NSAttributedString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

void addItems(NSMenu& menu, const std::vector<std::shared_ptr<NSMenuItem>>& items);
template <class... Items>
void add(NSMenu& menu, Items... items)
{
    addItems(menu, std::vector<std::shared_ptr<NSMenuItem>>{std::move(items)...});
}
// A new item with the action and no target, appended; the mask only when given.
std::shared_ptr<NSMenuItem> addItem(NSMenu& menu, std::string title, std::optional<Selector> action,
                                    std::string keyEquivalent, std::optional<std::uint64_t> modifierMask = std::nullopt);
// The string's size in the menu's font.
CGSize textSize(const NSMenu& menu, const std::string& text);

// The title, one tab and the detail, tabs taken out of both; the detail starts at a left tab stop at the
// location. The only attribute is that paragraph style.
NSAttributedString twoColumnTitle(const std::string& title, const std::string& detail, CGFloat tabLocation);

// Items of the class, made with its plain constructor.
template <class Item = NSMenuItem>
std::shared_ptr<Item> makeMenuItem(std::string title)
{
    auto item = std::make_shared<Item>();
    item->setTitle(std::move(title));
    return item;
}
template <class Item = NSMenuItem>
std::shared_ptr<Item> makeMenuItem(std::string title, long tag)
{
    auto item = std::make_shared<Item>();
    item->setTag(tag);
    item->setTitle(std::move(title));
    return item;
}
template <class Item = NSMenuItem>
std::shared_ptr<Item> makeMenuItem(std::string title, std::shared_ptr<NSMenu> submenu)
{
    auto item = std::make_shared<Item>();
    item->setTitle(std::move(title));
    item->setSubmenu(std::move(submenu));
    return item;
}
template <class Item = NSMenuItem>
std::shared_ptr<Item> makeMenuItem(std::shared_ptr<NSMenu> submenu)
{
    auto item = std::make_shared<Item>();
    item->setSubmenu(std::move(submenu));
    return item;
}
// The plain title stays unset.
template <class Item = NSMenuItem>
std::shared_ptr<Item> makeMenuItem(const std::string& title, const std::string& detail, CGFloat tabLocation)
{
    auto item = std::make_shared<Item>();
    item->setAttributedTitle(twoColumnTitle(title, detail, tabLocation));
    return item;
}

// Each sets one property and answers the same item.
template <class Item>
std::shared_ptr<Item> tagged(std::shared_ptr<Item> item, long tag)
{
    item->setTag(tag);
    return item;
}
template <class Item>
std::shared_ptr<Item> withKeyEquivalent(std::shared_ptr<Item> item, std::string keyEquivalent)
{
    item->setKeyEquivalent(std::move(keyEquivalent));
    return item;
}
template <class Item>
std::shared_ptr<Item> withModifierMask(std::shared_ptr<Item> item, std::uint64_t mask)
{
    item->setKeyEquivalentModifierMask(mask);
    return item;
}

}  // namespace qo
