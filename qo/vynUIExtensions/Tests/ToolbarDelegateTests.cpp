/*
 * Exercises a toolbar delegate whose answers come from plain lists, an item-making closure and an
 * event handler. The delegate is first called directly, then driven by a real toolbar in a window,
 * and last fed hand-built notifications. Two logs carry the results: the closure's calls with
 * their flag, and the lines that Heard writes for the events.
 */
#include "vynUIExtensions/AppKit/Windows/NSToolbar+GenericDelegate.h"

#include "AppKitQt/NSWindow.h"
#include "Foundation/NSUserDefaults.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Event = NSToolbarGenericDelegate::Event;

// What the handler heard, one line an event.
struct Heard {
    std::vector<std::string> lines;
    // The returned closure captures this object by pointer, so a Heard must stay in place for as
    // long as a delegate may call its handler.
    NSToolbarGenericDelegate::EventHandler handler()
    {
        return [this](const Event& event) {
            lines.push_back(event.kind() == Event::Kind::willAddItem
                                ? "add " + event.item()->itemIdentifier() + " at " + std::to_string(event.index())
                                : "remove " + event.item()->itemIdentifier());
        };
    }
};

}  // namespace

TEST(NSToolbarGenericDelegate, AnswersItsListsAndItsClosureOrNothing)
{
    NSToolbarGenericDelegate delegate;
    NSToolbar toolbar("t");
    // With no closure set the delegate answers null for an item, and its lists start out empty.
    EXPECT_EQ(delegate.toolbarItemForItemIdentifier(toolbar, "a", true), nullptr);
    EXPECT_TRUE(delegate.toolbarDefaultItemIdentifiers(toolbar).empty());

    delegate.defaultItemIdentifiers = {"a"};
    delegate.allowedItemIdentifiers = {"a", "b"};
    delegate.selectableItemIdentifiers = {"b"};
    EXPECT_EQ(delegate.toolbarDefaultItemIdentifiers(toolbar), std::vector<NSToolbarItemIdentifier>{"a"});
    EXPECT_EQ(delegate.toolbarAllowedItemIdentifiers(toolbar), (std::vector<NSToolbarItemIdentifier>{"a", "b"}));
    EXPECT_EQ(delegate.toolbarSelectableItemIdentifiers(toolbar), std::vector<NSToolbarItemIdentifier>{"b"});
}

TEST(NSToolbarGenericDelegate, TheWillBeInsertedFlagReachesTheClosureUnchanged)
{
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
    NSToolbarGenericDelegate delegate;
    delegate.defaultItemIdentifiers = {"a"};
    delegate.allowedItemIdentifiers = {"a", "b"};
    std::vector<std::string> asked;
    // Logs the identifier with the flag, so that the order of the requests and their purpose can
    // be compared as text.
    delegate.makeItemCallback = [&](const NSToolbarItemIdentifier& identifier, bool willBeInserted) {
        asked.push_back(identifier + (willBeInserted ? " true" : " false"));
        return std::make_shared<NSToolbarItem>(identifier);
    };
    Heard heard;
    delegate.eventHandler = heard.handler();

    auto toolbar = std::make_shared<NSToolbar>("flags");
    toolbar->setDelegate(&delegate);
    toolbar->setAllowsUserCustomization(true);
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    window.setToolbar(toolbar);
    // Putting the toolbar on the window requests the one default item, with the flag true because
    // it is about to be inserted.
    EXPECT_EQ(asked, std::vector<std::string>{"a true"});
    ASSERT_NE(toolbar->customizationMenu(), nullptr);
    // Building the customization menu asks for every allowed item with the flag false, including
    // a, which the toolbar already shows.
    EXPECT_EQ(asked, (std::vector<std::string>{"a true", "a false", "b false"}));

    // From the menu: removing one, then adding one where it lands.
    QMenu* menu = toolbar->customizationMenu();
    // The actions follow the allowed list: index 0 is a, which is present and therefore removed,
    // and index 1 is b, which is absent and therefore added.
    menu->actions()[0]->trigger();
    toolbar->insertItemWithItemIdentifier("a", 0);
    menu->actions()[1]->trigger();
    // The first line dates from setToolbar above. After a is back at 0, b lands behind it at 1.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"add a at 0", "remove a", "add a at 0", "add b at 1"}));
    window.setToolbar(nullptr);
}

TEST(NSToolbarGenericDelegate, PassesOnlyNotificationsWithTheirItemAndIndex)
{
    auto item = std::make_shared<NSToolbarItem>("a");
    // One user information dictionary goes through both notifications; adds and removes say which
    // of the two should reach the handler. An addition needs an item and an integer index, a
    // removal just the item.
    struct Case {
        const char* name;
        std::optional<NSNotification::UserInfo> userInfo;
        bool adds;
        bool removes;
    } cases[] = {
        {"both", NSNotification::UserInfo{{"item", Any(item)}, {"newIndex", Any(2)}}, true, true},
        {"no user information", std::nullopt, false, false},
        {"no item", NSNotification::UserInfo{{"newIndex", Any(2)}}, false, false},
        {"an item of another kind", NSNotification::UserInfo{{"item", Any(std::string("a"))}, {"newIndex", Any(2)}},
         false, false},
        {"no index", NSNotification::UserInfo{{"item", Any(item)}}, false, true},
        {"an index that is no integer",
         NSNotification::UserInfo{{"item", Any(item)}, {"newIndex", Any(std::string("2"))}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NSToolbarGenericDelegate delegate;
        Heard heard;
        delegate.eventHandler = heard.handler();
        // Called directly with a null sender, so the item and the index can come from the user
        // information alone.
        delegate.toolbarWillAddItem(NSNotification(NSToolbarWillAddItemNotification, nullptr, c.userInfo));
        delegate.toolbarDidRemoveItem(NSNotification(NSToolbarDidRemoveItemNotification, nullptr, c.userInfo));
        std::vector<std::string> expected;
        if (c.adds) expected.push_back("add a at 2");
        if (c.removes) expected.push_back("remove a");
        // For the case "no index" the addition is dropped and the log holds the single line
        // "remove a".
        EXPECT_EQ(heard.lines, expected);

        // Without a handler both pass and nothing happens.
        delegate.eventHandler = nullptr;
        delegate.toolbarWillAddItem(NSNotification(NSToolbarWillAddItemNotification, nullptr, c.userInfo));
        delegate.toolbarDidRemoveItem(NSNotification(NSToolbarDidRemoveItemNotification, nullptr, c.userInfo));
    }
}
