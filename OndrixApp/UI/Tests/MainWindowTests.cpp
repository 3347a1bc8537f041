/*
 * Drives real main windows with simulated clicks and direct calls, then compares the tab strip,
 * the document tabs, the window and the callbacks fired. Tests start from a bare controller, or
 * from one filled with document files in a temporary directory. Both routes wrap the controllers'
 * callbacks so that closings are written to one list and selections to another, and tests read
 * these lists to check order as well as outcome. The strip and the document tabs hold separate
 * selections under a shared index, so checks look at both. Frame and divider tests close one
 * window and make another to see what was restored.
 */
#include "OndrixAppUI/Main/MainWindowController.h"

#include "DocumentViewTest.h"
#include "PixelTesting.h"
#include "ScreenTesting.h"
#include "TestLogCapture.h"

#include "OndrixAppUI/Document/DocumentViewController.h"

#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSScreen.h"
#include "TestSupport/TemporaryDirectory.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {
namespace {

// Keeps every controller a test makes until TearDown, so references handed out by make() and
// open() hold for the whole test. The lists steps and reported gather entries from all those
// controllers together, so a test with several windows has to clear what it does not want to
// compare.
class MainWindowTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The switch is static and outlives the fixture, which is why TearDown sets it back to
        // false.
        NSAnimationContext::setFinishesAnimationsImmediately(true);
    }
    void TearDown() override
    {
        // Windows left open are closed while their controllers still exist; the check skips those
        // that a test has closed itself.
        for (const auto& controller : controllers)
            if (controller->window()->isVisible()) controller->window()->close();
        controllers.clear();
        // Runs the event loop for 10 ms, so that events posted by the closing and release above
        // are handled before the animation switch is reset and the base fixture is torn down.
        QTest::qWait(10);
        NSAnimationContext::setFinishesAnimationsImmediately(false);
        ScreenTest::TearDown();
    }

    // Builds the URL without creating a file. Comparisons with it hold only for the names that
    // open() has written into the same directory.
    URL urlOf(const std::string& name) const { return URL::fileURLWithPath(directory / name); }
    // Made, not shown.
    MainWindowController& make()
    {
        // The returned reference stays valid when later calls grow the vector, since only the
        // shared pointers move, not the controllers.
        auto controller = qo::make<MainWindowController>();
        controllers.push_back(controller);
        MainViewController& main = *controller->mainViewController();
        // The capture copies the callback already installed before set() replaces it, so the
        // controller's own handling still runs. The step is recorded before forwarding and
        // therefore shows the window as it was before that handling.
        main.onClose.set([&main, this, forward = main.onClose.callback()] {
            steps.push_back("view controller closes, window visible: " + std::to_string(isVisible(main)));
            if (forward) forward();
        });
        main.onSelectDocument.set(std::nullopt, [this, forward = main.onSelectDocument.callback()](const std::optional<URL>& url) {
            reported.push_back(url);
            if (forward) forward(url);
        });
        // No earlier callback is forwarded here, unlike in the two wrappers above; this one only
        // records.
        controller->onClose.set([&main, this] {
            steps.push_back("window controller closes, window visible: " + std::to_string(isVisible(main)));
        });
        return *controller;
    }
    // With a tab for each document, the first one selected, shown with room for the documents' panes.
    MainWindowController& open(const std::vector<std::string>& names)
    {
        // Needs at least one name, because tab 0 is selected at the end. Each file gets the same
        // document text whatever its extension.
        MainWindowController& controller = make();
        MainViewController& main = *controller.mainViewController();
        std::vector<DocumentTabBarItem> tabs;
        for (const std::string& name : names) {
            const URL url = URL::fileURLWithPath(directory.writeFile(name, test::documentText("iOS.CocoaTouch")));
            // Document tabs and strip tabs are added in the same order, since select() and
            // closeDocument() use one index for both.
            main.documentsTabViewController()->addTabViewItem(
                NSTabViewItem::tabViewItemWithViewController(std::make_shared<DocumentViewController>(url)));
            tabs.push_back({url, name});
        }
        main.tabBarView().setTabs(std::move(tabs));
        main.tabBarView().selectTab(0);
        // Sized before showing, so that the layout pass in settle() already works with the final
        // width.
        controller.window()->setContentSize(contentSize);
        show(*controller.window());
        settle(controller);
        return controller;
    }
    // A view that is in no window counts as not visible, so this can also be asked after the
    // window has let go of its content.
    static bool isVisible(MainViewController& main) { return main.view()->window() && main.view()->window()->isVisible(); }
    // The first round of events delivers what is pending, the layout pass then places the views,
    // and the second round handles whatever that layout posted.
    static void settle(MainWindowController& controller)
    {
        QCoreApplication::processEvents();
        controller.window()->contentView()->layoutSubtreeIfNeeded();
        QCoreApplication::processEvents();
    }
    // Sets both selections directly instead of relying on one to move the other. Tests that check
    // reported clear it after this call.
    static void select(MainViewController& main, long index)
    {
        main.documentsTabViewController()->setSelectedTabViewItemIndex(index);
        main.tabBarView().selectTab(index);
    }
    // The item must exist already, so call this once the strip has been laid out. An item of
    // another class makes the reference cast throw std::bad_cast.
    static DocumentTabBarTabViewItem& cell(MainViewController& main, long index)
    {
        return dynamic_cast<DocumentTabBarTabViewItem&>(
            *main.tabBarView().collectionView().itemAtIndexPath(NSIndexPath::indexPathForItem(index, 0)));
    }
    static std::set<NSIndexPath> stripSelection(MainViewController& main)
    {
        return main.tabBarView().collectionView().selectionIndexPaths();
    }

    // With the divider at 120 and one point thick, 919 points of the width are left for the
    // documents.
    static constexpr CGSize contentSize{1040, 640};

    // Declared before the controllers, so it is destroyed after them and the files outlast the
    // windows that show them.
    testsupport::TemporaryDirectory directory;
    std::vector<std::shared_ptr<MainWindowController>> controllers;
    std::vector<std::string> steps;
    // One entry for each call of onSelectDocument; an empty optional means that no document is
    // selected.
    std::vector<std::optional<URL>> reported;
};

TEST_F(MainWindowTest, TheCloseButtonOfTheOnlyTabClosesTheViewControllerThenTheWindowThenTheWindowController)
{
    MainWindowController& controller = open({"Only.xib"});
    MainViewController& main = *controller.mainViewController();
    NSView& root = *controller.window()->contentView();
    qo::CTabBarTabViewDefaultCloseView& close = cell(main, 0).contentView().iconAndCloseButtonView();
    // Parks the pointer in the far corner first, so that the next move really enters the tab. The
    // close button is active only while the pointer is over it.
    QTest::mouseMove(&root, QPoint(int(root.bounds().size.width) - 5, int(root.bounds().size.height) - 5));
    QTest::mouseMove(&root, test::areaIn(root, close, close.bounds()).center());
    ASSERT_TRUE(close.isActive()) << "the pointer over the tab shows its close button";

    QTest::mouseClick(&close.closeButtonView().contentView(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    // The view controller's step comes while the window is still up, and the window is gone by the
    // time the window controller reports. Closing the window itself gives a different record, as
    // the last test shows.
    EXPECT_EQ(steps, (std::vector<std::string>{"view controller closes, window visible: 1",
                                               "window controller closes, window visible: 0"}));
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_TRUE(main.tabBarView().tabs().empty());
    EXPECT_TRUE(main.documentsTabViewController()->tabViewItems().empty());
}

TEST_F(MainWindowTest, ClosingATabKeepsTheDocumentShownOrSelectsTheTabBeforeAndReportsOnlyANewSelection)
{
    const std::vector<std::string> names{"A.xib", "B.xib", "C.xib"};
    // Closing a tab before the selected one shifts the index but keeps the document: with C at 2
    // selected, closing 0 leaves C at 1 and reports nothing. Closing the selected tab picks the
    // one before it, or the new first tab when index 0 was closed, and reports it. An index past
    // the end, such as 7, changes nothing.
    struct Case {
        long selected;
        long closed;
        std::vector<std::string> left;
        long selectedAfter;
        std::vector<std::optional<URL>> reports;
    } cases[] = {
        {2, 0, {"B.xib", "C.xib"}, 1, {}},
        {0, 2, {"A.xib", "B.xib"}, 0, {}},
        {0, 0, {"B.xib", "C.xib"}, 0, {urlOf("B.xib")}},
        {1, 1, {"A.xib", "C.xib"}, 0, {urlOf("A.xib")}},
        {2, 2, {"A.xib", "B.xib"}, 1, {urlOf("B.xib")}},
        {1, 7, {"A.xib", "B.xib", "C.xib"}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " selected, " + std::to_string(c.closed) + " closed");
        MainWindowController& controller = open(names);
        MainViewController& main = *controller.mainViewController();
        select(main, c.selected);
        // Taken after the selection, as the title must stay exactly this when no new document is
        // reported.
        const std::string title = controller.window()->title();
        reported.clear();

        main.closeDocument(c.closed);
        settle(controller);
        std::vector<URL> left;
        std::vector<DocumentTabBarItem> tabs;
        for (const std::string& name : c.left) {
            left.push_back(urlOf(name));
            tabs.push_back({urlOf(name), name});
        }
        EXPECT_EQ(main.documentsTabViewController()->documentURLs(), left);
        EXPECT_EQ(main.tabBarView().tabs(), tabs);
        EXPECT_EQ(main.documentsTabViewController()->selectedTabViewItemIndex(), c.selectedAfter);
        EXPECT_EQ(stripSelection(main), std::set<NSIndexPath>{NSIndexPath::indexPathForItem(c.selectedAfter, 0)});
        EXPECT_TRUE(cell(main, c.selectedAfter).isSelected());
        EXPECT_EQ(reported, c.reports);
        EXPECT_EQ(controller.window()->title(), c.reports.empty() ? title : c.reports.back()->lastPathComponent());
        EXPECT_TRUE(steps.empty()) << "tabs are left";
        controller.window()->close();
    }
}

TEST_F(MainWindowTest, AClickOnATabShowsItsDocumentAndTitlesTheWindowWithIt)
{
    MainWindowController& controller = open({"First.xib", "Second.storyboard"});
    MainViewController& main = *controller.mainViewController();
    NSView& tab = *cell(main, 1).view();
    QTest::mouseClick(&tab, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(tab.bounds().size.width / 2), int(tab.bounds().size.height / 2)));
    settle(controller);
    EXPECT_EQ(main.documentsTabViewController()->selectedTabViewItemIndex(), 1);
    // The list is not cleared after open(), so this also requires that selecting the first tab
    // from code reported nothing.
    EXPECT_EQ(reported, std::vector<std::optional<URL>>{urlOf("Second.storyboard")});
    EXPECT_EQ(controller.window()->title(), "Second.storyboard");
    EXPECT_EQ(controller.window()->representedFilename(), urlOf("Second.storyboard").path());

    auto& document = dynamic_cast<DocumentViewController&>(
        *main.documentsTabViewController()->tabView().selectedTabViewItem()->viewController());
    // The document appears only after loading, so this waits up to ten seconds for the content to
    // show and the loading view to leave. Grabbing earlier would capture the loading state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document.contentView().isHidden() && !document.loadingView().superview(); },
                                10000));
    settle(controller);
    NSView& root = *controller.window()->contentView();
    const QImage image = grabToArtifact(root, "main-window.png");
    // The documents sit right of the sidebar, below the strip and its separator.
    const QRect strip = test::areaIn(root, main.tabBarView(), main.tabBarView().bounds());
    const QRect shown = test::areaIn(root, *document.view(), document.view()->bounds());
    EXPECT_EQ(strip.left(), int(main.splitView().positionOfDividerAtIndex(0)) + 1);
    EXPECT_EQ(shown.left(), strip.left());
    // areaIn() gives the far edge as bottom. A strip ending at y 30 has bottom 30, the separator
    // covers 30 to 31, and the document starts at 31.
    EXPECT_EQ(shown.top(), strip.bottom() + 1) << "under the one-point separator";
    EXPECT_EQ(shown.right(), image.width() - 1);
}

TEST_F(MainWindowTest, TheSidebarDividerStartsAt120UntilAPositionIsSaved)
{
    MainWindowController& first = make();
    show(*first.window());
    MainViewController& main = *first.mainViewController();
    qo::C2SplitView& split = main.splitView();
    EXPECT_TRUE(split.isVertical());
    EXPECT_EQ(split.dividerStyle(), NSSplitViewDividerStyle::thin);
    EXPECT_EQ(split.arrangedSubviews(), (std::vector<NSView*>{&main.splitLeftView(), &main.splitMainView()}));
    EXPECT_TRUE(main.splitLeftView().subviews().empty());
    EXPECT_EQ(split.frame(), main.view()->bounds());
    // Holds only when no position is stored under the autosave name at the start of the test.
    EXPECT_EQ(split.positionOfDividerAtIndex(0), 120);
    EXPECT_EQ(split.autosaveName(), "qor-restoration@main-splitView");
    EXPECT_EQ(main.splitViewAutosaveName(), split.autosaveName());

    test::TestLogCapture capture;
    EXPECT_TRUE(main.tryToPerform("toggleSidebar", nullptr));
    const auto logged = capture.messages("App");
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Toggle sidebar"), logged.end());
    EXPECT_EQ(split.positionOfDividerAtIndex(0), 120) << "the sidebar action only logs";

    // Restored as saved, in a window that comes back at another size than a new one has.
    const CGRect visible = first.window()->screen()->visibleFrame();
    first.window()->setFrame(CGRect(visible.origin.x + 20, visible.origin.y + 20, 1100, 600));
    split.setPosition(200, 0);
    // Closed before the second controller is made, so that the new window finds the position of
    // 200 already saved.
    first.window()->close();
    MainWindowController& second = make();
    show(*second.window());
    // The window itself comes back a few points off its saved size, and the panes share that out.
    EXPECT_NEAR(second.mainViewController()->splitView().positionOfDividerAtIndex(0), 200, 1);
}

TEST_F(MainWindowTest, WithoutASavedFrameTheWindowIsCentredAndASavedFrameGivesItsSize)
{
    MainWindowController& controller = make();
    NSWindow& window = *controller.window();
    const CGRect visible = window.screen()->visibleFrame();
    // The content area is what gets centred; the whole frame, with its title bar, would have
    // another vertical middle.
    const CGRect content = window.contentRectForFrameRect(window.frame());
    EXPECT_NEAR(content.midX(), visible.midX(), 1);
    EXPECT_NEAR(content.midY(), visible.midY(), 1);
    EXPECT_EQ(window.tabbingMode(), NSWindow::TabbingMode::disallowed);
    EXPECT_FALSE(controller.shouldCascadeWindows());
    EXPECT_EQ(controller.frameAutosaveName(), "qor-restoration@mainWindow");
    EXPECT_EQ(window.frameAutosaveName(), controller.frameAutosaveName());
    EXPECT_EQ(window.delegate(), &controller);
    EXPECT_EQ(window.contentViewController(), controller.mainViewController());

    show(window);
    window.setFrame(CGRect(visible.origin.x + 10, visible.origin.y + 10, 900, 560));
    window.close();
    // Only the size is compared, not the origin. It is the frame's size, title bar included.
    EXPECT_EQ(make().window()->frame().size, CGSize(900, 560));
}

TEST_F(MainWindowTest, ClosingTheWindowEmptiesItReportsNoDocumentAndTellsItsOwnerOnce)
{
    MainWindowController& controller = open({"A.xib", "B.xib"});
    MainViewController& main = *controller.mainViewController();
    // A title that no document would give, so any retitling during the close would show up below.
    controller.window()->setTitle("Kept");
    controller.window()->performClose();
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_TRUE(main.tabBarView().tabs().empty());
    EXPECT_TRUE(main.documentsTabViewController()->tabViewItems().empty());
    EXPECT_EQ(reported, std::vector<std::optional<URL>>{std::nullopt});
    // Closing the window skips the view controller's onClose, which belongs to the closing of the
    // last tab. Here the window is still visible when its controller reports, whereas that route
    // records 0.
    EXPECT_EQ(steps, std::vector<std::string>{"window controller closes, window visible: 1"});
    EXPECT_EQ(controller.window()->title(), "Kept");
}

}  // namespace
}  // namespace ondrix
