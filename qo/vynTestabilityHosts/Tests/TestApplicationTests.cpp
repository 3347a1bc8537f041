/*
 * Runs the real shared application and looks at it from inside its event loop. `runEndsAfter`
 * queues a step, runs the loop and tells whether the run ended without the time limit. The steps
 * copy what they see into locals, which are checked once the loop has returned. All tests share
 * one host, so a test that changes its switch has to put it back.
 */
#include "vynTestabilityHosts/TestApplication.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSImageRep.h"
#include "AppKitQt/NSWindow.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSUserDefaults.h"
#include "Foundation/ProcessInfo.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qo {
namespace {

TestApplication& host()
{
    return NSApplication::sharedApplication<TestApplication>();
}

// Runs the event loop, with `step` on its first main-queue turn; a run that nothing ends stops after 30 s.
bool runEndsAfter(const std::function<void()>& step)
{
    // Turns false only when the time limit has to stop the host, so a hang shows up as a failed
    // expectation.
    bool endedByItself = true;
    // Queued before `run`, which blocks until the host stops, so the step finds the loop already
    // turning.
    DispatchQueue::main().async(step);
    DispatchQueue::main().asyncAfter(DispatchTime::now() + 30.0, [&] {
        if (!host().isRunning()) return;
        endedByItself = false;
        host().stop();
    });
    host().run();
    return endedByItself;
}

bool anyWindowVisible()
{
    for (NSWindow* window : host().windows())
        if (window->isVisible()) return true;
    return false;
}

TEST(TestApplication, IsTheSharedApplicationAndItsOwnDelegateWithExceptionsAsCrashes)
{
    EXPECT_EQ(&NSApplication::shared(), &host());
    EXPECT_EQ(host().delegate(), &host());
    EXPECT_EQ(host().mainMenu(), host().mainAppMenu());
    EXPECT_TRUE(NSUserDefaults::standard()->boolForKey("NSApplicationCrashOnExceptions"));
    // Holds in whatever order the tests run, because the window test turns the switch off again.
    EXPECT_FALSE(host().shouldShowDefaultAppWindow());
}

TEST(TestApplication, MainMenuHoldsTheStandardCommandsWithoutTargetsAndAnEmptyActionsMenu)
{
    const auto& items = host().mainAppMenu()->items();
    // The count is asserted, as the lines below index both items.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->title(), "");
    EXPECT_EQ(items[1]->title(), "");
    ASSERT_TRUE(items[0]->submenu());
    ASSERT_TRUE(items[1]->submenu());
    EXPECT_EQ(items[1]->submenu()->title(), "Actions");
    EXPECT_EQ(items[1]->submenu()->numberOfItems(), 0);

    struct Row {
        std::string title, action, key;
    };
    // In menu order, since the rows are compared by position.
    const std::vector<Row> expected = {
        {"Select All", "selectAll:", "a"},
        {"Copy", "copy:", "c"},
        {"Paste", "paste:", "v"},
        {"Quit " + ProcessInfo::processInfo()->processName(), "terminate:", "q"},
    };
    const auto& commands = items[0]->submenu()->items();
    ASSERT_EQ(commands.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(commands[i]->title(), expected[i].title);
        EXPECT_EQ(commands[i]->action(), expected[i].action);
        EXPECT_EQ(commands[i]->keyEquivalent(), expected[i].key);
        // The menu is built with bare letters; the command modifier is what an item has when none
        // is set.
        EXPECT_EQ(commands[i]->keyEquivalentModifierMask(), NSEvent::ModifierFlags::command);
        EXPECT_EQ(commands[i]->target(), nullptr);
    }
    EXPECT_EQ(host().mainAppMenu()->applicationName(), "vynTestabilityHostsTests");
}

TEST(TestApplication, ByDefaultLaunchesWithoutAWindowAndOutlivesClosedWindows)
{
    EXPECT_FALSE(host().applicationShouldTerminateAfterLastWindowClosed());
    // Starts as true so that the check below fails if the step never runs.
    bool windowAtLaunch = true;
    EXPECT_TRUE(runEndsAfter([&] {
        windowAtLaunch = anyWindowVisible();
        host().terminate();
    }));
    EXPECT_FALSE(windowAtLaunch);

    // A window that closes leaves the host running.
    bool stillRunning = false;
    NSWindow window(CGRect(0, 0, 100, 50), NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
    EXPECT_TRUE(runEndsAfter([&] {
        // Shown first, so that closing it counts as the last window closing.
        window.makeKeyAndOrderFront();
        window.close();
        // After the application has heard of the last window closing.
        DispatchQueue::main().async([&] {
            // Read while the loop still turns, as after `terminate` it would tell nothing.
            stillRunning = host().isRunning();
            host().terminate();
        });
    }));
    EXPECT_TRUE(stillRunning);
}

std::uint32_t pixelAt(const NSBitmapImageRep& bitmap, int x, int y)
{
    // Four bytes a pixel, with rows `bytesPerRow` apart. The first three are packed as red, green
    // and blue and the fourth is left out: bytes 55, 55, 55 in hex give 0x555555.
    const std::uint8_t* p = bitmap.bitmapData() + y * bitmap.bytesPerRow() + 4 * x;
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

TEST(TestApplication, DefaultWindowShowsAtTheTopLeftReadingRunningTestsAndClosingItEndsTheRun)
{
    // Set before the run, because launching reads it, and left on until the run is over, because
    // the answer about the last window closing reads it too.
    host().setShouldShowDefaultAppWindow(true);
    NSWindow* window = nullptr;
    CGRect frame, content, visible;
    std::shared_ptr<NSBitmapImageRep> grab;
    bool ended = runEndsAfter([&] {
        window = host().mainWindowController().window().get();
        // A failed assertion here leaves only the step, so the window stays open and the time
        // limit ends the run.
        ASSERT_TRUE(window->isVisible());
        frame = window->frame();
        content = window->contentView()->frame();
        visible = window->screen()->visibleFrame();
        NSView* view = window->contentView();
        // The picture is taken before the window closes, and outlives it in `grab`.
        grab = view->bitmapImageRepForCachingDisplayInRect(view->bounds());
        view->cacheDisplayInRect(view->bounds(), *grab);
        window->performClose();
    });
    // Put back ahead of the assertions, since a failing one leaves the test at once.
    host().setShouldShowDefaultAppWindow(false);
    EXPECT_TRUE(ended) << "closing the last window must end the run";
    ASSERT_TRUE(grab);

    EXPECT_EQ(visible, CGRect(0, 0, 1440, 875));
    EXPECT_EQ(content.size, CGSize(220, 70));
    EXPECT_EQ(frame.minX(), visible.minX() + 15);
    // The y axis points up, so the frame's top edge is its `maxY`: 875 - 15 = 860.
    EXPECT_EQ(frame.maxY(), visible.maxY() - 15);

    testsupport::saveArtifact(QImage(grab->bitmapData(), int(grab->pixelsWide()), int(grab->pixelsHigh()),
                                     int(grab->bytesPerRow()), QImage::Format_RGBA8888),
                              "test-host-window.png");

    // Dark grey all over but for white text, which stays inside the 20-point inset.
    ASSERT_EQ(grab->pixelsWide(), 220);
    // The loops below read exactly 220 by 70 pixels, so both sizes are asserted first.
    ASSERT_EQ(grab->pixelsHigh(), 70);
    // Dark grey is one third white: 255 / 3 = 85, or 0x55.
    const std::uint32_t darkGrey = 0x555555, white = 0xffffff;
    int whitePixels = 0, outside = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 220; ++x) {
            std::uint32_t pixel = pixelAt(*grab, x, y);
            // Columns 20 to 199 and rows 20 to 49. Within them the blended edges of the letters
            // may have other shades; outside, each pixel must be the plain background.
            bool inset = x >= 20 && x < 200 && y >= 20 && y < 50;
            if (pixel == white) ++whitePixels;
            if (!inset && pixel != darkGrey) ++outside;
        }
    EXPECT_EQ(pixelAt(*grab, 0, 0), darkGrey);
    // A low bar that proves there is text without depending on the exact shapes of the font.
    EXPECT_GT(whitePixels, 50);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace qo
