/*
 * Draws the close button on a white card in a key window and reads pixels back, so the cross and
 * the hover colour are checked as they appear. Grabs are taken of the card and cropped to the
 * button, which turns its bottom-up position into the image's top-down rows. Other tests watch the
 * redisplay flags of the button's two layers, the background and the cross above it. The last one
 * covers the view that swaps a file icon for the button when active and passes on its clicks.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarItemCloseButtonView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C3View.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace qo;

namespace {

bool isWhite(const QColor& c) { return c.red() > 250 && c.green() > 250 && c.blue() > 250; }
// The three channels may differ by at most 3 from one to the next. A pale edge pixel such as (240,
// 240, 240) is neither ink nor white, so checks for either one leave it out.
bool isGreyInk(const QColor& c)
{
    return c.red() < 225 && std::abs(c.red() - c.green()) < 4 && std::abs(c.green() - c.blue()) < 4;
}

// A white card in a key window, the button at (10, 10) in it.
class CloseButton : public testing::Test {
protected:
    CloseButton() : window(CGRect(100, 100, 200, 120), NSWindow::StyleMask::titled)
    {
        auto madeCard = make<C3View>(NSColor::whiteColor());
        card = madeCard.get();
        card->setFrame(CGRect(0, 0, 36, 36));
        window.contentView()->addSubview(madeCard.release());
        window.makeKeyAndOrderFront();
        // The tests that follow move the pointer and grab pixels, so the window has to be on
        // screen before they start.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }
    ~CloseButton() override { window.close(); }

    CTabBarItemCloseButtonView& addButton(CGFloat side)
    {
        auto made = make<CTabBarItemCloseButtonView>(CGRect(10, 10, side, side));
        CTabBarItemCloseButtonView& button = *made;
        card->addSubview(made.release());
        card->layoutSubtreeIfNeeded();
        return button;
    }
    // The button's own pixels, from the card.
    QImage grabButton(CTabBarItemCloseButtonView& button, const std::string& name)
    {
        // Pending events and layout are finished first, so that the grab shows the latest state.
        QCoreApplication::processEvents();
        card->layoutSubtreeIfNeeded();
        QImage image = testsupport::grabToArtifact(*card, name);
        int side = int(button.frame().size.width);
        // The button lies 10 above the bottom of a card 36 high, so its top row in the image is 36
        // - 10 - side: 10 for a side of 16, 18 for a side of 8. The crop counts one pixel to a
        // point.
        return image.copy(10, 36 - 10 - side, side, side);
    }

    NSWindow window;
    C3View* card = nullptr;
};

TEST_F(CloseButton, DrawsAGreyCrossCornerToCornerOfTheInsetSquare)
{
    CTabBarItemCloseButtonView& button = addButton(16);
    EXPECT_EQ(button.layer()->cornerRadius(), 4);
    EXPECT_EQ(button.contentView().frame(), CGRect(0, 0, 16, 16));
    EXPECT_EQ(button.backgroundView().frame(), CGRect(0, 0, 16, 16));
    // The order matters: the background comes first and so lies behind the cross.
    EXPECT_EQ(button.subviews(), (std::vector<NSView*>{&button.backgroundView(), &button.contentView()}));

    QImage image = grabButton(button, "close-button.png");
    // (4, 4)-(12, 12) and (4, 12)-(12, 4).
    for (int x = 5; x <= 10; ++x) {
        EXPECT_TRUE(isGreyInk(image.pixelColor(x, x))) << x;
        // Pixels run from 0 to 15, so 15 - x mirrors the column: x = 5 tests (5, 5) and (5, 10).
        // Pixels 4 and 11, at the ends of the arms, are left out because they may be only partly
        // covered.
        EXPECT_TRUE(isGreyInk(image.pixelColor(x, 15 - x))) << x;
    }
    // The points lie beyond the square on its four sides, between the arms, as at (8, 4), and on
    // the diagonals past the ends, as at (2, 2), so the arms must stop in time.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{8, 2}, {2, 8}, {13, 8}, {8, 13}, {8, 4}, {4, 8}, {2, 2}, {14, 14}})
        EXPECT_TRUE(isWhite(image.pixelColor(x, y))) << x << ", " << y;
    const int thin = testsupport::countPixels(image, isGreyInk);

    // Larger, then thicker.
    button.setIconInsets(2);
    button.setLineWidth(1.5);
    QImage bigger = grabButton(button, "close-button-larger.png");
    // With insets of 2 the cross runs from 2 to 14, so it now covers (3, 3) and (12, 3), which the
    // smaller one left free.
    EXPECT_TRUE(isGreyInk(bigger.pixelColor(3, 3)));
    EXPECT_TRUE(isGreyInk(bigger.pixelColor(12, 3)));
    // The arms grow from 8 to 12 across, which alone gives about 3/2 of the ink; the thicker line
    // must add more.
    EXPECT_GT(testsupport::countPixels(bigger, isGreyInk), thin * 3 / 2);
}

TEST_F(CloseButton, AnEightPointButtonHasNoRoomForTheCross)
{
    // Insets of 4 on both sides use up all 8 points, leaving a square of size 0.
    CTabBarItemCloseButtonView& button = addButton(8);
    QImage image = grabButton(button, "close-button-8.png");
    EXPECT_EQ(testsupport::countPixels(image, [](const QColor& c) { return !isWhite(c); }), 0);
}

TEST_F(CloseButton, OnlyTheCrossSettersAskForARedisplay)
{
    CTabBarItemCloseButtonView& button = addButton(16);
    const auto red = NSColor::redColor();
    struct Case {
        const char* name;
        std::function<void()> set;
        bool redisplays;
    } cases[] = {
        {"icon insets", [&] { button.setIconInsets(3); }, true},
        {"line width", [&] { button.setLineWidth(2); }, true},
        {"line colour", [&] { button.setLineColor(red); }, true},
        {"hover colour", [&] { button.setHoverBackgroundColor(red); }, false},
    };
    for (const Case& c : cases) {
        // Adding the button or an earlier case may have left a flag set, so both are cleared
        // before each setter runs.
        button.contentView().setNeedsDisplay(false);
        button.backgroundView().setNeedsDisplay(false);
        c.set();
        EXPECT_EQ(button.contentView().needsDisplay(), c.redisplays) << c.name;
        EXPECT_FALSE(button.backgroundView().needsDisplay()) << c.name;
    }
    // The flags don't show that a value arrived, so the values set in the loop are read here.
    EXPECT_EQ(button.contentView().øiconInsets, 3);
    EXPECT_EQ(button.contentView().ølineWidth, 2);
    EXPECT_EQ(button.contentView().ølineColor, red);
    EXPECT_EQ(button.backgroundView().øhoverBackgroundColor(), red);
    button.setCornerRadius(6);
    EXPECT_EQ(button.layer()->cornerRadius(), 6);
}

TEST_F(CloseButton, ThePointerOverTheButtonShowsTheHoverColourBehindTheCross)
{
    CTabBarItemCloseButtonView& button = addButton(16);
    button.setHoverBackgroundColor(NSColor::colorWithRed(0, 0, 1, 1));
    NSView& content = *window.contentView();
    const int top = int(content.frame().size.height);
    // The pointer starts outside the button, so that the next move counts as entering it. Widget
    // points count from the top, hence `top - 60` for a height of 60.
    QTest::mouseMove(&content, QPoint(100, top - 60));

    // The button spans 10 to 26 both ways, so 18 is its middle.
    QTest::mouseMove(&content, QPoint(18, top - 18));
    ASSERT_TRUE(button.backgroundView().øisMouseOver());
    QImage hovered = grabButton(button, "close-button-hovered.png");
    // (8, 2) lies above the cross and shows the bare background, while (8, 8) is where the arms
    // meet.
    EXPECT_EQ(hovered.pixelColor(8, 2), QColor(0, 0, 255));
    EXPECT_FALSE(hovered.pixelColor(8, 8) == QColor(0, 0, 255));

    QTest::mouseMove(&content, QPoint(100, top - 60));
    EXPECT_FALSE(button.backgroundView().øisMouseOver());
    EXPECT_TRUE(isWhite(grabButton(button, "close-button-left.png").pixelColor(8, 2)));
}

TEST_F(CloseButton, TheDefaultCloseViewShowsTheIconUntilActiveAndReportsClicksOnTheButton)
{
    auto made = make<CTabBarTabViewDefaultCloseView>(CGRect(0, 0, 16, 16));
    CTabBarTabViewDefaultCloseView& view = *made;
    card->addSubview(made.release());
    EXPECT_EQ(view.subviews(), (std::vector<NSView*>{&view.fileIconImageView(), &view.closeButtonView()}));
    EXPECT_EQ(view.closeButtonView().frame(), view.bounds());
    EXPECT_EQ(view.fileIconImageView().frame(), view.bounds());
    // First whether the icon shows, then whether the button does; both have the same frame, so
    // just one may be visible.
    auto shown = [&] { return std::pair(!view.fileIconImageView().isHidden(), !view.closeButtonView().isHidden()); };
    EXPECT_EQ(shown(), std::pair(true, false));

    int closes = 0;
    view.onClose.set([&] { ++closes; });
    view.setActive(true);
    EXPECT_EQ(shown(), std::pair(false, true));
    // The click goes to the cross's own view and has to travel through the button and the close
    // view to reach `onClose`.
    QTest::mouseClick(&view.closeButtonView().contentView(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(closes, 1);

    view.setActive(false);
    EXPECT_EQ(shown(), std::pair(true, false));
    EXPECT_FALSE(view.isActive());

    // The setters reach the button and the icon.
    auto image = std::make_shared<NSImage>(CGSize{16, 16});
    view.setIconImage(image);
    EXPECT_EQ(view.fileIconImageView().image(), image);
    const auto red = NSColor::redColor();
    view.setLineColor(red);
    EXPECT_EQ(view.closeButtonView().contentView().ølineColor, red);
    view.setHoverBackgroundColor(red);
    EXPECT_EQ(view.closeButtonView().backgroundView().øhoverBackgroundColor(), red);
}

}  // namespace
