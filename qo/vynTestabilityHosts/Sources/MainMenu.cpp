/*
 * Builds the whole menu in the constructor. Each top-level item has no title and only carries a
 * submenu, the first one filled by `applicationMenu` and the second left empty.
 */
#include "vynTestabilityHosts/MainMenu.h"

#include "Foundation/ProcessInfo.h"

namespace qo {

namespace {

std::shared_ptr<NSMenuItem> itemWithSubmenu(std::shared_ptr<NSMenu> submenu)
{
    auto item = std::make_shared<NSMenuItem>();
    item->setSubmenu(std::move(submenu));
    return item;
}

}  // namespace

MainMenu::MainMenu() : NSMenu("")
{
    addItem(itemWithSubmenu(applicationMenu()));
    addItem(itemWithSubmenu(std::make_shared<NSMenu>("Actions")));
}

const std::string& MainMenu::applicationName()
{
    // The name is looked up once and then kept, so the returned reference holds for the menu's
    // life.
    if (!applicationName_)
        applicationName_ = ProcessInfo::processInfo()->processName();
    return *applicationName_;
}

std::shared_ptr<NSMenu> MainMenu::applicationMenu()
{
    auto menu = std::make_shared<NSMenu>("");
    menu->addItem(std::make_shared<NSMenuItem>("Select All", "selectAll:", "a"));
    menu->addItem(std::make_shared<NSMenuItem>("Copy", "copy:", "c"));
    menu->addItem(std::make_shared<NSMenuItem>("Paste", "paste:", "v"));
    menu->addItem(std::make_shared<NSMenuItem>("Quit " + applicationName(), "terminate:", "q"));
    return menu;
}

}  // namespace qo
