/*
 * Shows popovers over a window on the screen and checks where they open, when they close and what
 * they report. The fixture holds the window, a log shared by the content controller and the
 * delegate, and a count of close notifications, so one vector gives the order of view and delegate
 * callbacks. A test adds an anchor view, shows a popover against its bounds and compares the Qt
 * geometry of both in screen coordinates, y down. The last test swaps the logging controller for
 * one whose constraints alone decide the size.
 */
#include "AppKitQt/NSPopover.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSNotificationCenter.h"
#include "TestSupportGui/Grabs.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class FlippedView : public NSView {
public:
    using NSView::NSView;
    // With y pointing down, minY is the upper edge of the view, which turns the meaning of the
    // preferred edge round.
    bool isFlipped() const override { return true; }
};

// A controller of a fixed-size view that logs its appearance.
class ContentController : public NSViewController {
public:
    // The edge test expects the popover's window to measure exactly this size, so a change here
    // has to be made there as well.
    explicit ContentController(std::vector<std::string>& log) : log_(log) { setPreferredContentSize({120, 40}); }
    void viewDidAppear() override { log_.push_back("appeared"); }
    void viewDidDisappear() override { log_.push_back("disappeared"); }

private:
    // Refers to the fixture's vector, which has to outlive the controller.
    std::vector<std::string>& log_;
};

class LoggingDelegate : public NSPopoverDelegate {
public:
    explicit LoggingDelegate(std::vector<std::string>& log) : log_(log) {}
    void popoverDidShow(const NSNotification&) override { log_.push_back("didShow"); }
    void popoverDidClose(const NSNotification&) override { log_.push_back("didClose"); }

private:
    std::vector<std::string>& log_;
};

// A shown window with an anchor view at (100, 100, 80, 30) of its 400 × 300 content, y up unless flipped.
class PopoverTest : public testing::Test {
protected:
    // The delegate binds a reference to the log here, which works because log is declared, and so
    // constructed, before it.
    PopoverTest() : window(CGRect(150, 150, 400, 300), NSWindow::StyleMask::titled), delegate(log)
    {
        window.makeKeyAndOrderFront();
        // The tests compare screen positions, so the window has to be on the screen before one is
        // read.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        // With no object given to filter by, the count takes in closings of whichever popover
        // posts the notification.
        closeObserver = NSNotificationCenter::defaultCenter()->addObserverForName(
            NSPopoverDidCloseNotification, nullptr, nullptr, [this](const NSNotification&) { ++closings; });
    }
    // The observer captures this, so it is removed before the members go. Events are run in the
    // body, while log and delegate still exist, for popovers that are released late.
    ~PopoverTest() override
    {
        NSNotificationCenter::defaultCenter()->removeObserver(closeObserver);
        window.close();
        // Closed popovers go on the next turn of the event loop.
        QCoreApplication::processEvents();
    }

    // The frame is in the content view's coordinates for both kinds, so a flipped anchor covers
    // the same place on the screen and differs just in its own y axis.
    NSView& addAnchor(bool flipped = false)
    {
        NSView* anchor = flipped ? new FlippedView(CGRect(100, 100, 80, 30)) : new NSView(CGRect(100, 100, 80, 30));
        window.contentView()->addSubview(anchor);
        return *anchor;
    }
    // The delegate goes in as a plain pointer to a fixture member, so the popover must not outlive
    // the fixture and still report to it.
    std::shared_ptr<NSPopover> makePopover(NSPopoverBehavior behavior = NSPopoverBehavior::transient)
    {
        auto popover = std::make_shared<NSPopover>();
        popover->setContentViewController(std::make_shared<ContentController>(log));
        popover->setBehavior(behavior);
        popover->setDelegate(&delegate);
        return popover;
    }
    // The anchor's rectangle on the screen, y down.
    static QRect onScreen(NSView& anchor) { return QRect(anchor.mapToGlobal(QPoint(0, 0)), QSize(80, 30)); }
    // Needs a shown popover, since the content window is dereferenced.
    static QRect shownFrame(const NSPopover& popover) { return popover.contentWindow()->qtWidget()->geometry(); }

    NSWindow window;
    std::vector<std::string> log;
    LoggingDelegate delegate;
    NSNotificationCenter::Token closeObserver;
    // Runs on through a test, so one that shows several popovers sets it back to 0 itself.
    int closings = 0;
};

// Drops the test's own reference while the popover is shown; the weak pointer then tells whether
// something else still holds it.
TEST_F(PopoverTest, AShownPopoverKeepsItselfAliveUntilItCloses)
{
    NSView& anchor = addAnchor();
    auto popover = makePopover();
    std::weak_ptr<NSPopover> watched = popover;
    popover->showRelativeToRect(anchor.bounds(), &anchor, NSRectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    // Both entries are there as soon as the show call returns, without a turn of the event loop,
    // and the view appears before the delegate hears of it.
    EXPECT_EQ(log, (std::vector<std::string>{"appeared", "didShow"}));
    // The popover's window must not take key status from the window it belongs to.
    EXPECT_EQ(NSApplication::shared().keyWindow(), &window);
    EXPECT_TRUE(popover->contentWindow()->qtWidget()->windowFlags().testFlag(Qt::Popup));
    testsupport::grabToArtifact(*popover->contentWindow()->contentView(), "popover-content.png");

    // A plain pointer does not keep the popover alive; it stays usable because the check on the
    // weak pointer shows that the popover survived the reset.
    NSPopover* shown = popover.get();
    popover.reset();
    ASSERT_FALSE(watched.expired());
    shown->close();
    EXPECT_FALSE(shown->isShown());
    EXPECT_EQ(log, (std::vector<std::string>{"appeared", "didShow", "disappeared", "didClose"}));
    // The release comes on a later turn of the event loop, which is why shown could still be asked
    // for its state after close(). The wait runs that loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.expired(); }));
    EXPECT_EQ(closings, 1);
}

// Without flipping, minY is the lower edge and the popover opens below; in a flipped view minY is
// the upper edge and it opens above. The x edges are tried unflipped.
TEST_F(PopoverTest, ThePreferredEdgeFollowsTheViewsOwnYAxis)
{
    struct Case {
        NSRectEdge edge;
        bool flipped;
        // The expected side as seen on the screen, which also labels a failure.
        const char* side;
    };
    for (const Case& c : {Case{NSRectEdge::minY, false, "below"}, Case{NSRectEdge::maxY, false, "above"},
                          Case{NSRectEdge::minY, true, "above"}, Case{NSRectEdge::maxY, true, "below"},
                          Case{NSRectEdge::minX, false, "left"}, Case{NSRectEdge::maxX, false, "right"}}) {
        SCOPED_TRACE(c.side);
        NSView& anchor = addAnchor(c.flipped);
        auto popover = makePopover();
        popover->showRelativeToRect(anchor.bounds(), &anchor, c.edge);
        ASSERT_TRUE(popover->isShown());
        QRect at = onScreen(anchor), frame = shownFrame(*popover);
        EXPECT_EQ(frame.size(), QSize(120, 40));
        std::string side = c.side;
        if (side == "below" || side == "above") {
            // For an anchor with its left at 200, the 120 wide popover spans 180 to 299 and the 80
            // wide anchor 200 to 279. Both centres round down to 239, so they can be compared
            // exactly.
            EXPECT_EQ(frame.center().x(), at.center().x());
            // QRect's bottom() is the last row inside the rectangle, hence the + 1. An anchor of
            // height 30 with its top at 200 has bottom() 229, and a popover below it starts at
            // 230.
            EXPECT_EQ(side == "below" ? frame.top() : frame.bottom() + 1, side == "below" ? at.bottom() + 1 : at.top());
        } else {
            EXPECT_EQ(frame.center().y(), at.center().y());
            EXPECT_EQ(side == "right" ? frame.left() : frame.right() + 1, side == "right" ? at.right() + 1 : at.left());
        }
        popover->close();
        // The next pass puts its anchor in the same place, so this one has to leave first.
        anchor.removeFromSuperview();
    }
}

TEST_F(PopoverTest, WithoutRoomOnThePreferredEdgeItOpensOnTheOtherOne)
{
    // The window on the screen's bottom edge, and the anchor 5 points above it.
    CGRect visible = window.screen()->visibleFrame();
    // The frame is y up, so the visible frame's origin is its lower left corner. The anchor's
    // lower edge ends up 5 points above it, too little for a popover 40 high.
    window.setFrameOrigin(CGPoint(visible.origin.x + 50, visible.origin.y));
    auto* anchor = new NSView(CGRect(100, 5, 80, 30));
    window.contentView()->addSubview(anchor);
    auto popover = makePopover();
    popover->showRelativeToRect(anchor->bounds(), anchor, NSRectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    // The popover asked for below the anchor ends directly on its upper edge instead.
    EXPECT_EQ(shownFrame(*popover).bottom() + 1, onScreen(*anchor).top());
    popover->close();
}

// A popover shown below a view at the window's right edge moves left to stay inside the window.
TEST_F(PopoverTest, APopoverNearTheWindowsEdgeStaysInsideTheWindow)
{
    // At 370 the anchor reaches the right edge at 400, and a centred popover would span 325 to
    // 445, so it has to move to 280 to 400. At 0 it would span -45 to 75 and has to move to 0 to
    // 120.
    for (const CGFloat x : {CGFloat(370), CGFloat(0)}) {
        SCOPED_TRACE(x);
        auto* anchor = new NSView(CGRect(x, 100, 30, 30));
        window.contentView()->addSubview(anchor);
        auto popover = makePopover();
        popover->showRelativeToRect(anchor->bounds(), anchor, NSRectEdge::minY);
        ASSERT_TRUE(popover->isShown());
        // For a top-level widget geometry() leaves out the title bar and frame, so inside is the
        // content area.
        const QRect frame = shownFrame(*popover), inside = window.qtWidget()->geometry();
        EXPECT_GE(frame.left(), inside.left());
        EXPECT_LE(frame.right(), inside.right());
        EXPECT_EQ(x > 0 ? frame.right() : frame.left(), x > 0 ? inside.right() : inside.left()) << "as near the view as it can";
        // Points given to mapToGlobal are y down even though the view is not flipped, so (0, 30)
        // is just under its lower edge.
        EXPECT_EQ(frame.top(), anchor->mapToGlobal(QPoint(0, 30)).y()) << "still below the view";
        popover->close();
        anchor->removeFromSuperview();
    }
}

TEST_F(PopoverTest, OnlyATransientPopoverClosesOnAClickOutsideIt)
{
    NSView& anchor = addAnchor();
    for (auto behavior : {NSPopoverBehavior::transient, NSPopoverBehavior::applicationDefined}) {
        // The fixture's count still holds the closing of the previous pass.
        closings = 0;
        auto popover = makePopover(behavior);
        popover->showRelativeToRect(anchor.bounds(), &anchor, NSRectEdge::minY);
        QWidget* shown = popover->contentWindow()->qtWidget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        // Negative positions lie outside the popover's widget. The clicks go to that widget
        // because an open Qt popup receives mouse presses made outside it.
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -30));
        // A second click must not add another closing to a popover that the first one closed.
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
        bool transient = behavior == NSPopoverBehavior::transient;
        EXPECT_EQ(popover->isShown(), !transient);
        EXPECT_EQ(closings, transient ? 1 : 0);
        // Closing one that is not shown does nothing.
        popover->close();
        popover->close();
        // The transient popover was closed by the click, so both calls leave the count at 1. For
        // the other one the first call makes it 1 and the second adds nothing.
        EXPECT_EQ(closings, 1);
    }
}

}  // namespace

namespace {

// A fixed-width view holding a wrapping label 8 points in from its edges, sized by its constraints alone.
class WrappedTextController : public NSViewController {
public:
    void loadView() override
    {
        // Laid out before it is shown, at a width of its own.
        auto* root = new NSView(CGRect(0, 0, 30, 30));
        label = NSTextField::labelWithString("A message long enough to take several lines at this width.");
        label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
        // Zero means no limit on the number of lines.
        label->setMaximumNumberOfLines(0);
        label->setSelectable(true);
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Yielding horizontally lets the label be narrower than its text on one line, so the fixed
        // width wins and the text wraps instead of pushing the root wider.
        label->setContentCompressionResistancePriority(NSLayoutConstraint::Priority(249), NSLayoutConstraint::Orientation::horizontal);
        root->addSubview(label);
        // The label's width follows as 120 - 8 - 8 = 104. No height is given: the pins at top and
        // bottom make the root as high as the label plus 16.
        NSLayoutConstraint::activateConstraints({root->widthAnchor().constraintEqualToConstant(120),
                                                 label->leadingAnchor().constraintEqualToAnchor(root->leadingAnchor(), 8),
                                                 root->trailingAnchor().constraintEqualToAnchor(label->trailingAnchor(), 8),
                                                 label->topAnchor().constraintEqualToAnchor(root->topAnchor(), 8),
                                                 root->bottomAnchor().constraintEqualToAnchor(label->bottomAnchor(), 8)});
        setView(root);
    }
    // Null until loadView() has run, so the test reads it after showing the popover.
    NSTextField* label = nullptr;
};

} // namespace

// No preferred content size is set here, so the window's size has to come from the constraints,
// with the label's height measured at its final width and not at the 30 points the root starts
// with.
TEST_F(PopoverTest, ContentSizedByConstraintsGivesWrappedTextItsHeightAtTheContentWidth)
{
    NSView& anchor = addAnchor();
    auto popover = std::make_shared<NSPopover>();
    auto content = std::make_shared<WrappedTextController>();
    popover->setContentViewController(content);
    popover->showRelativeToRect(anchor.bounds(), &anchor, NSRectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    NSTextField& label = *content->label;
    EXPECT_EQ(popover->contentWindow()->frame().size.width, 120);
    EXPECT_EQ(label.frame().size.width, 104);
    EXPECT_LE(label.intrinsicContentSize().width, 104) << "the whole text within the width";
    EXPECT_EQ(label.frame().size.height, label.intrinsicContentSize().height) << "as high as the text at that width";
    // The 16 is the inset of 8 above the label and 8 below it.
    EXPECT_EQ(popover->contentWindow()->frame().size.height, label.frame().size.height + 16);
    // Compared with the font's size instead of a fixed height, so the check holds for whichever
    // font the platform supplies.
    EXPECT_GT(label.frame().size.height, 3 * label.font().pointSize()) << "several lines";
    testsupport::grabToArtifact(*popover->contentWindow()->contentView(), "popover-wrapped-text.png");
    popover->close();
}
