/*
 * Exercises the Qt-backed view: how frames and bounds become widget rectangles, how coordinates
 * convert between views, and how resizing, layout constraints, notifications, tree changes and
 * drawing into bitmaps behave. The tests build small view trees, change one thing and compare the
 * result with numbers worked out by hand. Small subclasses serve as probes: some fix the direction
 * of the y axis, some record the calls that reach them, some draw known shapes. Two tests swap in
 * a layout log handler and expect it to stay silent; they put the earlier handler back before they
 * end.
 */
#include "AppKit/Layout/LayoutLog.h"
#include "AppKit/NSImageRep.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSView.h"
#include "Foundation/NSNotificationCenter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

class FlippableView : public NSView {
public:
    FlippableView(const CGRect& frame, bool flipped) : NSView(frame), flipped_(flipped) {}
    bool isFlipped() const override { return flipped_; }

private:
    bool flipped_;
};

void expectPoint(const CGPoint& actual, const CGPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

} // namespace

// Widgets count y from the top, so an unflipped parent 100 high puts a frame at 100 - y - height:
// 100 - 10 - 20 = 70 for the first case and 100 - 90 - 20 = -10 for the fourth. Fractions round to
// whole points, 30.4 to 30 and 0.6 to 1. The hairline from 479.7 to 480.2 would vanish if both
// edges were rounded to 480; its middle, 479.95, lies in point 479, so it gets x 479 and width 1.
TEST(NSViewGeometry, ChildrenLandAtTheirWidgetRectangles)
{
    struct Case {
        bool flipped;
        CGRect frame;
        QRect widget;
    } cases[] = {
        {false, CGRect(10, 10, 50, 20), QRect(10, 70, 50, 20)},
        {true, CGRect(10, 10, 50, 20), QRect(10, 10, 50, 20)},
        {false, CGRect(0, 0, 200, 100), QRect(0, 0, 200, 100)},
        {false, CGRect(-5, 90, 20, 20), QRect(-5, -10, 20, 20)},
        {true, CGRect(30.4, 0.6, 10, 10), QRect(30, 1, 10, 10)},
        // A hairline between two whole points keeps the point of its middle; nothing stays nothing.
        {true, CGRect(479.7, 0, 0.5, 100), QRect(479, 0, 1, 100)},
        {true, CGRect(0, 20.6, 200, 0.5), QRect(0, 20, 200, 1)},
        {false, CGRect(0, 20.6, 200, 0.5), QRect(0, 79, 200, 1)},
        {true, CGRect(40, 0, 0, 100), QRect(40, 0, 0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flipped ? "flipped" : "unflipped");
        FlippableView parent(CGRect(0, 0, 200, 100), c.flipped);
        // Attaching the child gives it to the parent, which is why it is made with new and not
        // deleted here.
        auto* child = new NSView(c.frame);
        parent.addSubview(child);
        EXPECT_EQ(child->geometry(), c.widget);
        EXPECT_EQ(child->superview(), &parent);
    }
}

TEST(NSViewGeometry, HugeFramesGiveWidgetsOfQtsLargestSize)
{
    constexpr CGFloat largest = std::numeric_limits<CGFloat>::max();
    FlippableView parent(CGRect(0, 0, 200, 100), true);
    auto* child = new NSView(CGRect(10, 10, largest, largest));
    parent.addSubview(child);
    // The far edge is what gets capped: starting at 10 and ending at QWIDGETSIZE_MAX leaves a
    // width of QWIDGETSIZE_MAX - 10.
    EXPECT_EQ(child->geometry(), QRect(10, 10, QWIDGETSIZE_MAX - 10, QWIDGETSIZE_MAX - 10));
    // Here the near edge is out of range. It is held at -QWIDGETSIZE_MAX while the far edge stays
    // at 0, so the width is the full limit.
    child->setFrame(CGRect(-largest, 0, largest, 20));
    EXPECT_EQ(child->geometry(), QRect(-QWIDGETSIZE_MAX, 0, QWIDGETSIZE_MAX, 20));
}

TEST(NSViewGeometry, AParentsResizeKeepsUnflippedChildrenAtTheBottom)
{
    NSView parent(CGRect(0, 0, 200, 100));
    auto* child = new NSView(CGRect(10, 10, 50, 20));
    parent.addSubview(child);
    // The child's frame does not change, yet its widget must move, since its distance from the top
    // depends on the parent's height: 100 - 10 - 20 = 70 before, 150 - 10 - 20 = 120 after.
    parent.setFrameSize({200, 150});
    EXPECT_EQ(child->geometry(), QRect(10, 120, 50, 20));
    EXPECT_EQ(parent.bounds(), CGRect(0, 0, 200, 150));
}

TEST(NSViewGeometry, MovingTheBoundsOriginMovesTheChildren)
{
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "unflipped");
        FlippableView clip(CGRect(0, 0, 200, 100), flipped);
        auto* document = new NSView(CGRect(0, 0, 200, 400));
        clip.addSubview(document);
        QRect before = document->geometry();
        // The document's widget starts at y 0 when the clip is flipped and at 100 - 400 = -300
        // when it is not. Moving the bounds origin up by 40 takes these to -40 and -260, while the
        // document's own frame stays as it was.
        clip.setBoundsOrigin({15, 40});
        QRect after = document->geometry();
        EXPECT_EQ(after.x(), before.x() - 15);
        // Scrolling towards larger y shows content further down when flipped, further up otherwise.
        EXPECT_EQ(after.y(), before.y() + (flipped ? -40 : 40));
        EXPECT_EQ(document->frame(), CGRect(0, 0, 200, 400));
    }
}

TEST(NSViewGeometry, ConversionsRoundTripAcrossFlippedAndUnflippedViews)
{
    NSView root(CGRect(0, 0, 400, 300));
    auto* flipped = new FlippableView(CGRect(20, 30, 200, 100), true);
    auto* inner = new NSView(CGRect(10, 10, 50, 40));
    auto* sibling = new FlippableView(CGRect(250, 200, 100, 80), true);
    root.addSubview(flipped);
    flipped->addSubview(inner);
    root.addSubview(sibling);
    flipped->setBoundsOrigin({5, 5});

    // inner's origin (bottom left) sits 10 + 40 - 5 = 45 below flipped's top, which is at y 130 in root.
    expectPoint(inner->convertPointToView({0, 0}, nullptr), {20 + 10 - 5, 130 - 45});
    // The root has no superview and is in no window, so converting to the null view gives the same
    // point as converting to the root: x 20 + 10 - 5 = 25, y 130 - 45 = 85.
    expectPoint(inner->convertPointToView({0, 0}, &root), {25, 85});

    // The last point lies outside inner's 50 × 40 bounds: conversion must carry it over without
    // clipping it.
    for (CGPoint p : {CGPoint{0, 0}, CGPoint{3.5, 7}, CGPoint{-20, 60}}) {
        expectPoint(inner->convertPointFromView(inner->convertPointToView(p, sibling), sibling), p);
        // This asks the sibling to do the conversion back, so both views must agree on the mapping
        // between them.
        expectPoint(sibling->convertPointToView(inner->convertPointToView(p, sibling), inner), p);
        expectPoint(inner->convertPointFromView(inner->convertPointToView(p, nullptr), nullptr), p);
    }
    // Between an unflipped and a flipped view the corner that serves as a rectangle's origin
    // changes from bottom to top, so converting the origin alone would not do for a rectangle.
    CGRect r(1, 2, 30, 10);
    CGRect there = inner->convertRectToView(r, sibling);
    CGRect back = inner->convertRectFromView(there, sibling);
    EXPECT_NEAR(back.origin.x, r.origin.x, 1e-9);
    EXPECT_NEAR(back.origin.y, r.origin.y, 1e-9);
    // A size stays positive although the y axis changes direction between the two views.
    EXPECT_EQ(inner->convertSizeToView({30, 10}, sibling), CGSize(30, 10));
}

TEST(NSViewGeometry, VisibleRectIsClippedBySuperviews)
{
    NSView clip(CGRect(0, 0, 100, 100));
    auto* document = new NSView(CGRect(0, 0, 100, 300));
    clip.addSubview(document);
    // The clip now shows y 50 to 150 of its own coordinates. The document sits at the clip's
    // origin, so the same numbers hold in the document, and 100 of its 300 points are visible.
    clip.setBoundsOrigin({0, 50});
    EXPECT_EQ(document->visibleRect(), CGRect(0, 50, 100, 100));
}

// The visible rectangle is the view's bounds within every superview's bounds, each converted to the view: through
// flipped and unflipped views, moved and scaled bounds, and a turned view on the way.
TEST(NSViewGeometry, VisibleRectIsTheBoundsWithinEverySuperviewsBounds)
{
    // The flips run from the root down to the leaf. A zero middleBoundsSize leaves middle's scale
    // alone, and turn is inner's rotation in degrees.
    struct Case {
        const char* name;
        bool flips[4];
        CGPoint innerBoundsOrigin;
        CGSize middleBoundsSize;
        CGFloat turn;
    };
    const Case cases[] = {
        {"plain", {false, false, false, false}, {0, 0}, {0, 0}, 0},
        {"all flipped", {true, true, true, true}, {0, 0}, {0, 0}, 0},
        {"flips alternate", {false, true, false, true}, {7, 13}, {0, 0}, 0},
        {"scrolled and scaled", {true, false, true, false}, {-4, 25}, {150, 120}, 0},
        {"one view turned", {false, true, true, false}, {3, 3}, {0, 0}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlippableView root(CGRect(0, 0, 300, 200), c.flips[0]);
        auto* middle = new FlippableView(CGRect(20, 15, 120, 90), c.flips[1]);
        auto* inner = new FlippableView(CGRect(-10, 10, 100, 120), c.flips[2]);
        auto* leaf = new FlippableView(CGRect(30, 20, 80, 70), c.flips[3]);
        root.addSubview(middle);
        middle->addSubview(inner);
        inner->addSubview(leaf);
        // The scaled case fits bounds of 150 × 120 into a frame of 120 × 90, so a point of the
        // bounds is 0.8 wide and 0.75 high in the root. The unequal factors would show up a mix of
        // width and height.
        if (c.middleBoundsSize.width > 0) middle->setBoundsSize(c.middleBoundsSize);
        inner->setBoundsOrigin(c.innerBoundsOrigin);
        if (c.turn != 0) inner->setFrameRotation(c.turn);
        for (const NSView* view : {static_cast<const NSView*>(leaf), static_cast<const NSView*>(inner)}) {
            // The expected value is built the long way: start from the view's bounds and cut them
            // by the bounds of each superview up to the root, each converted straight into the
            // view's coordinates. visibleRect() has to match it however it gets there.
            CGRect expected = view->bounds();
            for (const NSView* above = view->superview(); above; above = above->superview())
                expected = expected.intersection(view->convertRectFromView(above->bounds(), above));
            if (expected.isNull()) expected = CGRect::zero();
            const CGRect visible = view->visibleRect();
            EXPECT_NEAR(visible.origin.x, expected.origin.x, 1e-9);
            EXPECT_NEAR(visible.origin.y, expected.origin.y, 1e-9);
            EXPECT_NEAR(visible.size.width, expected.size.width, 1e-9);
            EXPECT_NEAR(visible.size.height, expected.size.height, 1e-9);
            // Two empty rectangles would agree without showing that clipping works, so each case
            // must leave something visible.
            EXPECT_GT(visible.size.width, 0);
        }
    }
}

// The observers are tied to this view as the sender. One frame notice is expected from two calls,
// because the second setFrameOrigin() repeats the value already set. The changes made after both
// flags go off must not be counted.
TEST(NSViewNotifications, FrameAndBoundsChangesPostWhileTheFlagIsOn)
{
    NSView view(CGRect(0, 0, 10, 10));
    int frames = 0, bounds = 0;
    auto center = NSNotificationCenter::defaultCenter();
    auto frameToken = center->addObserverForName(NSViewFrameDidChangeNotification, &view, nullptr,
                                                 [&](const NSNotification&) { ++frames; });
    auto boundsToken = center->addObserverForName(NSViewBoundsDidChangeNotification, &view, nullptr,
                                                  [&](const NSNotification&) { ++bounds; });
    view.setFrameOrigin({5, 5});
    view.setFrameOrigin({5, 5});
    view.setBoundsOrigin({1, 1});
    view.setPostsFrameChangedNotifications(false);
    view.setPostsBoundsChangedNotifications(false);
    view.setFrameSize({20, 20});
    view.setBoundsOrigin({2, 2});
    // The callbacks hold references to the local counters and the default center outlives this
    // test, so the tokens have to be removed before the test returns.
    center->removeObserver(frameToken);
    center->removeObserver(boundsToken);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(bounds, 1);
}

TEST(NSViewState, HiddenAlphaAndToolTipReachTheWidget)
{
    NSView parent(CGRect(0, 0, 100, 100));
    auto* child = new NSView(CGRect(0, 0, 10, 10));
    parent.addSubview(child);
    child->setHidden(true);
    EXPECT_TRUE(child->isHidden());
    // The qualified call asks Qt for the widget's own hidden state. That state can turn false
    // again although the parent is never shown, which isVisible() could not report.
    EXPECT_TRUE(child->QWidget::isHidden());
    child->setHidden(false);
    EXPECT_FALSE(child->QWidget::isHidden());

    child->setAlphaValue(0.5);
    // A partly transparent view carries a graphics effect, and going back to alpha 1 must remove
    // the effect rather than leave one that does nothing.
    EXPECT_NE(child->graphicsEffect(), nullptr);
    child->setAlphaValue(1);
    EXPECT_EQ(child->graphicsEffect(), nullptr);

    child->setToolTip("Close");
    EXPECT_EQ(child->QWidget::toolTip(), QString("Close"));
    child->setToolTip(std::nullopt);
    EXPECT_TRUE(child->QWidget::toolTip().isEmpty());
}

TEST(NSViewTree, RemovingAViewHandsItBack)
{
    NSView parent(CGRect(0, 0, 100, 100));
    auto* child = new NSView(CGRect(0, 0, 10, 10));
    parent.addSubview(child);
    // Ownership passes from the parent to the returned pointer. The raw child pointer stays valid
    // while that pointer lives, which the checks below depend on.
    std::unique_ptr<NSView> removed = child->removeFromSuperview();
    EXPECT_EQ(removed.get(), child);
    EXPECT_TRUE(parent.subviews().empty());
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->parentWidget(), nullptr);
}

namespace {

// Notes each move to a superview and to a window, and the superview it was told of.
class MoveRecordingView : public NSView {
public:
    using NSView::NSView;
    // The record is made from what superview() and window() answer during the call, so it also
    // shows that the tree is already up to date when the view is told.
    void viewDidMoveToSuperview() override { moves.push_back(superview() ? "superview" : "no superview"); }
    void viewDidMoveToWindow() override { moves.push_back(window() ? "window" : "no window"); }
    std::vector<std::string> moves;
};

} // namespace

TEST(NSViewTree, EveryAttachAndDetachTellsTheViewAndItsSubviewsOfTheirWindow)
{
    NSView parent(CGRect(0, 0, 100, 100));
    auto* child = new MoveRecordingView(CGRect(0, 0, 10, 10));
    auto* grandchild = new MoveRecordingView(CGRect(0, 0, 5, 5));
    child->addSubview(grandchild);
    // Attaching the grandchild to the child left entries of its own; they are dropped so that the
    // list holds just what the child's moves cause.
    grandchild->moves.clear();
    parent.addSubview(child);
    std::unique_ptr<NSView> removed = child->removeFromSuperview();
    // On attach and detach alike the window notice comes before the superview notice. No window is
    // ever involved, and the notices are sent all the same. The grandchild hears about the window
    // alone, twice, because its superview stays the child throughout.
    EXPECT_EQ(child->moves, (std::vector<std::string>{"no window", "superview", "no window", "no superview"}));
    EXPECT_EQ(grandchild->moves, (std::vector<std::string>{"no window", "no window"}));
}

TEST(NSViewTree, AViewDestroyedInALaidOutTreeTakesTheConstraintsThatReachIntoIt)
{
    std::vector<std::string> logged;
    // The handler writes into a local vector, so the earlier handler must be back in place before
    // that vector goes away.
    LayoutLogHandler previous = setLayoutLogHandler([&](std::string_view line) { logged.emplace_back(line); });
    FlippableView root(CGRect(0, 0, 200, 300), true);
    std::vector<NSView*> rows;
    for (int index = 0; index < 3; ++index) {
        auto* row = new NSView;
        row->setTranslatesAutoresizingMaskIntoConstraints(false);
        root.addSubview(row);
        // A view inside the row, held to the root from inside it.
        auto* mark = new NSView;
        mark->setTranslatesAutoresizingMaskIntoConstraints(false);
        row->addSubview(mark);
        // Each row hangs 10 below the one before it and is 20 high, so the tops are at 0, 30 and
        // 60. The mark's leading edge is tied to the root and not to its row, which makes a
        // constraint that reaches from the root's level into the row's subtree.
        NSLayoutConstraint::activateConstraints({
            row->leadingAnchor().constraintEqualToAnchor(root.leadingAnchor()),
            row->trailingAnchor().constraintEqualToAnchor(root.trailingAnchor()),
            row->heightAnchor().constraintEqualToConstant(20),
            row->topAnchor().constraintEqualToAnchor(rows.empty() ? root.topAnchor() : rows.back()->bottomAnchor(),
                                                     rows.empty() ? 0 : 10),
            mark->leadingAnchor().constraintEqualToAnchor(root.leadingAnchor(), 5),
            mark->topAnchor().constraintEqualToAnchor(row->topAnchor()),
            mark->widthAnchor().constraintEqualToConstant(8),
            mark->heightAnchor().constraintEqualToConstant(8),
        });
        rows.push_back(row);
    }
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(rows[2]->frame(), CGRect(0, 60, 200, 20));

    // The middle row goes while constraints still name it: its own, the ones of its mark, and the
    // top of the third row, which hung from its bottom edge.
    delete rows[1];
    for (const auto& constraint : root.constraints()) {
        EXPECT_NE(constraint->firstItem(), nullptr) << constraint->description();
        // A constraint on a constant, such as a height of 20, has no second item by design, so a
        // null one counts as a leftover just where a second attribute is named.
        if (constraint->secondAttribute() != NSLayoutConstraint::Attribute::notAnAttribute)
            EXPECT_NE(constraint->secondItem(), nullptr) << constraint->description();
    }
    // The deletion left the third row without a vertical position. Hung from the first row it
    // lands at 0 + 20 + 10 = 30.
    NSLayoutConstraint::activateConstraints({rows[2]->topAnchor().constraintEqualToAnchor(rows[0]->bottomAnchor(), 10)});
    root.layoutSubtreeIfNeeded();
    setLayoutLogHandler(std::move(previous));
    EXPECT_EQ(rows[2]->frame(), CGRect(0, 30, 200, 20));
    // The row itself is not flipped, so a mark of height 8 pinned to the top of a 20-point row has
    // y 20 - 8 = 12.
    EXPECT_EQ(rows[2]->subviews().front()->frame(), CGRect(5, 12, 8, 8));
    // An empty log means that neither pass reported anything, either before or after the row was
    // destroyed.
    EXPECT_EQ(logged, std::vector<std::string>{});
}

namespace {

// Fills its bounds' lower half (y up) with green, over a white layer background.
class HalfGreenView : public NSView {
public:
    explicit HalfGreenView(const CGRect& frame) : NSView(frame)
    {
        setWantsLayer(true);
        layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
    }
    void drawRect(const CGRect&) override
    {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        context.setFillColor(CGColor::sRGB(0, 1, 0, 1));
        context.fillRect(CGRect(0, 0, bounds().size.width, bounds().size.height / 2));
    }
};

// Rows lie bytesPerRow() apart, which may be more than four times the width, and each pixel takes
// four bytes, compared here as red, green, blue, alpha. Row 0 is the top. The coordinates are not
// checked, so callers must stay inside the bitmap.
std::vector<std::uint8_t> pixelAt(const NSBitmapImageRep& bitmap, std::int64_t x, std::int64_t y)
{
    const std::uint8_t* p = bitmap.bitmapData() + y * bitmap.bytesPerRow() + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(NSViewSnapshots, ARectangleOfTheBoundsIsCachedIntoABitmapWithItsSubviews)
{
    NSView root(CGRect(0, 0, 100, 80));
    auto* view = new HalfGreenView(CGRect(10, 10, 60, 40));
    root.addSubview(view);

    auto whole = view->bitmapImageRepForCachingDisplayInRect(view->bounds());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->size(), CGSize(60, 40));
    EXPECT_EQ(whole->pixelsWide(), 60);
    EXPECT_EQ(whole->pixelsHigh(), 40);
    view->cacheDisplayInRect(view->bounds(), *whole);
    // Rows run from the top: the upper half is white, the lower green.
    const std::vector<std::uint8_t> white{255, 255, 255, 255}, green{0, 255, 0, 255};
    // Row 5 of 40 is about 35 up in the view, above the green that ends at 20; row 35 is about 5
    // up, inside it.
    EXPECT_EQ(pixelAt(*whole, 30, 5), white);
    EXPECT_EQ(pixelAt(*whole, 30, 35), green);

    // The upper half only, given y up, and from the superview, which takes in the subview.
    CGRect upper(0, 20, 60, 20);
    auto part = view->bitmapImageRepForCachingDisplayInRect(upper);
    view->cacheDisplayInRect(upper, *part);
    // This bitmap is 20 rows high and begins at the view's y 20, so row 15 lies about 25 up in the
    // view, still in the white half.
    EXPECT_EQ(pixelAt(*part, 30, 15), white);
    auto fromRoot = root.bitmapImageRepForCachingDisplayInRect(root.bounds());
    root.cacheDisplayInRect(root.bounds(), *fromRoot);
    // In the root, 80 high, row 60 is about 20 up. The view starts at (10, 10), so the pixel falls
    // at about (30, 10) in it, within the green.
    EXPECT_EQ(pixelAt(*fromRoot, 40, 60), green);
}

namespace {

// Strokes a thick vertical line at x 10 and fills a triangle clipped to the right half.
class PathView : public NSView {
public:
    explicit PathView(const CGRect& frame) : NSView(frame)
    {
        setWantsLayer(true);
        layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
    }
    void drawRect(const CGRect&) override
    {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        CGPath line;
        line.moveTo({10, 0});
        line.addLineTo({10, 40});
        context.beginPath();
        context.addPath(line);
        // A width of 4 centred on x 10 covers 8 to 12, so the pixel tested at x 10 is solid blue
        // with no blended edge.
        context.setLineWidth(4);
        context.setStrokeColor(CGColor::sRGB(0, 0, 1, 1));
        context.strokePath();

        CGPath right;
        right.addRect(CGRect(30, 0, 30, 40));
        context.saveGState();
        context.addPath(right);
        // Clipping has to use up the current path. If the rectangle were still in it at
        // fillPath(), the whole right half would be filled, and the white expected near the top at
        // x 35 would be red.
        context.clip();
        CGPath triangle;
        // The slanted edge runs from (20, 0) to (60, 40), so at a given x the triangle reaches up
        // to y = x - 20. Its part from x 20 to 30 lies outside the clip.
        triangle.moveTo({20, 0});
        triangle.addLineTo({60, 0});
        triangle.addLineTo({60, 40});
        triangle.closeSubpath();
        context.addPath(triangle);
        context.setFillColor(CGColor::sRGB(1, 0, 0, 1));
        context.fillPath();
        context.restoreGState();
    }
};

} // namespace

TEST(NSViewSnapshots, PathsAreStrokedFilledAndClipped)
{
    PathView view(CGRect(0, 0, 60, 40));
    auto bitmap = view.bitmapImageRepForCachingDisplayInRect(view.bounds());
    ASSERT_NE(bitmap, nullptr);
    view.cacheDisplayInRect(view.bounds(), *bitmap);
    const std::vector<std::uint8_t> white{255, 255, 255, 255}, blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    EXPECT_EQ(pixelAt(*bitmap, 10, 20), blue);
    EXPECT_EQ(pixelAt(*bitmap, 20, 20), white);
    // Rows run from the top; the triangle's lower right part lies inside the clip, its left part outside.
    EXPECT_EQ(pixelAt(*bitmap, 55, 35), red);
    // About 2 up at x 25, this point is inside the triangle, whose edge is at 5 there. Only the
    // clip keeps it white.
    EXPECT_EQ(pixelAt(*bitmap, 25, 38), white);
    // This one is inside the clip but about 35 up, far above the triangle's edge at 35 - 20 = 15.
    EXPECT_EQ(pixelAt(*bitmap, 35, 5), white);
}

namespace {

// Records what reaches its frame setters.
class FrameRecorder : public NSView {
public:
    using NSView::NSView;
    // The size is noted before the base class acts, so a call counts even when it changes nothing.
    // The base call is still needed for the frame to change.
    void setFrameSize(const CGSize& size) override
    {
        sizes.push_back(size);
        NSView::setFrameSize(size);
    }
    void setFrameOrigin(const CGPoint& origin) override
    {
        origins.push_back(origin);
        NSView::setFrameOrigin(origin);
    }
    std::vector<CGSize> sizes;
    std::vector<CGPoint> origins;
};

} // namespace

TEST(NSViewGeometry, EveryRouteToTheFrameGoesThroughTheVirtualSetters)
{
    enum class Route { setFrame, setFrameSize, engine, autoresizing };
    for (Route route : {Route::setFrame, Route::setFrameSize, Route::engine, Route::autoresizing}) {
        SCOPED_TRACE(int(route));
        NSView parent(CGRect(0, 0, 200, 24));
        auto* view = new FrameRecorder(CGRect(0, 0, 200, 24));
        parent.addSubview(view);
        // Layout is settled first, so that what is recorded later comes from the route under test.
        // The origins are not cleared, so the check at the end also covers attaching and this
        // first pass.
        parent.layoutSubtreeIfNeeded();
        view->sizes.clear();
        switch (route) {
        case Route::setFrame: view->setFrame(CGRect(0, 0, 300, 24)); break;
        case Route::setFrameSize: view->setFrameSize({300, 24}); break;
        case Route::engine:
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            NSLayoutConstraint::activateConstraints({
                view->leadingAnchor().constraintEqualToAnchor(parent.leadingAnchor()),
                view->topAnchor().constraintEqualToAnchor(parent.topAnchor()),
                view->widthAnchor().constraintEqualToConstant(300),
                view->heightAnchor().constraintEqualToConstant(24),
            });
            parent.layoutSubtreeIfNeeded();
            break;
        case Route::autoresizing:
            view->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
            // The mask already widens the view by 100 in this call; the layout pass that follows
            // must not set the same size a second time.
            parent.setFrameSize({300, 24});
            parent.layoutSubtreeIfNeeded();
            break;
        }
        // Exactly one call is allowed per route. The origin stays at zero in each of them, so its
        // setter must not be called at all.
        EXPECT_EQ(view->sizes, std::vector<CGSize>{CGSize(300, 24)});
        EXPECT_TRUE(view->origins.empty());
        EXPECT_EQ(view->frame(), CGRect(0, 0, 300, 24));
    }
}

TEST(NSViewNotifications, SetFramePostsOnceForOriginAndSize)
{
    FrameRecorder view(CGRect(0, 0, 10, 10));
    int frames = 0;
    auto center = NSNotificationCenter::defaultCenter();
    auto token = center->addObserverForName(NSViewFrameDidChangeNotification, &view, nullptr,
                                            [&](const NSNotification&) { ++frames; });
    // The call goes through both virtual setters, one for the origin and one for the size, yet
    // observers must hear of a single change.
    view.setFrame(CGRect(5, 5, 20, 20));
    center->removeObserver(token);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(view.origins, std::vector<CGPoint>{CGPoint(5, 5)});
    EXPECT_EQ(view.sizes, std::vector<CGSize>{CGSize(20, 20)});
}

TEST(NSViewGeometry, AContainerSqueezedBelowNothingKeepsItsAutoresizingSubviewInPlace)
{
    // A 25-point bar over a container, in a root too short for the bar at first, as a pane starts out.
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "unflipped");
        FlippableView root(CGRect(0, 0, 0, 0), flipped);
        auto* bar = new NSView();
        auto* container = new NSView();
        root.addSubview(bar);
        root.addSubview(container);
        for (NSView* view : {bar, container}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            NSLayoutConstraint::activateConstraints({
                view->leadingAnchor().constraintEqualToAnchor(root.leadingAnchor()),
                view->trailingAnchor().constraintEqualToAnchor(root.trailingAnchor()),
            });
        }
        // With the root at height 0, the container's top is 25 below the root's top and its bottom
        // is at the root's bottom, which asks for a height of -25. The frame is expected to stop
        // at 0.
        NSLayoutConstraint::activateConstraints({
            bar->topAnchor().constraintEqualToAnchor(root.topAnchor()),
            bar->heightAnchor().constraintEqualToConstant(25),
            container->topAnchor().constraintEqualToAnchor(bar->bottomAnchor()),
            container->bottomAnchor().constraintEqualToAnchor(root.bottomAnchor()),
        });
        auto* child = new NSView(CGRect());
        child->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
        container->addSubview(child);
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(container->frame().size, CGSize(0, 0)) << "squeezed, not turned over";

        root.setFrameSize({300, 200});
        root.layoutSubtreeIfNeeded();
        // 200 - 25 leaves 175 for the container. It starts at y 25 when y runs down from the bar,
        // and at 0 when y runs up from the root's bottom.
        EXPECT_EQ(container->frame(), CGRect(0, flipped ? 25 : 0, 300, 175));
        EXPECT_EQ(child->frame(), CGRect(0, 0, 300, 175)) << "the child fills the container";
    }
}

// The parent grows by 100 across and 50 up, and the mask says where that goes: into the width, 100
// + 100 = 200, or into the left margin, 10 + 100 = 110. Two flexible margins share it in
// proportion: 10 on the left and 90 on the right take 10 and 90 of the 100, so x becomes 20. The
// minimum y margin is below the child in an unflipped parent and above it in a flipped one, with y
// 20 + 50 = 70 in both.
TEST(NSViewGeometry, SubviewsFollowTheirMasksFromTheFirstSetFrameSize)
{
    using Mask = LayoutView::AutoresizingMask;
    // A 100 × 50 child at (10, 20) of a 200 × 100 view that grows to 300 × 150, before any layout pass.
    struct Case {
        const char* name;
        unsigned mask;
        bool flipped;
        CGRect expected;
    } cases[] = {
        {"none", Mask::none, false, CGRect(10, 20, 100, 50)},
        {"width", Mask::width, false, CGRect(10, 20, 200, 50)},
        {"height", Mask::height, false, CGRect(10, 20, 100, 100)},
        {"width and height", Mask::width | Mask::height, false, CGRect(10, 20, 200, 100)},
        {"left margin", Mask::minXMargin, false, CGRect(110, 20, 100, 50)},
        {"both horizontal margins", Mask::minXMargin | Mask::maxXMargin, false, CGRect(20, 20, 100, 50)},
        {"bottom margin", Mask::minYMargin, false, CGRect(10, 70, 100, 50)},
        {"top margin of a flipped view", Mask::minYMargin, true, CGRect(10, 70, 100, 50)},
        {"bottom margin of a flipped view", Mask::maxYMargin, true, CGRect(10, 20, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlippableView parent(CGRect(0, 0, 200, 100), c.flipped);
        auto* child = new NSView(CGRect(10, 20, 100, 50));
        auto* grandchild = new NSView(CGRect(0, 0, 100, 50));
        child->setAutoresizingMask(c.mask);
        grandchild->setAutoresizingMask(Mask::width | Mask::height);
        parent.addSubview(child);
        // The grandchild fills the child and flexes both ways, so its size must equal the child's
        // in every case, which shows that the resize travels further than one level.
        child->addSubview(grandchild);

        parent.setFrameSize({300, 150});
        EXPECT_EQ(child->frame(), c.expected) << "at once";
        EXPECT_EQ(grandchild->frame(), CGRect(CGPoint(), c.expected.size)) << "down the tree";
        // The pass works from the masks as well, so it must arrive at the same frame and not add
        // the growth again.
        parent.layoutSubtreeIfNeeded();
        EXPECT_EQ(child->frame(), c.expected) << "the first pass agrees";
    }

    // Off, the subviews keep their frames until a pass.
    NSView parent(CGRect(0, 0, 200, 100));
    auto* child = new NSView(CGRect(10, 20, 100, 50));
    child->setAutoresizingMask(Mask::width);
    parent.addSubview(child);
    parent.setAutoresizesSubviews(false);
    parent.setFrameSize({300, 150});
    EXPECT_EQ(child->frame(), CGRect(10, 20, 100, 50));
}

TEST(NSViewGeometry, AViewShrunkBeforeItsFirstPassLaysOutWithoutConflict)
{
    // A wide view made at its default size and fitted into a narrower window before anything laid it out.
    std::vector<std::string> logged;
    LayoutLogHandler previous = setLayoutLogHandler([&](std::string_view line) { logged.emplace_back(line); });
    NSView root(CGRect(0, 0, 300, 200));
    auto* pane = new NSView(CGRect(0, 0, 800, 472));
    pane->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
    auto* content = new NSView(CGRect(0, 0, 800, 472));
    content->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
    auto* label = new NSView;
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    pane->addSubview(content);
    content->addSubview(label);
    NSLayoutConstraint::activateConstraints({
        label->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor(), 20),
        label->trailingAnchor().constraintEqualToAnchor(content->trailingAnchor(), -20),
        label->topAnchor().constraintEqualToAnchor(content->topAnchor()),
        label->heightAnchor().constraintEqualToConstant(20),
    });
    // The pane shrinks while it has no superview, and the content has to follow at once, before
    // the pane joins the narrower root and the first pass runs.
    pane->setFrameSize({300, 200});
    root.addSubview(pane);
    root.layoutSubtreeIfNeeded();
    setLayoutLogHandler(std::move(previous));
    EXPECT_EQ(logged, std::vector<std::string>{});
    EXPECT_EQ(content->frame(), CGRect(0, 0, 300, 200));
    // The label is inset by 20 on both sides of the shrunken content: 300 - 20 - 20 = 260.
    // Measured from the old width it would be 760.
    EXPECT_EQ(label->frame().size.width, 260);
}
