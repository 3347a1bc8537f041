/*
 * Checks the application's main menu: its full tree of items, the way keys and selectors find
 * their receiver, and the events it reports. A recording wrapper builds the menu with a URL opener
 * and event handler that note what happens, and turns the tree into text lines by running the
 * items that carry closures. A second helper puts a view in a key window that answers chosen
 * selectors, standing in for a document. Installing the menu in the shared application connects
 * the two, so key clicks sent to the view can end in either record.
 */
#include "OndrixAppUI/Main/MainMenu.h"

#include "OndrixApp/App.h"
#include "OndrixAppUI/Application.h"

#include "TestApplication.h"

#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSView.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/ProcessInfo.h"
#include "TestSupportGui/Grabs.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrix {
namespace {

using M = NSEvent::ModifierFlags;

std::string eventName(const MainMenu::Event& event)
{
    using K = MainMenu::Event::Kind;
    switch (event.kind()) {
    case K::openShowcase: {
        // Indexed by the numeric value of the showcase item, so the names have to stay in the
        // order of that enumeration. The item is dereferenced for this kind alone.
        static const char* const items[] = {"iOSStoryboard", "iOSXib", "tvOSStoryboard", "tvOSXib", "macOSStoryboard", "macOSXib"};
        return std::string("openShowcase ") + items[int(*event.showcaseItem())];
    }
    case K::preferences: return "preferences";
    case K::open: return "open";
    case K::welcome: return "welcome";
    case K::feedback: return "feedback";
    case K::releaseNotes: return "releaseNotes";
    case K::acknowledgments: return "acknowledgments";
    }
    // Reached for a value outside the listed kinds. The switch has no default, so compilers that
    // check enumerations can warn when a kind is added.
    return "?";
}

// A main menu whose events and opened pages are written down as they happen.
struct RecordedMenu {
    // The callbacks capture `this`, so a RecordedMenu must stay where it was built and must not be
    // copied or moved.
    explicit RecordedMenu(bool backdoor = false)
    {
        bool before = App::isBackdoorEnabled();
        // The flag is global and matters while the menu is being built, so it is set just around
        // the construction and put back afterwards. The developer menu still appears in dumps made
        // after it has been restored.
        App::setBackdoorEnabled(backdoor);
        menu = std::make_shared<MainMenu>([this](const URL& url, const URLOpenCompletion& completion) {
            // Notes the path alone and reports success at once, so no page is opened during the
            // tests.
            happened.push_back("opens " + url.path());
            completion(true);
        });
        App::setBackdoorEnabled(before);
        menu->setEventHandler([this](const MainMenu::Event& event) { happened.push_back("event " + eventName(event)); });
    }

    // Runs the item's action and answers what it did; items of the developer menu are only named.
    std::string perform(NSMenuItem& item, bool run)
    {
        // Items such as Force Crash must not run inside the test process, so they are named
        // without being sent.
        if (!run) return "closure";
        // Clearing first isolates this item's effect, but it also wipes what was recorded before,
        // so a dump should not come between an action and the check of its record.
        happened.clear();
        NSApplication::shared().sendAction(*item.action(), item.target(), &item);
        // Anything but exactly one recorded effect gives "?", so an item that does nothing or acts
        // twice shows up as a mismatch in the tree.
        return happened.size() == 1 ? happened[0] : "?";
    }

    // One line per item: title | key | selector or what the closure did | tag, and "> submenu title".
    void dump(const NSMenu& from, int depth, std::vector<std::string>& lines, bool run = true)
    {
        for (const auto& item : from.items()) {
            std::string indent(std::size_t(depth) * 2, ' ');
            if (item->isSeparatorItem()) {
                lines.push_back(indent + "---");
                continue;
            }
            std::string modifiers;
            std::uint64_t mask = item->keyEquivalentModifierMask();
            // The fixed order Control, Option, Shift, Command keeps the text comparable, as in
            // "Option+Command+h". A capital key such as the "G" of Find Previous is printed as it
            // is, without "Shift+".
            if (mask & M::control) modifiers += "Control+";
            if (mask & M::option) modifiers += "Option+";
            if (mask & M::shift) modifiers += "Shift+";
            if (mask & M::command) modifiers += "Command+";
            std::string key = item->keyEquivalent().empty() ? "-" : modifiers + item->keyEquivalent();
            // An item that is its own target carries a closure, which is run to learn its effect.
            // Other items show their selector, and those without an action show "-".
            std::string action = !item->action() ? "-" : item->target() == item.get() ? perform(*item, run) : *item->action();
            std::string line = indent + (item->title().empty() ? "-" : item->title()) + " | " + key + " | " + action + " | " +
                               std::to_string(item->tag());
            if (item->submenu()) line += " > " + (item->submenu()->title().empty() ? "(untitled)" : item->submenu()->title());
            lines.push_back(line);
            // Once `run` is false it stays false for everything below, so nothing under the
            // developer menu is performed, however deep it lies.
            if (item->submenu()) dump(*item->submenu(), depth + 1, lines, run && item->submenu()->title() != "[QOR]");
        }
    }
    std::vector<std::string> dump()
    {
        std::vector<std::string> lines;
        dump(*menu, 0, lines);
        return lines;
    }

    std::shared_ptr<MainMenu> menu;
    std::vector<std::string> happened;
};

using test::application;

// The expected dump, in the format of RecordedMenu::dump. Indentation is part of it, two spaces
// per level, and top-level items have no title of their own, so their names appear after the ">".
std::vector<std::string> expectedTree(bool backdoor)
{
    // Read from the running process because About, Hide and Quit carry its name, which under test
    // is that of the test program.
    const std::string name = ProcessInfo::processInfo()->processName();
    std::vector<std::string> lines = {
        "- | - | - | 0 > (untitled)",
        "  About " + name + " | - | orderFrontStandardAboutPanel: | 0",
        "  ---",
        "  Preferences\u2026 | Command+, | event preferences | 0",
        "  ---",
        "  Services | - | - | 0 > (untitled)",
        "  ---",
        "  Hide " + name + " | Command+h | hide: | 0",
        "  Hide Others | Option+Command+h | hideOtherApplications: | 0",
        "  Show All | - | unhideAllApplications: | 0",
        "  ---",
        "  Quit " + name + " | Command+q | terminate: | 0",
        "- | - | - | 0 > File",
        "  Open\u2026 | Command+o | event open | 0",
        "  Open Recent | - | - | 0 > Open Recent",
        "  Reload | Command+r | reloadDocument | 0",
        "  Close | Command+w | performClose: | 0",
        "  ---",
        "  Showcase | - | - | 0 > (untitled)",
        "    Open iOS Storyboard | - | event openShowcase iOSStoryboard | 0",
        "    Open iOS Xib | - | event openShowcase iOSXib | 0",
        "    Open tvOS Storyboard | - | event openShowcase tvOSStoryboard | 0",
        "    Open tvOS Xib | - | event openShowcase tvOSXib | 0",
        "    Open macOS Storyboard | - | event openShowcase macOSStoryboard | 0",
        "    Open macOS Xib | - | event openShowcase macOSXib | 0",
        "- | - | - | 0 > Edit",
        "  Copy | Command+c | copy: | 301",
        "  Paste | Command+v | paste: | 302",
        "  ---",
        "  Select All | Command+a | selectAll: | 303",
        "  ---",
        "  Find | - | - | 0 > Find",
        "    Find\u2026 | Command+f | performFindPanelAction: | 1",
        "    Find and Replace\u2026 | Option+Command+f | performFindPanelAction: | 12",
        "    Find Next | Command+g | performFindPanelAction: | 2",
        "    Find Previous | Command+G | performFindPanelAction: | 3",
        "    Use Selection for Find | Command+e | performFindPanelAction: | 7",
        "    Jump to Selection | Command+j | centerSelectionInVisibleArea: | 0",
        "- | - | - | 0 > View",
        "  Font Size | - | - | 0 > (untitled)",
        "    Increase | Command++ | fontSizeIncrease | 0",
        "    Decrease | Command+- | fontSizeDecrease | 0",
        "    ---",
        "    Reset | Command+0 | fontSizeReset | 0",
        "  Highlight Document | Shift+Command+h | toggleDocumentHighlighting | 0",
        "  ---",
        "  Enter Full Screen | Control+Command+f | toggleFullScreen: | 0",
    };
    // The developer menu comes between View and Window, so it is added before the closing part and
    // the list is built in three steps.
    if (backdoor) {
        lines.insert(lines.end(), {"- | - | - | 0 > [QOR]", "  Force Crash | - | closure | 0",
                                   "  Submit Testability Crash report | - | closure | 0"});
    }
    lines.insert(lines.end(), {
        "- | - | - | 0 > Window",
        "  Minimize | Command+m | performMiniaturize: | 0",
        "  Zoom | - | performZoom: | 0",
        "  ---",
        "  Welcome to Ondrix | Shift+Command+0 | event welcome | 0",
        "  ---",
        "  Bring All to Front | - | arrangeInFront: | 0",
        "- | - | - | 0 > Help",
        "  Release Notes | - | event releaseNotes | 0",
        "  Send Feedback | - | event feedback | 0",
        "  ---",
        "  Acknowledgments | - | event acknowledgments | 0",
        "  ---",
        "  Support | - | opens /products/ondrix/support.html | 0",
        "  Privacy Policy | - | opens /products/ondrix/privacy.html | 0",
    });
    return lines;
}

// A view in a key window that answers some actions, noting each it receives.
struct ResponderWindow {
    explicit ResponderWindow(std::vector<Selector> actions) : window(CGRect(0, 0, 480, 120), NSWindow::StyleMask::titled)
    {
        view = new NSView(CGRect(0, 0, 480, 120));
        // An action is answered only if it was listed, which lets a test choose what the responder
        // chain can handle.
        for (const Selector& action : actions) view->implementAction(action, [this, action](NSObject*) { received.push_back(action); });
        window.contentView()->addSubview(view);
        window.makeKeyAndOrderFront();
        window.makeFirstResponder(view);
    }
    // The application is shared between tests, so the menu is taken off it here. Tests declare
    // this window after their RecordedMenu, so it is destroyed first and the menu is uninstalled
    // while it still exists.
    ~ResponderWindow()
    {
        NSApplication::shared().setMainMenu(nullptr);
        window.orderOut();
    }

    NSWindow window;
    NSView* view;
    // Selectors in the order received. It is not cleared between key clicks, so comparisons cover
    // everything since construction.
    std::vector<std::string> received;
};

}  // namespace

TEST(MainMenu, TheTreeIsTheApplicationsMenuBar)
{
    application();
    for (bool backdoor : {false, true}) {
        RecordedMenu recorded(backdoor);
        EXPECT_EQ(recorded.dump(), expectedTree(backdoor)) << "backdoor " << backdoor;
        // Application, File, Edit, View, Window and Help make 6; the developer menu is the
        // seventh.
        EXPECT_EQ(recorded.menu->numberOfItems(), backdoor ? 7 : 6);
    }
}

TEST(MainMenu, KeepsTheMenusItsOwnerInstalls)
{
    application();
    RecordedMenu recorded;
    const MainMenu& menu = *recorded.menu;
    EXPECT_EQ(menu.title(), "");
    const auto& top = menu.items();
    // Stops the test before the fixed indices below could run past the end.
    ASSERT_EQ(top.size(), 6u);
    EXPECT_EQ(top[4]->submenu(), menu.windowsMenu());
    EXPECT_EQ(top[5]->submenu(), menu.helpMenu());
    // Index 4 counts separators: About, separator, Preferences, separator, Services.
    EXPECT_EQ(top[0]->submenu()->items()[4]->submenu(), menu.servicesMenu());
    EXPECT_EQ(menu.servicesMenu()->numberOfItems(), 0);
    EXPECT_EQ(top[1]->submenu()->items()[1]->submenu(), menu.recentDocumentsMenu());
}

TEST(MainMenu, KeyEquivalentsReachTheirItems)
{
    application();
    RecordedMenu recorded;
    ResponderWindow responder({"fontSizeReset", "hide:", "hideOtherApplications:"});
    NSApplication::shared().setMainMenu(recorded.menu);

    // Qt's Control modifier plays the part of Command here. With Shift held this is the key of
    // Welcome and must not fall to Font Size > Reset, which shares the 0 and which the view would
    // answer.
    QTest::keyClick(responder.view, Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(recorded.happened, (std::vector<std::string>{"event welcome"}));
    EXPECT_TRUE(responder.received.empty());
    QTest::keyClick(responder.view, Qt::Key_0, Qt::ControlModifier);
    QTest::keyClick(responder.view, Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(responder.view, Qt::Key_H, Qt::ControlModifier);
    // With Option held, H must reach Hide Others and not Hide, so the order of the record proves
    // which key led where.
    EXPECT_EQ(responder.received, (std::vector<std::string>{"fontSizeReset", "hideOtherApplications:", "hide:"}));
    QTest::keyClick(responder.view, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(responder.view, Qt::Key_O, Qt::ControlModifier);
    // The first event is still in the record, since perform(), which clears it, is not used in
    // this test.
    EXPECT_EQ(recorded.happened, (std::vector<std::string>{"event welcome", "event preferences", "event open"}));
}

TEST(MainMenu, DocumentCommandsAreDisabledUntilAResponderAnswersThem)
{
    application();
    RecordedMenu recorded;
    auto file = recorded.menu->items()[1]->submenu();
    auto view = recorded.menu->items()[3]->submenu();
    auto fontSize = view->items()[0]->submenu();
    // Enabled states are refreshed by update(), so the menus are updated before they are read. The
    // five values are Reload, Highlight Document, Increase, Decrease and Reset; index 2 of the
    // font sizes is a separator.
    auto enabled = [&] {
        for (const auto& menu : {file, view, fontSize}) menu->update();
        return std::vector<bool>{file->items()[2]->isEnabled(), view->items()[1]->isEnabled(),
                                 fontSize->items()[0]->isEnabled(), fontSize->items()[1]->isEnabled(),
                                 fontSize->items()[3]->isEnabled()};
    };
    const std::vector<bool> none(5, false);
    EXPECT_EQ(enabled(), none) << "no window";
    {
        // The inner block ends this window's life before the document window is made, so the two
        // never compete for key status.
        ResponderWindow plain({});
        EXPECT_EQ(enabled(), none) << "a window without a document";
        // Close is answered by the window itself, so it needs no document, unlike Reload right
        // above it.
        EXPECT_TRUE(file->items()[3]->isEnabled()) << "the window closes";
        EXPECT_TRUE(file->items()[0]->isEnabled()) << "Open\u2026 is the menu's own";
        // A disabled item's key goes on to the view.
        NSApplication::shared().setMainMenu(recorded.menu);
        QTest::keyClick(plain.view, Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(recorded.happened.empty());
    }
    ResponderWindow document({"reloadDocument", "toggleDocumentHighlighting", "fontSizeIncrease", "fontSizeDecrease", "fontSizeReset"});
    EXPECT_EQ(enabled(), std::vector<bool>(5, true));
    NSApplication::shared().setMainMenu(recorded.menu);
    QTest::keyClick(document.view, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(document.view, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    // The plus key is sent together with Shift, as on keyboards where it is a shifted character,
    // and must still match the Command++ item.
    QTest::keyClick(document.view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(document.view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(document.received, (std::vector<std::string>{"reloadDocument", "toggleDocumentHighlighting", "fontSizeIncrease",
                                                           "fontSizeDecrease"}));
}

TEST(MainMenu, EventsWithoutAHandlerOrAfterTheMenuIsGoneAreDropped)
{
    application();
    auto menu =
        std::make_shared<MainMenu>([](const URL&, const URLOpenCompletion& completion) { completion(true); });
    // Keeps its own shared reference to the item, so the item can still be sent after the menu has
    // been released. Index 3 follows Minimize, Zoom and a separator.
    auto welcome = menu->windowsMenu()->items()[3];
    ASSERT_EQ(welcome->title(), "Welcome to Ondrix");
    // No handler is set yet, so the test here is that the action passes without a crash.
    NSApplication::shared().sendAction(*welcome->action(), welcome->target(), welcome.get());
    int events = 0;
    menu->setEventHandler([&](const MainMenu::Event&) { ++events; });
    NSApplication::shared().sendAction(*welcome->action(), welcome->target(), welcome.get());
    EXPECT_EQ(events, 1);
    menu.reset();
    // The item outlives its menu, and its closure must notice that the menu is gone; the count
    // stays at 1.
    NSApplication::shared().sendAction(*welcome->action(), welcome->target(), welcome.get());
    EXPECT_EQ(events, 1);
}

TEST(MainMenu, ShowsInTheWindowsMenuBar)
{
    application();
    RecordedMenu recorded;
    ResponderWindow responder({"reloadDocument", "fontSizeReset"});
    NSApplication::shared().setMainMenu(recorded.menu);
    testsupport::grabToArtifact(*responder.window.qtWidget(), "MainMenu-bar.png");
    // The numbers are positions in the menu bar; 2, the Edit menu, is left out.
    for (auto [index, file] : {std::pair{0, "MainMenu-application.png"}, std::pair{1, "MainMenu-file.png"}, std::pair{3, "MainMenu-view.png"},
                               std::pair{4, "MainMenu-window.png"}, std::pair{5, "MainMenu-help.png"}}) {
        QMenu* shown = recorded.menu->items()[std::size_t(index)]->submenu()->qtMenu();
        // popup() returns at once, unlike exec(), so the menu can be grabbed while open and hidden
        // before the next one is shown.
        shown->popup(QPoint(0, 0));
        EXPECT_TRUE(shown->isVisible());
        testsupport::grabToArtifact(*shown, file);
        shown->hide();
    }
    auto& bar = recorded.menu->items();
    // Separators count as actions in Qt: Open, Open Recent, Reload, Close, separator and Showcase
    // make 6.
    EXPECT_EQ(bar[1]->submenu()->qtMenu()->actions().size(), 6);
}

}  // namespace ondrix
