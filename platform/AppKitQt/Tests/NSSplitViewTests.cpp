/*
 * Tests a split view on its own, without a controller: laying out panes, dragging the divider,
 * saving its position, collapsing with animation and resizing through a delegate. The fixture puts
 * a 600 × 100 view at the origin of a window, so positions in the view can be used directly for
 * mouse events and pixel checks. Widths in the tests add up to the view's width once the one point
 * divider is counted. The tests that collapse or restore a pane first drag the divider off its
 * starting place, so that a restored position cannot be mistaken for the default.
 */
#include "ControlTesting.h"

#include "AppKitGui/QtConversions.h"

#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSSplitView.h"
#include "Foundation/NSUserDefaults.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A pane filled with one colour that is never narrower than `minimum`.
NSView* pane(CGFloat width, CGFloat minimum, CGColor colour)
{
    auto* view = new NSView(CGRect(0, 0, width, 100));
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(std::move(colour));
    // The minimum is an ordinary width constraint on the pane; the split view has to find it there
    // and respect it as a limit for the divider.
    NSLayoutConstraint::activateConstraints({view->widthAnchor().constraintGreaterThanOrEqualToConstant(minimum)});
    return view;
}

// A 600 × 100 vertical split view with a thin divider at 300 between two panes of at least 200.
class SplitViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Replaced for each test, so that a position saved by one cannot be restored in another.
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
        window = std::make_unique<NSWindow>(CGRect(100, 100, 640, 140), NSWindow::StyleMask::titled);
        window->makeKeyAndOrderFront();
        split = add(makeSplit());
    }
    void TearDown() override { NSUserDefaults::setStandard(nullptr); }

    static NSSplitView* makeSplit()
    {
        auto* view = new NSSplitView(CGRect(0, 0, 600, 100));
        view->setVertical(true);
        view->setDividerStyle(NSSplitViewDividerStyle::thin);
        // The widths 300 and 299 with the divider between them fill the 600 exactly, so
        // adjustSubviews() has nothing to stretch.
        view->addSubview(pane(300, 200, CGColor::sRGB(0.9, 0.3, 0.3, 1)));
        view->addSubview(pane(299, 200, CGColor::sRGB(0.3, 0.5, 0.9, 1)));
        view->adjustSubviews();
        return view;
    }
    NSSplitView* add(NSSplitView* view)
    {
        window->contentView()->addSubview(view);
        // Further split views are laid over the first at the same origin, so a test can compare
        // several of the same size in one window.
        view->setFrameOrigin({0, 0});
        return view;
    }
    NSView& first() { return *split->subviews()[0]; }
    NSView& second() { return *split->subviews()[1]; }
    // Drags divider 0 from where it is to the x, in the split view's widget.
    void drag(int fromX, int toX)
    {
        QTest::mousePress(split, Qt::LeftButton, {}, QPoint(fromX, 50));
        // Moves in steps of 10 like a real drag and then lands exactly on the target, also when
        // the distance is no multiple of 10. From 300 to 350 the moves go to 300, 310, 320, 330,
        // 340 and 350.
        int step = toX > fromX ? 10 : -10;
        for (int x = fromX; step > 0 ? x < toX : x > toX; x += step) QTest::mouseMove(split, QPoint(x, 50));
        QTest::mouseMove(split, QPoint(toX, 50));
        QTest::mouseRelease(split, Qt::LeftButton, {}, QPoint(toX, 50));
    }

    std::unique_ptr<NSWindow> window;
    NSSplitView* split = nullptr;
};

} // namespace

TEST_F(SplitViewTest, PanesFillTheViewBesideTheDivider)
{
    EXPECT_EQ(first().frame(), CGRect(0, 0, 300, 100));
    EXPECT_EQ(second().frame(), CGRect(301, 0, 299, 100));
    EXPECT_EQ(split->dividerThickness(), 1);
    EXPECT_EQ(split->positionOfDividerAtIndex(0), 300);
    // The divider is one point wide, so the widget found at x = 300 is the one that shows the
    // resize cursor over it.
    QWidget* grip = split->childAt(300, 50);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->cursor().shape(), Qt::SplitHCursor);
}

TEST_F(SplitViewTest, DraggingMovesTheDividerButNeverPastAMinimum)
{
    drag(300, 350);
    EXPECT_EQ(first().frame().size.width, 350);
    EXPECT_EQ(second().frame(), CGRect(351, 0, 249, 100));
    QImage grab = controltesting::grabbed(*split, "split-view-dragged");
    auto divider = split->dividerColor()->cgColor();
    ASSERT_TRUE(divider);
    // Column 350 is where the divider stands after the drag, between panes that end at 350 and
    // begin at 351.
    EXPECT_EQ(grab.pixelColor(350, 50).rgb(), toQColor(*divider).rgb());

    // Aims far past the limit. The second pane needs 200 and the divider 1, so the divider stops
    // at 600 - 1 - 200 = 399.
    drag(350, 580);
    EXPECT_EQ(split->maxPossiblePositionOfDividerAtIndex(0), 399);
    EXPECT_EQ(first().frame().size.width, 399);
    EXPECT_EQ(second().frame().size.width, 200);
    // Starts at 399, where the divider really stopped, not at 580 where the mouse was let go; a
    // press elsewhere would miss it.
    drag(399, 20);
    EXPECT_EQ(first().frame().size.width, 200);
    controltesting::grabbed(*split, "split-view-at-minimum");
}

TEST_F(SplitViewTest, AutosaveNameRestoresTheDraggedPosition)
{
    split->setAutosaveName("test.split");
    drag(300, 360);
    ASSERT_EQ(first().frame().size.width, 360);

    auto* again = add(makeSplit());
    EXPECT_EQ(again->subviews()[0]->frame().size.width, 300);
    // Until it has the name the new view keeps its divider at 300. Taking the name moves it to the
    // saved 360, which leaves the second pane 600 - 361 = 239.
    again->setAutosaveName("test.split");
    EXPECT_EQ(again->subviews()[0]->frame().size.width, 360);
    EXPECT_EQ(again->subviews()[1]->frame(), CGRect(361, 0, 239, 100));

    auto* other = add(makeSplit());
    // Nothing is saved under this name, so the divider stays where the layout put it.
    other->setAutosaveName("another.split");
    EXPECT_EQ(other->subviews()[0]->frame().size.width, 300);
}

TEST_F(SplitViewTest, AnimatedCollapseGivesTheOtherPaneTheRoomAndExpandingRestoresIt)
{
    drag(300, 340);
    // What the growing pane holds by its constraints follows it at every step, with no later layout pass.
    auto* inside = new NSView(CGRect(0, 0, 10, 10));
    inside->setTranslatesAutoresizingMaskIntoConstraints(false);
    second().addSubview(inside);
    NSLayoutConstraint::activateConstraints({
        inside->leadingAnchor().constraintEqualToAnchor(second().leadingAnchor()),
        inside->trailingAnchor().constraintEqualToAnchor(second().trailingAnchor()),
        inside->topAnchor().constraintEqualToAnchor(second().topAnchor()),
        inside->bottomAnchor().constraintEqualToAnchor(second().bottomAnchor()),
    });
    window->layoutIfNeeded();
    ASSERT_EQ(inside->frame().size, second().frame().size);
    // Runs one animated change and waits for its completion. The call goes through the animator,
    // so the group needs no implicit animation to be switched on.
    auto animate = [&](bool collapsed) {
        bool done = false;
        NSAnimationContext::runAnimationGroup(
            [&](NSAnimationContext& context) {
                context.setDuration(0.15);
                split->animator().setSubviewCollapsed(first(), collapsed);
            },
            [&] { done = true; });
        EXPECT_FALSE(done);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
    };

    animate(true);
    EXPECT_TRUE(split->isSubviewCollapsed(&first()));
    EXPECT_TRUE(first().isHidden());
    // Everything but the divider.
    EXPECT_EQ(second().frame(), CGRect(1, 0, 599, 100));
    EXPECT_EQ(inside->frame().size, CGSize(599, 100));
    // The widget's own size is checked next to the frame, since both have to follow the growing
    // pane.
    EXPECT_EQ(static_cast<QWidget*>(inside)->size(), QSize(599, 100));
    controltesting::grabbed(*split, "split-view-collapsed");

    animate(false);
    EXPECT_FALSE(split->isSubviewCollapsed(&first()));
    EXPECT_FALSE(first().isHidden());
    // Expanding returns to the dragged 340, not to the original 300, and the second pane gets 600
    // - 341 = 259.
    EXPECT_EQ(first().frame().size.width, 340);
    EXPECT_EQ(second().frame(), CGRect(341, 0, 259, 100));
}

namespace {

// Records the old size handed to the delegate and then passes the call on to the base class, whose
// default spreads the panes. An override that left this out would have to set the pane frames
// itself.
class ResizeRecorder : public NSSplitViewDelegate {
public:
    void splitViewResizeSubviewsWithOldSize(NSSplitView& splitView, CGSize oldSize) override
    {
        oldSizes.push_back(oldSize);
        NSSplitViewDelegate::splitViewResizeSubviewsWithOldSize(splitView, oldSize);
    }
    std::vector<CGSize> oldSizes;
};

} // namespace

TEST_F(SplitViewTest, ResizingAsksTheDelegateWhichSpreadsThePanes)
{
    ResizeRecorder delegate;
    split->setDelegate(&delegate);
    split->setFrameSize({1199, 100});
    // One resize must ask the delegate exactly once and hand over the size from before the change.
    EXPECT_EQ(delegate.oldSizes, std::vector<CGSize>{CGSize(600, 100)});
    // 300 and 299 of 599 become 600 and 598 of 1198.
    EXPECT_EQ(first().frame().size.width, 600);
    EXPECT_EQ(second().frame(), CGRect(601, 0, 598, 100));
    // The delegate is a local of this test while the split view lives on in the fixture's window,
    // so the pointer is cleared before the delegate goes away.
    split->setDelegate(nullptr);
}
