/*
 * Appends items to menus, measures text in a menu's font and builds titles whose two columns are
 * held apart by a tab stop.
 */
#include "vynUIExtensions/AppKit/Menus/NSMenu+Helpers.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSParagraphStyle.h"
#include "AppKit/NSStringDrawing.h"

#include <algorithm>

namespace qo {

void addItems(NSMenu& menu, const std::vector<std::shared_ptr<NSMenuItem>>& items)
{
    for (const auto& item : items) menu.addItem(item);
}

std::shared_ptr<NSMenuItem> addItem(NSMenu& menu, std::string title, std::optional<Selector> action,
                                    std::string keyEquivalent, std::optional<std::uint64_t> modifierMask)
{
    auto item = std::make_shared<NSMenuItem>(std::move(title), std::move(action), std::move(keyEquivalent));
    // Without a mask the item keeps the one it was constructed with; passing 0 is different, as it
    // sets an empty mask.
    if (modifierMask) item->setKeyEquivalentModifierMask(*modifierMask);
    menu.addItem(item);
    return item;
}

CGSize textSize(const NSMenu& menu, const std::string& text)
{
    return sizeWithAttributes(NSString(text), {{NSFontAttributeName, menu.font()}});
}

NSAttributedString twoColumnTitle(const std::string& title, const std::string& detail, CGFloat tabLocation)
{
    // A tab inside either text would use up the tab stop meant for the detail. With them removed,
    // "a\tb" and "c" give "ab\tc", with exactly one tab.
    auto withoutTabs = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
        return text;
    };
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(NSTextAlignment::left);
    style->setTabStops({NSTextTab(NSTextAlignment::left, tabLocation)});
    return NSAttributedString(NSString(withoutTabs(title) + "\t" + withoutTabs(detail)),
                              {{NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style)}});
}

}  // namespace qo
