/*
 * Checks how the list of recent documents is ordered, limited, stored and cleared, and how a
 * controller is found by actions that name no target. The controllers keep the list in a user
 * defaults store handed to them, or in the standard one when none is given. Handing the same store
 * to several controllers shows what is really kept there and what belongs to one object.
 */
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSDocumentController.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> paths(const std::vector<URL>& urls)
{
    std::vector<std::string> result;
    for (const URL& url : urls) result.push_back(url.path());
    return result;
}

URL file(const std::string& path) { return URL::fileURLWithPath(path); }

}  // namespace

// Noting "one" again moves it to the front, ahead of "two". Nine more make eleven, so "two", by
// then the oldest, drops out and "one" is last.
TEST(NSDocumentController, KeepsTheNewestFirstWithoutDuplicatesUpToTen)
{
    NSDocumentController controller(std::make_shared<NSUserDefaults>(std::nullopt));
    EXPECT_TRUE(controller.recentDocumentURLs().empty());
    EXPECT_EQ(controller.maximumRecentDocumentCount(), 10);

    controller.noteNewRecentDocumentURL(file("/a/one.xib"));
    controller.noteNewRecentDocumentURL(file("/b/two.xib"));
    controller.noteNewRecentDocumentURL(file("/a/one.xib"));
    EXPECT_EQ(paths(controller.recentDocumentURLs()), (std::vector<std::string>{"/a/one.xib", "/b/two.xib"}));

    for (int i = 1; i <= 9; ++i) controller.noteNewRecentDocumentURL(file("/c/" + std::to_string(i) + ".xib"));
    auto urls = paths(controller.recentDocumentURLs());
    ASSERT_EQ(urls.size(), 10u);
    EXPECT_EQ(urls.front(), "/c/9.xib");
    // The eleventh document pushed out the oldest.
    EXPECT_EQ(urls.back(), "/a/one.xib");
}

TEST(NSDocumentController, TheListOutlivesTheProcessAndClearingToo)
{
    testsupport::TemporaryDirectory folder;
    // Three controllers each open this file through a defaults object of their own, so the list
    // can pass between them only by way of the file. The scopes end the earlier ones before the
    // next one reads.
    const std::string store = folder / "defaults.json";
    {
        NSDocumentController run(std::make_shared<NSUserDefaults>(store));
        // The space in the name checks that a path comes back unchanged after being stored.
        run.noteNewRecentDocumentURL(file("/docs/a b.xib"));
        run.noteNewRecentDocumentURL(file("/docs/c.storyboard"));
    }
    {
        NSDocumentController next(std::make_shared<NSUserDefaults>(store));
        EXPECT_EQ(paths(next.recentDocumentURLs()), (std::vector<std::string>{"/docs/c.storyboard", "/docs/a b.xib"}));
        next.clearRecentDocuments(nullptr);
    }
    NSDocumentController last(std::make_shared<NSUserDefaults>(store));
    EXPECT_TRUE(last.recentDocumentURLs().empty());
}

TEST(NSDocumentController, ReadsAStoredListLeniently)
{
    auto defaults = std::make_shared<NSUserDefaults>(std::nullopt);
    // Of the five entries, the integer and the text that is no URL are skipped and the repeated
    // URL counts once, which leaves two in their stored order.
    defaults->setObject(Any::array({Any::string("file:///x/a.xib"), Any::integer(3), Any::string("not a url"),
                                    Any::string("file:///x/a.xib"), Any::string("file:///y/b.xib")}),
                        NSDocumentController::recentDocumentsKey);
    NSDocumentController controller(defaults);
    EXPECT_EQ(paths(controller.recentDocumentURLs()), (std::vector<std::string>{"/x/a.xib", "/y/b.xib"}));
    // A single string where an array belongs reads as an empty list. The controller already exists
    // at this point, so it must look at the store again and not keep an earlier answer.
    defaults->setObject(Any::string("file:///x/a.xib"), NSDocumentController::recentDocumentsKey);
    EXPECT_TRUE(controller.recentDocumentURLs().empty());
}

TEST(NSDocumentController, TheFirstControllerIsSharedAndEndsTheResponderChain)
{
    // Controllers made without a store use the standard one, so it is replaced here by a store
    // without a file and reset at the end.
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
    NSApplication& application = NSApplication::shared();
    {
        NSDocumentController first;
        NSDocumentController second;
        // The second controller does not take the place of the first.
        EXPECT_EQ(&NSDocumentController::sharedDocumentController(), &first);
        first.noteNewRecentDocumentURL(file("/a.xib"));
        // Both keep the list in the standard store.
        EXPECT_EQ(paths(second.recentDocumentURLs()), (std::vector<std::string>{"/a.xib"}));

        // With no target and no sender the search runs down the responder chain, and the shared
        // controller is what it finds at the end.
        EXPECT_EQ(application.targetForAction("clearRecentDocuments:", nullptr, nullptr), &first);
        EXPECT_TRUE(application.sendAction("clearRecentDocuments:", nullptr, nullptr));
        EXPECT_TRUE(first.recentDocumentURLs().empty());
    }
    // Once the controllers are gone, the shared one must be forgotten as well, or the action
    // search would return a dead object.
    EXPECT_EQ(NSDocumentController::existingSharedDocumentController(), nullptr);
    EXPECT_EQ(application.targetForAction("clearRecentDocuments:", nullptr, nullptr), nullptr);
    NSUserDefaults::setStandard(nullptr);
}
