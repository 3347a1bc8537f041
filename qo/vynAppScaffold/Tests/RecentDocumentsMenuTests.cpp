/*
 * Checks the recent-documents menu from end to end: the tests note URLs with the shared document
 * controller, have the menu refill itself, then compare titles, actions and reported events. SetUp
 * puts a defaults store in a temporary folder and only then asks for the application object;
 * TearDown takes the store away again. Two tests also clear the list before they start, while the
 * others count on the new store being empty.
 */
#include "vynAppScaffold/RecentDocumentsMenu.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSDocumentController.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupport/TemporaryDirectory.h"
#include "vynFoundationLogging/Log.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qo::RecentDocumentsMenu;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// The standard store in a file of its own, and the shared document controller over it.
class RecentDocumentsMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        restart();
        NSApplication::shared();
    }
    // Runs before the fixture's members are destroyed, so the standard store is reset while its
    // folder still exists.
    void TearDown() override { NSUserDefaults::setStandard(nullptr); }

    // As a new process would find the store.
    void restart() { NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(folder / "defaults.json")); }

    static NSDocumentController& documents() { return NSDocumentController::sharedDocumentController(); }

    // Flattens the menu so that one comparison checks content, order and count together; a
    // separator has no title worth comparing and becomes "---".
    static std::vector<std::string> titles(const NSMenu& menu)
    {
        std::vector<std::string> result;
        for (const auto& item : menu.items()) result.push_back(item->isSeparatorItem() ? "---" : item->title());
        return result;
    }

    // Each test has a fixture object of its own and so a new folder, while restart() within one
    // test opens the same defaults.json again.
    testsupport::TemporaryDirectory folder;
};

}  // namespace

TEST_F(RecentDocumentsMenuTest, WithoutRecentDocumentsItHoldsOnlyClearMenu)
{
    documents().clearRecentDocuments(nullptr);
    auto menu = std::make_shared<RecentDocumentsMenu>();
    EXPECT_EQ(menu->title(), "Open Recent");
    menu->update();
    ASSERT_EQ(titles(*menu), (std::vector<std::string>{"Clear Menu"}));
    const auto& clear = menu->items()[0];
    EXPECT_EQ(clear->action(), "clearRecentDocuments:");
    EXPECT_EQ(clear->keyEquivalent(), "");
    // A named action without a target is offered to the responder chain, so the menu itself need
    // not handle it.
    EXPECT_EQ(clear->target(), nullptr);
}

TEST_F(RecentDocumentsMenuTest, ListsEachDocumentByFileNameAndReportsItsOwnURL)
{
    documents().clearRecentDocuments(nullptr);
    // Both file names are a.xib, so the titles cannot tell the two apart; only the URL in the
    // event shows which one was chosen.
    URL first = URL::fileURLWithPath("/work/one/a.xib");
    URL second = URL::fileURLWithPath("/work/two/a.xib");
    documents().noteNewRecentDocumentURL(first);
    documents().noteNewRecentDocumentURL(second);

    auto menu = std::make_shared<RecentDocumentsMenu>();
    std::vector<RecentDocumentsMenu::Event> events;
    menu->setEventHandler([&](const RecentDocumentsMenu::Event& event) { events.push_back(event); });
    // A line marked [D]: printed only when asked for.
    qo::LogFacade::setPrintsDebugLines(true);
    CaptureStdout();
    menu->update();
    std::string logged = GetCapturedStdout();
    qo::LogFacade::setPrintsDebugLines(false);
    EXPECT_NE(logged.find("\u2192 Recent URLs: 2\n"), std::string::npos) << logged;

    ASSERT_EQ(titles(*menu), (std::vector<std::string>{"a.xib", "a.xib", "---", "Clear Menu"}));
    for (long i : {0L, 1L}) {
        EXPECT_TRUE(menu->items()[std::size_t(i)]->isEnabled());
        EXPECT_EQ(menu->items()[std::size_t(i)]->keyEquivalent(), "");
    }
    // The newest document comes first, so index 1 is the one noted first. Choosing 1 and then 0
    // must report first, then second.
    menu->performActionForItemAtIndex(1);
    menu->performActionForItemAtIndex(0);
    EXPECT_EQ(events, (std::vector<RecentDocumentsMenu::Event>{RecentDocumentsMenu::Event::selected(first),
                                                               RecentDocumentsMenu::Event::selected(second)}));

    // Each update starts again from the controller's list.
    documents().noteNewRecentDocumentURL(URL::fileURLWithPath("/work/b.storyboard"));
    // Three documents, the separator and Clear Menu make five items; leftovers of the earlier
    // update would make more.
    menu->update();
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"b.storyboard", "a.xib", "a.xib", "---", "Clear Menu"}));
}

TEST_F(RecentDocumentsMenuTest, ShowingTheMenuRefreshesItAndClearMenuEmptiesTheSharedListForGood)
{
    documents().noteNewRecentDocumentURL(URL::fileURLWithPath("/work/a.xib"));
    auto menu = std::make_shared<RecentDocumentsMenu>();
    QMenu* shown = menu->qtMenu();
    // popup() returns without waiting for a choice. No update() has been called so far, so the
    // titles below can only come from showing the menu.
    shown->popup(QPoint(0, 0));
    ASSERT_EQ(titles(*menu), (std::vector<std::string>{"a.xib", "---", "Clear Menu"}));
    // The Qt menu must match item for item: the document, the separator and Clear Menu.
    ASSERT_EQ(shown->actions().size(), 3);
    EXPECT_TRUE(menu->items()[2]->isEnabled());
    shown->hide();

    // Nothing in the responder chain answers it but the document controller.
    menu->performActionForItemAtIndex(2);
    EXPECT_TRUE(documents().recentDocumentURLs().empty());
    // A new store over the same file shows that the clearing was written out and not just held in
    // memory.
    restart();
    EXPECT_TRUE(documents().recentDocumentURLs().empty());
    menu->update();
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"Clear Menu"}));
}

TEST_F(RecentDocumentsMenuTest, ItsItemShowsTheMenuAndAChoiceAfterTheMenuIsGoneReportsNothing)
{
    auto menu = std::make_shared<RecentDocumentsMenu>();
    auto holder = menu->makeMenuItem();
    EXPECT_EQ(holder->title(), "Open Recent");
    EXPECT_EQ(holder->submenu(), menu);
    // The item only opens its submenu, so it has no action to send.
    EXPECT_EQ(holder->action(), std::nullopt);
    EXPECT_EQ(holder->keyEquivalent(), "");

    documents().noteNewRecentDocumentURL(URL::fileURLWithPath("/work/a.xib"));
    auto orphan = std::make_shared<RecentDocumentsMenu>();
    int events = 0;
    orphan->setEventHandler([&](const RecentDocumentsMenu::Event&) { ++events; });
    orphan->update();
    // This reference keeps the item usable after the test lets go of its menu below.
    auto item = orphan->items()[0];
    // Without a handler the choice is dropped.
    auto unhandled = std::make_shared<RecentDocumentsMenu>();
    unhandled->update();
    unhandled->performActionForItemAtIndex(0);
    orphan.reset();
    // Sends the action with the item as sender, as a click would. The handler counts every event,
    // so a count of 0 proves that nothing was reported.
    NSApplication::shared().sendAction(*item->action(), item->target(), item.get());
    EXPECT_EQ(events, 0);
}
