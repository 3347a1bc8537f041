/*
 * Builds menu bar items in two ways. Items with a selector go through a local helper that sets
 * title, action, key and modifier mask, while items that run a closure or hold a submenu come from
 * makeMenuItem. The menu functions call the item functions in display order and hand the results
 * to menuOf, which fills a new menu. Apart from the application name nothing is kept between
 * calls, so two menus built here share no items.
 */
#include "vynAppScaffold/Menu.h"

#include "vynAppScaffold/SMenuFactory.h"
#include "vynUIExtensions/AppKit/Menus/NSMenu+Helpers.h"

#include "AppKitQt/NSEvent.h"
#include "Foundation/ProcessInfo.h"

namespace qo::Menu {

namespace {

using Flags = NSEvent::ModifierFlags;

// The finder's action codes, read from the sender's tag.
enum FindAction : long { showFindInterface = 1, nextMatch = 2, previousMatch = 3, setSearchString = 7, showReplaceInterface = 12 };

// The mask is set even when the key is empty, so Show All has no key but still carries Command, as
// the tests expect.
std::shared_ptr<NSMenuItem> item(std::string title, Selector action, std::string keyEquivalent = "",
                                 std::uint64_t mask = Flags::command)
{
    auto made = std::make_shared<NSMenuItem>(std::move(title), std::move(action), std::move(keyEquivalent));
    made->setKeyEquivalentModifierMask(mask);
    return made;
}

// Items made here share one selector, so the tag alone tells the receiver which operation is
// meant: Find Next sends 2 and Find Previous sends 3.
std::shared_ptr<NSMenuItem> findItem(std::string title, std::string keyEquivalent, long tag,
                                     std::uint64_t mask = Flags::command)
{
    return tagged(item(std::move(title), "performFindPanelAction:", std::move(keyEquivalent), mask), tag);
}

// Adds the items in the order of the vector. An item can be in one menu at a time, so callers pass
// newly made ones.
std::shared_ptr<NSMenu> menuOf(std::string title, const std::vector<std::shared_ptr<NSMenuItem>>& items)
{
    auto menu = std::make_shared<NSMenu>(std::move(title));
    addItems(*menu, items);
    return menu;
}

}  // namespace

const std::string& applicationName()
{
    // The static is set once, so later calls return a reference to the same string.
    static const std::string name = ProcessInfo::processInfo()->processName();
    return name;
}

std::shared_ptr<NSMenuItem> separator() { return NSMenuItem::separatorItem(); }

namespace App {

std::shared_ptr<NSMenuItem> about() { return item("About " + applicationName(), "orderFrontStandardAboutPanel:"); }
std::shared_ptr<NSMenuItem> hide() { return item("Hide " + applicationName(), "hide:", "h"); }
std::shared_ptr<NSMenuItem> hideOthers()
{
    // Hide uses the same key; Option in the mask keeps the two shortcuts apart.
    return item("Hide Others", "hideOtherApplications:", "h", Flags::option | Flags::command);
}
std::shared_ptr<NSMenuItem> showAll() { return item("Show All", "unhideAllApplications:"); }
std::shared_ptr<NSMenuItem> quit() { return item("Quit " + applicationName(), "terminate:", "q"); }

std::shared_ptr<NSMenuItem> preferences(ActionHandler handler)
{
    // There is no selector for the responder chain here: the item is its own target and runs the
    // handler.
    return makeMenuItem("Preferences\u2026", ",", std::nullopt, std::move(handler));
}

// The item holds the caller's menu itself, not a new one.
std::shared_ptr<NSMenuItem> services(std::shared_ptr<NSMenu> menu) { return makeMenuItem("Services", std::move(menu)); }

std::shared_ptr<NSMenu> menu()
{
    return menuOf("", {about(), separator(), hide(), hideOthers(), showAll(), separator(), quit()});
}

}  // namespace App

namespace File {

// The underscore is needed because new is a C++ keyword.
std::shared_ptr<NSMenuItem> new_() { return item("New", "newDocument:", "n"); }
std::shared_ptr<NSMenuItem> open() { return item("Open\u2026", "openDocument:", "o"); }
std::shared_ptr<NSMenuItem> open(ActionHandler handler)
{
    return makeMenuItem("Open\u2026", "o", std::nullopt, std::move(handler));
}
std::shared_ptr<NSMenuItem> close() { return item("Close", "performClose:", "w"); }
std::shared_ptr<NSMenuItem> save() { return item("Save\u2026", "saveDocument:", "s"); }
// The capital letter stands for Shift in a key equivalent, so the mask stays at Command and the
// shortcut still differs from Save.
std::shared_ptr<NSMenuItem> saveAs() { return item("Save As\u2026", "saveDocumentAs:", "S"); }
std::shared_ptr<NSMenuItem> revertToSaved() { return item("Revert to Saved", "revertDocumentToSaved:", "r"); }
// Here Shift is in the mask and the letter is lower case; without it the shortcut would equal
// Print's.
std::shared_ptr<NSMenuItem> pageSetup() { return item("Page Setup\u2026", "runPageLayout:", "p", Flags::shift | Flags::command); }
std::shared_ptr<NSMenuItem> print() { return item("Print\u2026", "printDocument:", "p"); }

}  // namespace File

namespace Edit {

std::shared_ptr<NSMenu> menu()
{
    namespace E = SMenuFactory::Edit;
    // The first four items come from SMenuFactory and so carry tags 300 to 303, while Find keeps
    // tag 0.
    return menuOf("Edit", {E::cut(), E::copy(), E::paste(), E::selectAll(), separator(), find()});
}

std::shared_ptr<NSMenuItem> find() { return makeMenuItem("Find", Find::menu()); }

namespace Find {

std::shared_ptr<NSMenu> menu()
{
    return menuOf("Find", {find(), findAndReplace(), findNext(), findPrevious(), useSelectionForFind(), jumpToSelection()});
}
std::shared_ptr<NSMenuItem> find() { return findItem("Find\u2026", "f", showFindInterface); }
std::shared_ptr<NSMenuItem> findAndReplace()
{
    // Same key and selector as Find, told apart by Option and by tag 12 instead of 1.
    return findItem("Find and Replace\u2026", "f", showReplaceInterface, Flags::option | Flags::command);
}
std::shared_ptr<NSMenuItem> findNext() { return findItem("Find Next", "g", nextMatch); }
// The capital G adds Shift to the key of Find Next.
std::shared_ptr<NSMenuItem> findPrevious() { return findItem("Find Previous", "G", previousMatch); }
std::shared_ptr<NSMenuItem> useSelectionForFind() { return findItem("Use Selection for Find", "e", setSearchString); }
// Has its own selector, so it needs no finder code and keeps tag 0.
std::shared_ptr<NSMenuItem> jumpToSelection() { return item("Jump to Selection", "centerSelectionInVisibleArea:", "j"); }

}  // namespace Find
}  // namespace Edit

namespace View {

std::shared_ptr<NSMenu> menu() { return menuOf("View", {enterFullScreen()}); }
std::shared_ptr<NSMenuItem> enterFullScreen()
{
    return item("Enter Full Screen", "toggleFullScreen:", "f", Flags::control | Flags::command);
}
std::shared_ptr<NSMenuItem> showToolbar()
{
    return item("Show Toolbar", "toggleToolbarShown:", "t", Flags::option | Flags::command);
}

}  // namespace View

namespace Window {

std::shared_ptr<NSMenu> menu() { return menuOf("Window", {minimize(), zoom(), separator(), bringAllToFront()}); }
std::shared_ptr<NSMenuItem> minimize() { return item("Minimize", "performMiniaturize:", "m"); }
std::shared_ptr<NSMenuItem> zoom() { return item("Zoom", "performZoom:"); }
std::shared_ptr<NSMenuItem> bringAllToFront() { return item("Bring All to Front", "arrangeInFront:"); }

}  // namespace Window

namespace Help {

std::shared_ptr<NSMenuItem> help() { return item(applicationName() + " Help", "showHelp:", "?"); }

}  // namespace Help

}  // namespace qo::Menu
