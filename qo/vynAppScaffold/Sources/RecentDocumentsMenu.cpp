/*
 * Rebuilds the menu from the document controller on each update and reports a chosen document as
 * an event. The path runs from update through makeItems to the item's closure, then through send
 * to the handler.
 */
#include "vynAppScaffold/RecentDocumentsMenu.h"

#include "vynAppScaffold/AppLogCategory.h"
#include "vynUIExtensions/AppKit/Menus/NSMenu+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKitQt/NSDocumentController.h"

#include <string>

namespace qo {

RecentDocumentsMenu::RecentDocumentsMenu() : NSMenu("Open Recent") {}

void RecentDocumentsMenu::update()
{
    NSMenu::update();
    // Clears the previous build first; otherwise each update would append the list again.
    removeAllItems();
    std::vector<URL> urls = NSDocumentController::sharedDocumentController().recentDocumentURLs();
    appScaffoldLog().log(AppLogCategory::view, "Recent URLs: " + std::to_string(urls.size()));
    auto items = makeItems(urls);
    // With no recent documents the separator is left out too, leaving just Clear Menu.
    if (!items.empty()) {
        for (const auto& item : items) item->setEnabled(true);
        addItems(*this, items);
        addItem(NSMenuItem::separatorItem());
    }
    addItem(std::make_shared<NSMenuItem>("Clear Menu", "clearRecentDocuments:", ""));
}

std::shared_ptr<NSMenuItem> RecentDocumentsMenu::makeMenuItem()
{
    // The menu must already be owned by a shared_ptr for shared_from_this to work.
    return qo::makeMenuItem(title(), std::static_pointer_cast<NSMenu>(shared_from_this()));
}

std::vector<std::shared_ptr<NSMenuItem>> RecentDocumentsMenu::makeItems(const std::vector<URL>& urls)
{
    std::vector<std::shared_ptr<NSMenuItem>> items;
    // Weak, so the items don't keep alive the menu that owns them.
    NSWeakReference<RecentDocumentsMenu> menu(this);
    for (const URL& url : urls) {
        items.push_back(qo::makeMenuItem(url.lastPathComponent(), "", std::nullopt, [menu, url] {
            if (RecentDocumentsMenu* loaded = menu.get()) loaded->send(Event::selected(url));
        }));
    }
    return items;
}

void RecentDocumentsMenu::send(const Event& event)
{
    if (eventHandler_) eventHandler_(event);
}

}  // namespace qo
