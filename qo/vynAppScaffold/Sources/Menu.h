#pragma once
// Factories of the standard items and menus of a menu bar, with their titles, key equivalents, selectors and
// tags. Each call makes a new item or menu that belongs to no menu yet. Items with a selector have no target:
// their action goes along the responder chain, which also decides whether they are enabled.

#include "AppKitQt/NSMenu.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include <memory>
#include <string>

namespace qo::Menu {

// The process name, read on first use and then kept; titles that hold it are built when their item is made.
const std::string& applicationName();

std::shared_ptr<NSMenuItem> separator();

namespace App {
std::shared_ptr<NSMenuItem> about();
std::shared_ptr<NSMenuItem> hide();
std::shared_ptr<NSMenuItem> hideOthers();
std::shared_ptr<NSMenuItem> showAll();
std::shared_ptr<NSMenuItem> quit();
// "Preferences…" with "," running the closure.
std::shared_ptr<NSMenuItem> preferences(ActionHandler handler);
// "Services" holding the menu.
std::shared_ptr<NSMenuItem> services(std::shared_ptr<NSMenu> menu);
// About, Hide, Hide Others, Show All and Quit, untitled.
std::shared_ptr<NSMenu> menu();
}  // namespace App

namespace File {
std::shared_ptr<NSMenuItem> new_();
std::shared_ptr<NSMenuItem> open();
// "Open…" with "o" running the closure.
std::shared_ptr<NSMenuItem> open(ActionHandler handler);
std::shared_ptr<NSMenuItem> close();
std::shared_ptr<NSMenuItem> save();
std::shared_ptr<NSMenuItem> saveAs();
std::shared_ptr<NSMenuItem> revertToSaved();
std::shared_ptr<NSMenuItem> pageSetup();
std::shared_ptr<NSMenuItem> print();
}  // namespace File

namespace Edit {
// "Edit": Cut, Copy, Paste, Select All, a separator and Find.
std::shared_ptr<NSMenu> menu();
// "Find" holding Find::menu().
std::shared_ptr<NSMenuItem> find();

namespace Find {
// The tags are the text finder's action codes, which "performFindPanelAction:" reads from its sender.
std::shared_ptr<NSMenu> menu();
std::shared_ptr<NSMenuItem> find();
std::shared_ptr<NSMenuItem> findAndReplace();
std::shared_ptr<NSMenuItem> findNext();
std::shared_ptr<NSMenuItem> findPrevious();
std::shared_ptr<NSMenuItem> useSelectionForFind();
std::shared_ptr<NSMenuItem> jumpToSelection();
}  // namespace Find
}  // namespace Edit

namespace View {
// "View" holding Enter Full Screen only.
std::shared_ptr<NSMenu> menu();
std::shared_ptr<NSMenuItem> enterFullScreen();
std::shared_ptr<NSMenuItem> showToolbar();
}  // namespace View

namespace Window {
// "Window": Minimize, Zoom, a separator and Bring All to Front.
std::shared_ptr<NSMenu> menu();
std::shared_ptr<NSMenuItem> minimize();
std::shared_ptr<NSMenuItem> zoom();
std::shared_ptr<NSMenuItem> bringAllToFront();
}  // namespace Window

namespace Help {
std::shared_ptr<NSMenuItem> help();
}  // namespace Help

}  // namespace qo::Menu
