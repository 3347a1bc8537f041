/*
 * Checks the geometry of a window whose content reaches under its title bar, first for the window
 * alone and then with the controller that splits the content into two containers. The expected
 * numbers follow from one another: the native bar is 28 points high, an accessory supplies
 * whatever a taller bar needs beyond that, the buttons are centred in the total, and the title-bar
 * content starts where the buttons end. Resizing and full screen are there to show that repeated
 * layout passes do not make these places drift.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/FullContentWindow.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/FullContentWindowController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TitlebarAccessoryViewController.h"

#include "AppKit/NSColor.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace qo;

namespace {

// Collects the places in the order of buttons(), so a comparison catches swapped buttons as well
// as misplaced ones.
std::vector<CGPoint> origins(const FullContentWindow& window)
{
    std::vector<CGPoint> result;
    for (NSButton* button : window.buttons()) result.push_back(button->frame().origin);
    return result;
}

// Three buttons 24 points apart: row(20, 14) gives x 20, 44 and 68, all at y 14.
std::vector<CGPoint> row(CGFloat x, CGFloat y) { return {{x, y}, {x + 24, y}, {x + 48, y}}; }

// A container's frame in the window's content view, y up.
CGRect inContent(NSView& view) { return view.convertRectToView(view.bounds(), nullptr); }

}  // namespace

TEST(FullContentWindow, TheWantedHeightSetsTheAccessoryAndWhereTheButtonsGo)
{
    struct Case {
        const char* name;
        CGFloat wanted;
        // Where the first button starts; without a value it stays at the platform's 8.
        std::optional<CGFloat> offset;
        // The wanted height less the native 28, but not below zero: 48 gives 20, while 28 and 20
        // both give 0.
        CGFloat accessoryHeight;
        CGFloat titleBarHeight;
        // The buttons are 20 points high, so centring gives y (28 - 20) / 2 = 4 in the native bar
        // and (48 - 20) / 2 = 14 in the taller one.
        std::vector<CGPoint> buttons;
        // Spans the full height of the bar. The width is 48 to the last button plus its own 20,
        // which makes 68.
        CGRect buttonsFrame;
    };
    const Case cases[] = {
        {"below the native height", 20, std::nullopt, 0, 28, row(8, 4), CGRect(8, 0, 68, 28)},
        {"exactly the native height", 28, std::nullopt, 0, 28, row(8, 4), CGRect(8, 0, 68, 28)},
        {"taller, centred", 48, std::nullopt, 20, 48, row(8, 14), CGRect(8, 0, 68, 48)},
        {"taller with an offset", 48, 20, 20, 48, row(20, 14), CGRect(20, 0, 68, 48)},
        // No accessory: the platform's places, but the frame still starts at the offset.
        {"an offset without an accessory", 20, 20, 0, 28, row(8, 4), CGRect(20, 0, 68, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FullContentWindow window(CGRect(0, 0, 600, 400), c.wanted, c.offset);
        EXPECT_EQ(window.styleMask(), 0x800Fu);
        EXPECT_EQ(window.titleVisibility(), NSWindow::TitleVisibility::hidden);
        EXPECT_TRUE(window.titlebarAppearsTransparent());
        ASSERT_EQ(window.buttons().size(), 3u);
        // An accessory without height is not added to the window, yet its controller exists in all
        // cases, so the next check can ask for its height.
        EXPECT_EQ(window.titlebarAccessoryViewControllers().size(), c.accessoryHeight > 0 ? 1u : 0u);
        EXPECT_EQ(window.titleBarAccessoryViewController()->view()->frame().size.height, c.accessoryHeight);
        EXPECT_EQ(window.titleBarHeight(), c.titleBarHeight);
        // The accessory counts towards the native height too, so both values agree here.
        EXPECT_EQ(window.nativeTitleBarHeight(), c.titleBarHeight);

        // Showing is a layout pass that puts the buttons back in the platform's row first.
        window.makeKeyAndOrderFront();
        EXPECT_EQ(origins(window), c.buttons);
        // Measured from the first button, so they come out the same wherever the row starts: 8,
        // 32, 56 gives 0, 24, 48.
        EXPECT_EQ(window.originalLeadingOffsets(), (std::vector<CGFloat>{0, 24, 48}));
        EXPECT_EQ(window.buttonsFrame(), c.buttonsFrame);
        // Resizing forces another layout. The buttons must land in the same places, not be shifted
        // once more from where they already are.
        window.setFrame(CGRect(0, 0, 700, 500));
        EXPECT_EQ(origins(window), c.buttons);
        window.close();
    }
}

TEST(FullContentWindow, ButtonsGivenAfterTheFirstLayoutKeepTheirOwnX)
{
    FullContentWindow window(CGRect(0, 0, 300, 200), 48, 20);
    std::vector<NSButton*> buttons = window.buttons();
    // The first layout measured three offsets; a fourth button has none.
    buttons.push_back(buttons.front());
    window.setButtons(buttons);
    window.layoutIfNeeded();
    EXPECT_EQ(origins(window), (std::vector<CGPoint>{{20, 14}, {44, 14}, {68, 14}, {20, 14}}));

    window.setButtons({});
    // Without buttons there is nothing to span, and the frame is the zero rectangle.
    EXPECT_EQ(window.buttonsFrame(), CGRect());
}

TEST(FullContentWindowController, TheContainersShareTheContentBelowAndRightOfTheButtons)
{
    struct Case {
        std::optional<CGFloat> offset;
        // The start of the buttons plus their width of 68: 20 + 68 = 88, and 8 + 68 = 76 without
        // an offset.
        CGFloat titleBarX;
    };
    for (Case c : {Case{20, 88}, Case{std::nullopt, 76}}) {
        SCOPED_TRACE(c.titleBarX);
        auto controller = make<FullContentWindowController>(CGRect(0, 0, 600, 400), 48, c.offset);
        const auto& window = controller->fullContentWindow();
        EXPECT_EQ(window->delegate(), controller.get());
        EXPECT_EQ(window->contentViewController(), controller->fullContentViewController());
        // The window is never shown here, so the layout has to be asked for before frames are
        // read.
        window->layoutIfNeeded();
        // The bar takes the top 48 points, so with y up it starts at 400 - 48 = 352, and the
        // content below gets exactly that height.
        EXPECT_EQ(inContent(controller->titleBarContentContainer()), CGRect(c.titleBarX, 352, 600 - c.titleBarX, 48));
        EXPECT_EQ(inContent(controller->contentContainer()), CGRect(0, 0, 600, 352));
        EXPECT_EQ(controller->titleOffsetConstraint()->constant(), c.titleBarX);
    }
}

TEST(FullContentWindowController, FullScreenHidesTheAccessoryAndMovesTheTitleBarContentToTheLeadingEdge)
{
    auto controller = make<FullContentWindowController>(CGRect(0, 0, 600, 400), 48, 20);
    const auto& window = controller->fullContentWindow();
    const auto& accessory = window->titleBarAccessoryViewController();
    View& titleBar = controller->titleBarContentContainer();
    window->makeKeyAndOrderFront();
    // Fatal, because the places after leaving full screen only mean something if the row started
    // out here.
    ASSERT_EQ(origins(*window), row(20, 14));

    window->toggleFullScreen();
    EXPECT_TRUE(accessory->isHidden());
    // Hiding the accessory takes its 20 points out of the bar: 48 - 20 = 28.
    EXPECT_EQ(window->nativeTitleBarHeight(), 28);
    // The title-bar content no longer leaves room for the buttons and starts at the window's edge.
    EXPECT_EQ(inContent(titleBar).origin.x, 0);
    // The platform's places while the accessory is hidden.
    EXPECT_EQ(origins(*window), row(8, 4));

    window->toggleFullScreen();
    EXPECT_FALSE(accessory->isHidden());
    EXPECT_EQ(window->nativeTitleBarHeight(), 48);
    EXPECT_EQ(inContent(titleBar).origin.x, 88);
    EXPECT_EQ(origins(*window), row(20, 14));

    window->setFrame(CGRect(100, 100, 800, 500));
    EXPECT_EQ(origins(*window), row(20, 14));
    // After growing to 800 by 500 the start stays at 88, and the rest follows the window: 800 - 88
    // = 712 wide, at y 500 - 48 = 452.
    EXPECT_EQ(inContent(titleBar), CGRect(88, 452, 712, 48));
    EXPECT_EQ(inContent(controller->contentContainer()), CGRect(0, 0, 800, 452));
    window->close();
}

TEST(FullContentWindowController, EmbeddedChildrenFillTheirContainers)
{
    auto controller = make<FullContentWindowController>(CGRect(0, 0, 600, 400), 48, 20);
    auto tabs = std::make_shared<ViewController>();
    auto page = std::make_shared<ViewController>();
    controller->embedInTitleBar(tabs);
    controller->embedContent(page);
    controller->fullContentWindow()->layoutIfNeeded();
    EXPECT_EQ(tabs->parentViewController(), controller->fullContentViewController().get());
    EXPECT_EQ(tabs->view()->superview(), &controller->titleBarContentContainer());
    EXPECT_EQ(page->view()->superview(), &controller->contentContainer());
    // Frames are relative to the container, so the origin is zero and the width is 600 - 88 = 512.
    EXPECT_EQ(tabs->view()->frame(), CGRect(0, 0, 512, 48));
    EXPECT_EQ(page->view()->frame(), CGRect(0, 0, 600, 352));
}

TEST(FullContentWindowController, AGrabShowsTheButtonsCentredOverContentUnderTheTitleBar)
{
    auto controller = make<FullContentWindowController>(CGRect(0, 0, 600, 400), 48, 20);
    const auto& window = controller->fullContentWindow();
    // Each layer gets a colour of its own, so a single pixel tells which view is on top at that
    // point.
    controller->titleBarContentContainer().setBackgroundColor(NSColor::colorWithRed(0.2, 0.6, 0.2, 1));
    controller->contentContainer().setBackgroundColor(NSColor::colorWithRed(1, 0.8, 0.2, 1));
    controller->fullContentViewController()->øview().setBackgroundColor(NSColor::colorWithRed(0.2, 0.4, 1, 1));
    window->makeKeyAndOrderFront();

    QImage image = testsupport::grabToArtifact(*window->qtWidget(), "full-content-window.png");
    // Widget rows run down: the 48-point bar is rows 0..47, the buttons rows 14..33.
    EXPECT_EQ(image.pixelColor(300, 2), QColor(51, 153, 51));
    EXPECT_EQ(image.pixelColor(300, 200), QColor(255, 204, 51));
    // Left of the title-bar content, beside the buttons, the content view itself shows.
    EXPECT_EQ(image.pixelColor(10, 40), QColor(51, 102, 255));
    // Rows 14 to 33 have their integer middle at (14 + 33) / 2 = 23.
    for (NSButton* button : window->buttons()) EXPECT_EQ(button->geometry().center().y(), 23);
    window->close();
}

TEST(TitlebarAccessoryViewController, SetsUpItsLayoutDefaultsUntilItFirstAppears)
{
    // Counts the calls instead of setting anything up, so the test sees when layout asks for
    // defaults.
    struct Counting : TitlebarAccessoryViewController {
        int defaults = 0;
        void setupLayoutDefaults() override { ++defaults; }
    };
    NSWindow window(CGRect(0, 0, 300, 200), NSWindow::StyleMask::titled | NSWindow::StyleMask::fullSizeContentView);
    auto accessory = std::make_shared<Counting>();
    accessory->view()->setFrame(CGRect(0, 0, 20, 20));
    window.addTitlebarAccessoryViewController(accessory);
    // Adding the accessory to a window is already the first layout.
    EXPECT_EQ(accessory->defaults, 1);
    window.setFrame(CGRect(0, 0, 400, 250));
    EXPECT_EQ(accessory->defaults, 2);

    window.makeKeyAndOrderFront();
    // Showing the window may itself lay out, so the count is read afterwards rather than assumed;
    // from here on it must stand still.
    int atAppearance = accessory->defaults;
    window.setFrame(CGRect(0, 0, 500, 300));
    EXPECT_EQ(accessory->defaults, atAppearance);
    window.close();
}
