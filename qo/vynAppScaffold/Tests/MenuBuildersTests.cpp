/*
 * Turns menu items into one-line descriptions and compares them with expected text, so a wrong
 * title, selector, key, modifier or tag shows up in a single readable difference. Table-driven
 * tests cover the single items first and then whole menus, where order counts too. Closure items
 * are checked separately, because their effect is seen only by performing them.
 */
#include "vynAppScaffold/Menu.h"
#include "vynAppScaffold/SMenuFactory.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSEvent.h"
#include "Foundation/ProcessInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qo;
using M = NSEvent::ModifierFlags;

// "title; action; key; modifiers; tag", with "-" for what the item lacks, and "> submenu" when it has one.
std::string describe(const NSMenuItem& item)
{
    // Separators are handled first, since the other fields mean nothing for them.
    if (item.isSeparatorItem()) return "---";
    std::string modifiers;
    std::uint64_t mask = item.keyEquivalentModifierMask();
    // The modifiers are tested in a fixed order, so the text doesn't depend on how the mask was
    // put together: Flags::option | Flags::command gives "Option+Command+" at this stage.
    if (mask & M::control) modifiers += "Control+";
    if (mask & M::option) modifiers += "Option+";
    if (mask & M::shift) modifiers += "Shift+";
    if (mask & M::command) modifiers += "Command+";
    // Drops the last plus sign, and is guarded because pop_back on an empty string is undefined.
    if (!modifiers.empty()) modifiers.pop_back();
    // Escape is a control character, so it is spelled out to keep failure messages readable. A
    // capital key such as "G" is shown as it is, without adding Shift to the modifiers.
    std::string key = item.keyEquivalent() == "\x1b" ? "Esc" : item.keyEquivalent();
    std::string text = item.title() + "; " + item.action().value_or("-") + "; " + (key.empty() ? "-" : key) + "; " +
                       modifiers + "; " + std::to_string(item.tag());
    // Names the submenu by its title only and doesn't list its items. An empty title is written as
    // "untitled" so that the line still shows that a submenu is there.
    if (item.submenu()) text += " > " + (item.submenu()->title().empty() ? "untitled" : item.submenu()->title());
    return text;
}

std::vector<std::string> describe(const NSMenu& menu)
{
    std::vector<std::string> lines;
    // One line for each item in menu order, separators included.
    for (const auto& item : menu.items()) lines.push_back(describe(*item));
    return lines;
}

// Expected titles are built from the name at run time, because the process name depends on the
// test program.
const std::string& name() { return Menu::applicationName(); }

}  // namespace

TEST(MenuBuilders, EachStandardItemHasItsTitleActionKeyAndTag)
{
    // Each row pairs a factory with its description. File::open has two overloads, so its row uses
    // a lambda to pick the one without arguments.
    struct Case {
        std::function<std::shared_ptr<NSMenuItem>()> make;
        std::string expected;
    } cases[] = {
        {Menu::App::about, "About " + name() + "; orderFrontStandardAboutPanel:; -; Command; 0"},
        {Menu::App::hide, "Hide " + name() + "; hide:; h; Command; 0"},
        {Menu::App::hideOthers, "Hide Others; hideOtherApplications:; h; Option+Command; 0"},
        {Menu::App::showAll, "Show All; unhideAllApplications:; -; Command; 0"},
        {Menu::App::quit, "Quit " + name() + "; terminate:; q; Command; 0"},
        {Menu::File::new_, "New; newDocument:; n; Command; 0"},
        {[] { return Menu::File::open(); }, "Open\u2026; openDocument:; o; Command; 0"},
        {Menu::File::close, "Close; performClose:; w; Command; 0"},
        {Menu::File::save, "Save\u2026; saveDocument:; s; Command; 0"},
        {Menu::File::saveAs, "Save As\u2026; saveDocumentAs:; S; Command; 0"},
        {Menu::File::revertToSaved, "Revert to Saved; revertDocumentToSaved:; r; Command; 0"},
        {Menu::File::pageSetup, "Page Setup\u2026; runPageLayout:; p; Shift+Command; 0"},
        {Menu::File::print, "Print\u2026; printDocument:; p; Command; 0"},
        {Menu::Edit::find, "Find; -; -; Command; 0 > Find"},
        {Menu::Edit::Find::find, "Find\u2026; performFindPanelAction:; f; Command; 1"},
        {Menu::Edit::Find::findAndReplace, "Find and Replace\u2026; performFindPanelAction:; f; Option+Command; 12"},
        {Menu::Edit::Find::findNext, "Find Next; performFindPanelAction:; g; Command; 2"},
        {Menu::Edit::Find::findPrevious, "Find Previous; performFindPanelAction:; G; Command; 3"},
        {Menu::Edit::Find::useSelectionForFind, "Use Selection for Find; performFindPanelAction:; e; Command; 7"},
        {Menu::Edit::Find::jumpToSelection, "Jump to Selection; centerSelectionInVisibleArea:; j; Command; 0"},
        {Menu::View::enterFullScreen, "Enter Full Screen; toggleFullScreen:; f; Control+Command; 0"},
        {Menu::View::showToolbar, "Show Toolbar; toggleToolbarShown:; t; Option+Command; 0"},
        {Menu::Window::minimize, "Minimize; performMiniaturize:; m; Command; 0"},
        {Menu::Window::zoom, "Zoom; performZoom:; -; Command; 0"},
        {Menu::Window::bringAllToFront, "Bring All to Front; arrangeInFront:; -; Command; 0"},
        {Menu::Help::help, name() + " Help; showHelp:; ?; Command; 0"},
        {SMenuFactory::File::close, "Close; performClose:; w; Command; 200"},
        {SMenuFactory::Edit::cut, "Cut; cut:; x; Command; 300"},
        {SMenuFactory::Edit::copy, "Copy; copy:; c; Command; 301"},
        {SMenuFactory::Edit::paste, "Paste; paste:; v; Command; 302"},
        {SMenuFactory::Edit::selectAll, "Select All; selectAll:; a; Command; 303"},
        {SMenuFactory::Edit::transpose, "Transpose; transpose:; t; Control; 304"},
        {SMenuFactory::Edit::complete, "Complete; complete:; Esc; Option; 305"},
        {Menu::separator, "---"},
        {SMenuFactory::separator, "---"},
    };
    for (const Case& c : cases) {
        // Kept alive through the checks below, so a second item can't be given the same address
        // and be mistaken for this one.
        auto item = c.make();
        EXPECT_EQ(describe(*item), c.expected);
        // A new item must belong to no menu, or adding it to one would conflict with its current
        // owner.
        EXPECT_EQ(item->menu(), nullptr) << c.expected;
        // Without a target, the action is left to the responder chain.
        EXPECT_EQ(item->target(), nullptr) << c.expected;
        // Compares pointers, so an equal-looking but separate item passes and a shared one fails.
        EXPECT_NE(c.make(), item) << "a new item on every call: " << c.expected;
    }
}

TEST(MenuBuilders, TheApplicationNameIsTheProcessName)
{
    // Read straight from ProcessInfo, so the titles are checked against the source and not against
    // applicationName itself.
    const std::string process = ProcessInfo::processInfo()->processName();
    // With an empty name the title checks below would prove little.
    ASSERT_FALSE(process.empty());
    EXPECT_EQ(Menu::App::about()->title(), "About " + process);
    EXPECT_EQ(Menu::Help::help()->title(), process + " Help");
    // Equal addresses show that one stored string is returned each time.
    EXPECT_EQ(&Menu::applicationName(), &Menu::applicationName());
}

TEST(MenuBuilders, StandardMenusListTheirItemsInOrder)
{
    // Whole menus are compared as lists of lines. The Edit row sees just the title of its Find
    // submenu, so the contents of that submenu have a row of their own.
    struct Case {
        std::function<std::shared_ptr<NSMenu>()> make;
        std::string title;
        std::vector<std::string> items;
    } cases[] = {
        {Menu::App::menu, "",
         {"About " + name() + "; orderFrontStandardAboutPanel:; -; Command; 0", "---",
          "Hide " + name() + "; hide:; h; Command; 0", "Hide Others; hideOtherApplications:; h; Option+Command; 0",
          "Show All; unhideAllApplications:; -; Command; 0", "---", "Quit " + name() + "; terminate:; q; Command; 0"}},
        {Menu::Edit::menu, "Edit",
         {"Cut; cut:; x; Command; 300", "Copy; copy:; c; Command; 301", "Paste; paste:; v; Command; 302",
          "Select All; selectAll:; a; Command; 303", "---", "Find; -; -; Command; 0 > Find"}},
        {Menu::Edit::Find::menu, "Find",
         {"Find\u2026; performFindPanelAction:; f; Command; 1",
          "Find and Replace\u2026; performFindPanelAction:; f; Option+Command; 12",
          "Find Next; performFindPanelAction:; g; Command; 2", "Find Previous; performFindPanelAction:; G; Command; 3",
          "Use Selection for Find; performFindPanelAction:; e; Command; 7",
          "Jump to Selection; centerSelectionInVisibleArea:; j; Command; 0"}},
        {Menu::View::menu, "View", {"Enter Full Screen; toggleFullScreen:; f; Control+Command; 0"}},
        {Menu::Window::menu, "Window",
         {"Minimize; performMiniaturize:; m; Command; 0", "Zoom; performZoom:; -; Command; 0", "---",
          "Bring All to Front; arrangeInFront:; -; Command; 0"}},
    };
    for (const Case& c : cases) {
        auto menu = c.make();
        EXPECT_EQ(menu->title(), c.title);
        // Comparing the full vectors catches a missing, extra or moved item, not only a changed
        // one.
        EXPECT_EQ(describe(*menu), c.items) << c.title;
    }
}

TEST(MenuBuilders, ClosureItemsAreTheirOwnTargetsAndRunTheClosure)
{
    // Filled by the closures through a reference, in the order in which they run.
    std::vector<std::string> ran;
    // Left untitled on purpose, which exercises the "untitled" branch of describe.
    auto services = std::make_shared<NSMenu>();
    auto holder = Menu::App::services(services);
    EXPECT_EQ(describe(*holder), "Services; -; -; Command; 0 > untitled");
    // The holder must point at the very menu passed in, not at a copy.
    EXPECT_EQ(holder->submenu(), services);

    auto menu = std::make_shared<NSMenu>();
    auto preferences = Menu::App::preferences([&] { ran.push_back("preferences"); });
    auto open = Menu::File::open([&] { ran.push_back("open"); });
    // Preferences goes in at index 0 and Open at index 1; the calls at the end rely on these
    // positions.
    menu->addItem(preferences);
    menu->addItem(open);
    EXPECT_EQ(preferences->title(), "Preferences\u2026");
    EXPECT_EQ(preferences->keyEquivalent(), ",");
    EXPECT_EQ(open->title(), "Open\u2026");
    EXPECT_EQ(open->keyEquivalent(), "o");
    for (const auto& item : {preferences, open}) {
        // The item is its own target, so its closure runs without a search along the responder
        // chain.
        EXPECT_EQ(item->target(), item.get());
        EXPECT_EQ(item->keyEquivalentModifierMask(), M::command);
    }
    // Performed in reverse of the order of adding, so the expected result is "open" and then
    // "preferences". A closure tied to the wrong item, or one that ran when it was added, would
    // change the list.
    menu->performActionForItemAtIndex(1);
    menu->performActionForItemAtIndex(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "preferences"}));
}
