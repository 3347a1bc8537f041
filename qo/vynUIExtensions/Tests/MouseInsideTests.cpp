/*
 * Moves the pointer with QTest and asks isMouseInside about views in a shown window, then about a
 * view that has no window.
 */
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKitQt/NSWindow.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace qo;

TEST(MouseInside, FollowsTheMouseIntoAndOutOfAViewInAShownWindow)
{
    NSWindow window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled);
    NSView* content = window.contentView();
    auto* view = new NSView(CGRect(50, 40, 100, 80));
    content->addSubview(view);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

    QTest::mouseMove(view, QPoint(50, 40));
    EXPECT_TRUE(isMouseInside(*view));
    // The move was given in the view's coordinates; the window adds the view's origin: 50 + 50 =
    // 100 and 40 + 40 = 80.
    EXPECT_EQ(window.mouseLocationOutsideOfEventStream(), (CGPoint{100, 80}));
    // The last pixel inside a view of 100 by 80.
    QTest::mouseMove(view, QPoint(99, 79));
    EXPECT_TRUE(isMouseInside(*view));
    QTest::mouseMove(content, QPoint(20, 20));
    EXPECT_FALSE(isMouseInside(*view));
    EXPECT_TRUE(isMouseInside(*content));
    // Ten points past the view's right edge at 150 but still level with it, so only the horizontal
    // bound can decide.
    QTest::mouseMove(content, QPoint(160, 100));
    EXPECT_FALSE(isMouseInside(*view));
    window.close();
}

TEST(MouseInside, IsFalseOutsideAWindow)
{
    // The view is large enough to contain the point, so the answer is false for want of a window,
    // not because of the position.
    NSView view(CGRect(0, 0, 4000, 4000));
    QTest::mouseMove(&view, QPoint(10, 10));
    EXPECT_FALSE(isMouseInside(view));
}
