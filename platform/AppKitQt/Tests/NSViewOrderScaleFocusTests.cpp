/*
 * Checks how views keep their subview order in step with the Qt widgets, how scaling changes
 * bounds, and how drawing under a focus lock lasts. It also covers accessibility identifiers,
 * screens and window frames. Order is checked twice, through subviews() and through childAt, which
 * finds the frontmost widget at a point. View coordinates run upwards while Qt's run downwards, so
 * many of the expected numbers are flipped.
 */
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSView.h"
#include "AppKitQt/NSWindow.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Claims a before b and also b before a, so no order can satisfy it.
NSComparisonResult alwaysAscending(NSView*, NSView*, void*) { return NSOrderedAscending; }

// Puts the views in the order of their widths.
NSComparisonResult byWidth(NSView* a, NSView* b, void*)
{
    if (a->frame().size.width == b->frame().size.width) return NSOrderedSame;
    return a->frame().size.width < b->frame().size.width ? NSOrderedAscending : NSOrderedDescending;
}

void fill(CGRect rect, CGColor color)
{
    // Needs a current graphics context, so it is called between lockFocus and unlockFocus.
    CGContext& context = NSGraphicsContext::currentContext()->cgContext();
    context.setFillColor(color);
    context.fillRect(rect);
}

} // namespace

TEST(NSViewOrder, SortingReordersSubviewsAndTheirWidgets)
{
    NSView root(CGRect(0, 0, 200, 100));
    auto* wide = new NSView(CGRect(0, 0, 30, 10));
    auto* narrow = new NSView(CGRect(0, 0, 10, 10));
    auto* middle = new NSView(CGRect(0, 0, 20, 10));
    auto* alsoNarrow = new NSView(CGRect(0, 0, 10, 10));
    for (NSView* view : {wide, narrow, middle, alsoNarrow}) root.addSubview(view);

    root.sortSubviewsUsingFunction(byWidth, nullptr);
    // The two views of width 10 compare as equal and keep the order in which they were added, so
    // the sort has to be stable.
    EXPECT_EQ(root.subviews(), (std::vector<NSView*>{narrow, alsoNarrow, middle, wide}));
    // The widget drawn last is the one at the front.
    EXPECT_EQ(root.childAt(5, 95), wide);

    // A comparator that contradicts itself leaves every view in place once.
    root.sortSubviewsUsingFunction(alwaysAscending, nullptr);
    std::vector<NSView*> after = root.subviews();
    // The resulting order is not specified, so both lists are sorted by address. They match only
    // if no view was lost or doubled.
    std::sort(after.begin(), after.end());
    std::vector<NSView*> all{wide, narrow, middle, alsoNarrow};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(after, all);
}

TEST(NSViewOrder, AddingBelowOrAboveASiblingPlacesTheViewAndItsWidget)
{
    NSView root(CGRect(0, 0, 100, 100));
    auto* back = new NSView(CGRect(0, 0, 100, 100));
    auto* front = new NSView(CGRect(0, 0, 100, 100));
    root.addSubview(back);
    root.addSubview(front);
    auto* added = new NSView(CGRect(0, 0, 100, 100));

    struct Case {
        NSWindowOrderingMode place;
        NSView* relativeTo;
        std::vector<NSView*> order;
    };
    // Never added to root, so it cannot serve as a sibling to place against.
    NSView stranger;
    // The same view is added again in each round, so after the first one it is moved. Every
    // expected list holds exactly three views, wherever the last round left it.
    for (const Case& c : {
             Case{NSWindowOrderingMode::below, front, {back, added, front}},
             Case{NSWindowOrderingMode::above, back, {back, added, front}},
             Case{NSWindowOrderingMode::above, front, {back, front, added}},
             Case{NSWindowOrderingMode::below, back, {added, back, front}},
             // Without a sibling to go by: under or over them all.
             Case{NSWindowOrderingMode::below, nullptr, {added, back, front}},
             Case{NSWindowOrderingMode::above, &stranger, {back, front, added}},
         }) {
        root.addSubview(added, c.place, c.relativeTo);
        EXPECT_EQ(root.subviews(), c.order);
        // The widget drawn last is the one at the front.
        EXPECT_EQ(root.childAt(50, 50), c.order.back());
        EXPECT_EQ(added->superview(), &root);
    }
}

TEST(NSViewScale, ScalingTheUnitSquareShrinksTheBoundsAndEnlargesTheSubviews)
{
    NSView root(CGRect(0, 0, 200, 100));
    auto* child = new NSView(CGRect(10, 10, 20, 10));
    root.addSubview(child);
    root.setBoundsOrigin({4, 2});
    root.scaleUnitSquareToSize({2, 2});
    EXPECT_EQ(root.frame(), CGRect(0, 0, 200, 100));
    // Both origin and size are divided by the factor: (4, 2) becomes (2, 1) and 200 by 100 becomes
    // 100 by 50. The frame stays as it was.
    EXPECT_EQ(root.bounds(), CGRect(2, 1, 100, 50));
    EXPECT_EQ(root.convertSizeToView({1, 1}, nullptr), (CGSize{2, 2}));
    // (10 − 2) × 2 across; from the top 100 − (10 + 10 − 1) × 2 down.
    EXPECT_EQ(child->geometry(), QRect(16, 62, 20, 10));
    // A factor of zero would leave the bounds without a usable size, so the whole call is ignored,
    // including the valid factor 1.
    root.scaleUnitSquareToSize({0, 1});
    EXPECT_EQ(root.bounds(), CGRect(2, 1, 100, 50));
}

TEST(NSViewFocus, FocusDrawingAddsUpUntilTheViewIsMarkedForDisplay)
{
    NSView view(CGRect(0, 0, 40, 20));
    view.lockFocus();
    ASSERT_NE(NSGraphicsContext::currentContext(), nullptr);
    fill(CGRect(0, 0, 20, 20), CGColor::sRGB(1, 0, 0, 1));
    view.unlockFocus();
    // The second lock must keep the red half drawn under the first one.
    view.lockFocus();
    fill(CGRect(20, 0, 20, 10), CGColor::sRGB(0, 0, 1, 1));
    view.unlockFocus();
    EXPECT_EQ(NSGraphicsContext::currentContext(), nullptr);

    QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 10), QColor(255, 0, 0));
    // The second lock drew the lower right quarter, in y-up coordinates.
    EXPECT_EQ(image.pixelColor(30, 15), QColor(0, 0, 255));
    // The blue fill covers heights 0 to 10 from the bottom, which are Qt rows 10 to 19. Row 15 is
    // inside it and row 5 is not.
    EXPECT_NE(image.pixelColor(30, 5), QColor(0, 0, 255));

    // Marking a single corner unit is enough to drop all focus drawing, even at (5, 10), far
    // outside the marked rectangle.
    view.setNeedsDisplayInRect(CGRect(0, 0, 1, 1));
    EXPECT_NE(view.grab().toImage().pixelColor(5, 10), QColor(255, 0, 0));
    // Unlocking without a lock changes nothing.
    view.unlockFocus();
}

TEST(NSViewIdentity, TheAccessibilityIdentifierNamesTheWidget)
{
    NSView view;
    EXPECT_EQ(view.accessibilityIdentifier(), "");
    view.setAccessibilityIdentifier("sidebar");
    EXPECT_EQ(view.objectName(), "sidebar");
}

TEST(NSWindowScreens, WrappersOfOneDisplayAreEqualAndGiveTheScale)
{
    ASSERT_FALSE(NSScreen::screens().empty());
    // The pointers are dereferenced, so this compares the displays and not the wrapper objects.
    EXPECT_TRUE(*NSScreen::screens().front() == *NSScreen::mainScreen());
    EXPECT_EQ(NSScreen::mainScreen()->backingScaleFactor(), 1);

    NSWindow window(CGRect(10.5, 20.25, 300, 200), NSWindow::StyleMask::titled, NSWindow::BackingStoreType::buffered,
                    true);
    EXPECT_EQ(window.backingType(), NSWindow::BackingStoreType::buffered);
    // Qt places windows on whole pixels, so the fractions survive only because the window
    // remembers the frame it was given.
    EXPECT_EQ(window.frame(), CGRect(10.5, 20.25, 300, 200));
    EXPECT_TRUE(*window.screen() == *NSScreen::mainScreen());
    EXPECT_EQ(window.backingScaleFactor(), 1);
    // Moved by Qt, the window answers where Qt put it.
    int x = window.qtWidget()->x();
    window.qtWidget()->move(x + 5, window.qtWidget()->y());
    // After a move made through Qt, the remembered 10.5 no longer counts and the frame follows the
    // widget.
    EXPECT_EQ(window.frame().origin.x, x + 5);
}
