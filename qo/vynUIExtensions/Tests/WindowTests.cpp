/*
 * Exercises window presets, moving and centring windows across screens, screen order, and titlebar
 * accessories. The preset tests check style masks and then the host widget of a shown welcome
 * window. The placement tests share a fixture that looks up the two screens by name and empties
 * the recording logger, so a test can count exactly the records its own moves cause. Expected
 * positions are worked out from the screen and window sizes.
 */
#include "vynUIExtensions/AppKit/Windows/NSScreen+Order.h"
#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"

#include "../../vynRuntime/Tests/RecordingLogger.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSMenuItem.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

class DocumentWindow : public NSWindow {
public:
    using NSWindow::NSWindow;
};

// A screen with a strip of its own above or below what the offscreen platform gives.
class InsetScreen : public NSScreen {
public:
    // Shares the display of the given screen and replaces the visible frame alone, so the full
    // frame remains the real one.
    InsetScreen(const NSScreen& screen, CGRect visibleFrame) : NSScreen(screen.qtScreen()), visible_(visibleFrame) {}
    CGRect visibleFrame() const override { return visible_; }

private:
    CGRect visible_;
};

std::shared_ptr<NSScreen> screenNamed(const std::string& name)
{
    for (const auto& screen : NSScreen::screens())
        if (screen->localizedName() == name) return screen;
    return nullptr;
}

class WindowPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        builtIn = screenNamed("Built-in");
        wide = screenNamed("Wide");
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // both screens without checking.
        ASSERT_TRUE(builtIn && wide) << "the test environment's two screens";
        // The recorder is shared between tests, so records left by an earlier one would spoil the
        // counts.
        RecordingLogger::clear();
    }

    // Here builtIn measures 1440 × 900 points and wide 2560 × 1440.
    std::shared_ptr<NSScreen> builtIn, wide;
};

}  // namespace

TEST(WindowPresets, MasksAndTitleBars)
{
    auto welcome = makeWindow<DocumentWindow>(NSWindowStyle::welcome, CGRect(0, 0, 800, 472));
    // 32771 is 32768 + 2 + 1: AppKit's full-size content view, closable and titled, with neither
    // the miniaturizable nor the resizable bit.
    EXPECT_EQ(welcome->styleMask(), 32771u);
    EXPECT_EQ(welcome->titleVisibility(), NSWindow::TitleVisibility::hidden);
    EXPECT_TRUE(welcome->titlebarAppearsTransparent());
    EXPECT_TRUE(welcome->keepsWindowManagerFrame());
    EXPECT_EQ(welcome->titlebarSeparatorStyle(), NSWindow::TitlebarSeparatorStyle::automatic);
    EXPECT_EQ(welcome->backingType(), NSWindow::BackingStoreType::buffered);
    EXPECT_EQ(welcome->contentView()->frame(), CGRect(0, 0, 800, 472));
    using Behavior = NSWindow::CollectionBehavior;
    welcome->setCollectionBehavior(Behavior::moveToActiveSpace | Behavior::fullScreenAuxiliary |
                                   Behavior::fullScreenDisallowsTiling);
    // 0x1000 + 0x100 + 0x2, one bit for each of the three behaviours passed in.
    EXPECT_EQ(welcome->collectionBehavior(), 0x1102u);

    auto standard = makeWindow(NSWindowStyle::default_, CGRect(0, 0, 800, 472));
    // 15 is 1 + 2 + 4 + 8: titled, closable, miniaturizable and resizable.
    EXPECT_EQ(standard->styleMask(), 15u);
    EXPECT_EQ(standard->titleVisibility(), NSWindow::TitleVisibility::visible);
    EXPECT_EQ(standard->titlebarSeparatorStyle(), NSWindow::TitlebarSeparatorStyle::shadow);
    EXPECT_FALSE(standard->keepsWindowManagerFrame());

    // The overload with a frame and a mask keeps both exactly, and sets the same separator style
    // as the standard preset.
    auto plain = makeWindow(CGRect(10, 20, 300, 200), NSWindow::StyleMask::titled);
    EXPECT_EQ(plain->styleMask(), 1u);
    EXPECT_EQ(plain->frame(), CGRect(10, 20, 300, 200));
    EXPECT_EQ(plain->titlebarSeparatorStyle(), NSWindow::TitlebarSeparatorStyle::shadow);
}

TEST(WindowPresets, TheWelcomeWindowHasOnlyACloseButtonNoTitleAndAFixedSize)
{
    // The menu bar that every titled window carries.
    auto menu = std::make_shared<NSMenu>();
    auto item = std::make_shared<NSMenuItem>();
    item->setSubmenu(std::make_shared<NSMenu>("File"));
    menu->addItem(item);
    NSApplication::shared().setMainMenu(menu);

    auto window = makeWindow(NSWindowStyle::welcome, CGRect(100, 100, 400, 240));
    window->setTitle("Welcome");
    window->contentView()->setWantsLayer(true);
    window->contentView()->layer()->setBackgroundColor(NSColor::colorWithRed(0.85, 0.9, 1, 1)->cgColor());
    window->makeKeyAndOrderFront();
    QWidget* host = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));

    // The window manager's frame stays, with its close button alone and no title.
    Qt::WindowFlags flags = host->windowFlags();
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The title was set to "Welcome" above, yet the host must show none. Trimming lets a title of
    // blanks count as empty.
    EXPECT_EQ(host->windowTitle().trimmed(), "");
    // The window manager draws the close button, so there is no button view to hand out.
    EXPECT_EQ(window->standardWindowButton(NSWindow::ButtonType::closeButton), nullptr);
    // Not resizable, and miniaturizing or zooming does nothing.
    EXPECT_EQ(host->minimumSize(), host->size());
    EXPECT_EQ(host->maximumSize(), host->size());
    window->performMiniaturize();
    window->performZoom();
    EXPECT_FALSE(host->isMinimized() || host->isMaximized());
    // The content keeps its size below the menu bar.
    auto* bar = host->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // The content's own frame starts at zero, while its widget geometry is shifted down by the
    // menu bar. The bar therefore adds to the host's height and takes nothing from the 240.
    EXPECT_EQ(window->contentView()->frame(), CGRect(0, 0, 400, 240));
    EXPECT_EQ(window->contentView()->geometry(), QRect(0, bar->height(), 400, 240));

    QImage image = testsupport::grabToArtifact(*host, "welcome-window.png");
    // Samples the content just below the menu bar and near the bottom edge. Equal colours show
    // that no title strip is painted over its top.
    EXPECT_EQ(image.pixelColor(300, bar->height() + 10), image.pixelColor(300, image.height() - 10));
    window->close();
    // The main menu belongs to the whole application, so it is taken away again before other tests
    // open windows.
    NSApplication::shared().setMainMenu(nullptr);
}

TEST_F(WindowPlacement, MovingToAWiderScreenKeepsTheFractionOfTheFreeRoom)
{
    // Halfway along the free room both ways: 520 of 1440 − 400 = 1040 across, and 300 of 900 − 300
    // = 600 up.
    NSWindow window(CGRect(520, 300, 400, 300), NSWindow::StyleMask::titled);
    // Screens are compared by value, because separate wrapper objects can stand for the same
    // display.
    ASSERT_TRUE(window.screen() && *window.screen() == *builtIn);

    ømoveToScreen(window, wide);
    // 520 × (2560 − 400) / (1440 − 400) = 1080 across; 300 × (1440 − 300) / (900 − 300) = 570 up.
    EXPECT_EQ(offsetFromScreen(window), (CGPoint{1080, 570}));
    EXPECT_EQ(window.frame().origin, (CGPoint{wide->frame().minX() + 1080, wide->frame().minY() + 570}));
    EXPECT_TRUE(*window.screen() == *wide);
    auto records = RecordingLogger::records();
    // One move writes one record, and its text names both the old and the new screen.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "uiExtensions");
    EXPECT_EQ(records[0].level, LogLevel::verbose);
    EXPECT_EQ(records[0].message, "Will move to other screen");
    EXPECT_NE(records[0].text.find("Built-in"), std::string::npos) << records[0].text;
    EXPECT_NE(records[0].text.find("Wide"), std::string::npos) << records[0].text;

    // The next screen after the last is the first: back where it was.
    moveToNextScreen(window);
    // The fraction survives the return trip: 1080 × 1040 / 2160 = 520 and 570 × 600 / 1140 = 300.
    EXPECT_EQ(window.frame().origin, (CGPoint{520, 300}));
    EXPECT_TRUE(*window.screen() == *builtIn);
}

TEST_F(WindowPlacement, NoTargetOrTheOwnScreenChangesNothing)
{
    NSWindow window(CGRect(520, 300, 400, 300), NSWindow::StyleMask::titled);
    // A new wrapper of the window's own display.
    ømoveToScreen(window, NSScreen::screens().front());
    ømoveToScreen(window, nullptr);
    EXPECT_EQ(window.frame().origin, (CGPoint{520, 300}));
    EXPECT_TRUE(RecordingLogger::records().empty());
}

TEST_F(WindowPlacement, AWindowAsWideAsItsScreenKeepsItsOffset)
{
    // The free room across is 1440 − 1440 = 0, so the usual fraction would divide zero by zero.
    // The horizontal offset stays 0 instead, while the vertical one still scales to 300 × 1140 /
    // 600 = 570.
    NSWindow window(CGRect(0, 300, 1440, 300), NSWindow::StyleMask::titled);
    ømoveToScreen(window, wide);
    CGPoint origin = window.frame().origin;
    ASSERT_TRUE(std::isfinite(origin.x) && std::isfinite(origin.y));
    EXPECT_EQ(offsetFromScreen(window), (CGPoint{0, 570}));
}

TEST_F(WindowPlacement, CentringUsesTheSizeOfTheVisibleFrameButNotItsOffset)
{
    auto window = std::make_shared<NSWindow>(CGRect(0, 0, 600, 400), NSWindow::StyleMask::titled);
    NSWindowController controller(window);
    centerWindow(controller, InsetScreen(*builtIn, CGRect(0, 25, 1440, 875)));
    // (1440 − 600) / 2 = 420 and (875 − 400) / 2 = 237.5. Adding the visible frame's offset would
    // have given 262.5 up.
    EXPECT_EQ(window->frame(), CGRect(420, 237.5, 600, 400));
    centerWindow(controller, InsetScreen(*builtIn, CGRect(70, 0, 1370, 900)));
    // (1370 − 600) / 2 = 385, without the 70 points by which the visible frame is shifted.
    EXPECT_EQ(window->frame(), CGRect(385, 250, 600, 400));

    // On the screen right of the first the window lands on that screen.
    centerWindow(controller, *wide);
    // The offsets are (2560 − 600) / 2 = 980 and (1440 − 400) / 2 = 520, added to the origin of
    // the screen's full frame.
    EXPECT_EQ(window->frame().origin, (CGPoint{wide->frame().minX() + 980, wide->frame().minY() + 520}));
    EXPECT_TRUE(*window->screen() == *wide);

    // A controller may have no window; centring must then simply return.
    NSWindowController empty(nullptr);
    centerWindow(empty, *wide);
}

TEST_F(WindowPlacement, ScreensInListOrder)
{
    EXPECT_TRUE(*firstScreen() == *builtIn);
    EXPECT_TRUE(isFirst(*builtIn));
    EXPECT_FALSE(isFirst(*wide));
    EXPECT_TRUE(isMain(*builtIn));
    EXPECT_FALSE(isMain(*wide));
    EXPECT_EQ(indexInScreens(*wide), 1u);
    EXPECT_TRUE(*nextScreen(*builtIn) == *wide);
    // The last screen is followed by the first, which is what moveToNextScreen relies on to bring
    // a window back.
    EXPECT_TRUE(*nextScreen(*wide) == *builtIn);
}

TEST(WindowAccessories, OnlyAnInstalledControllerIsRemoved)
{
    NSWindow window(CGRect(0, 0, 400, 300), NSWindow::StyleMask::titled);
    auto first = std::make_shared<NSTitlebarAccessoryViewController>();
    auto second = std::make_shared<NSTitlebarAccessoryViewController>();
    window.addTitlebarAccessoryViewController(first);
    window.addTitlebarAccessoryViewController(second);

    // This controller was never added, so the call must leave both installed ones in place.
    removeTitlebarAccessoryViewController(window, std::make_shared<NSTitlebarAccessoryViewController>());
    EXPECT_EQ(window.titlebarAccessoryViewControllers().size(), 2u);
    removeTitlebarAccessoryViewController(window, first);
    ASSERT_EQ(window.titlebarAccessoryViewControllers().size(), 1u);
    // The remaining accessory moves up to index 0, so an index kept from before a removal no
    // longer points to the same controller.
    EXPECT_EQ(window.titlebarAccessoryViewControllers()[0], second);
}
