#include "AppKitQt/NSPopover.h"

#include "Artifacts.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSNotificationCenter.h"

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
    bool isFlipped() const override { return true; }
};

// A controller of a fixed-size view that logs its appearance.
class ContentController : public NSViewController {
public:
    explicit ContentController(std::vector<std::string>& log) : log_(log) { setPreferredContentSize({120, 40}); }
    void viewDidAppear() override { log_.push_back("appeared"); }
    void viewDidDisappear() override { log_.push_back("disappeared"); }

private:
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
    PopoverTest() : window(CGRect(150, 150, 400, 300), NSWindow::StyleMask::titled), delegate(log)
    {
        window.makeKeyAndOrderFront();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        closeObserver = NSNotificationCenter::defaultCenter()->addObserverForName(
            NSPopoverDidCloseNotification, nullptr, nullptr, [this](const NSNotification&) { ++closings; });
    }
    ~PopoverTest() override
    {
        NSNotificationCenter::defaultCenter()->removeObserver(closeObserver);
        window.close();
        // Closed popovers go on the next turn of the event loop.
        QCoreApplication::processEvents();
    }

    NSView& addAnchor(bool flipped = false)
    {
        NSView* anchor = flipped ? new FlippedView(CGRect(100, 100, 80, 30)) : new NSView(CGRect(100, 100, 80, 30));
        window.contentView()->addSubview(anchor);
        return *anchor;
    }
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
    static QRect shownFrame(const NSPopover& popover) { return popover.contentWindow()->qtWidget()->geometry(); }

    NSWindow window;
    std::vector<std::string> log;
    LoggingDelegate delegate;
    NSNotificationCenter::Token closeObserver;
    int closings = 0;
};

TEST_F(PopoverTest, AShownPopoverKeepsItselfAliveUntilItCloses)
{
    NSView& anchor = addAnchor();
    auto popover = makePopover();
    std::weak_ptr<NSPopover> watched = popover;
    popover->showRelativeToRect(anchor.bounds(), &anchor, NSRectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    EXPECT_EQ(log, (std::vector<std::string>{"appeared", "didShow"}));
    EXPECT_EQ(NSApplication::shared().keyWindow(), &window);
    EXPECT_TRUE(popover->contentWindow()->qtWidget()->windowFlags().testFlag(Qt::Popup));
    grabToArtifact(*popover->contentWindow()->contentView(), "popover-content.png");

    NSPopover* shown = popover.get();
    popover.reset();
    ASSERT_FALSE(watched.expired());
    shown->close();
    EXPECT_FALSE(shown->isShown());
    EXPECT_EQ(log, (std::vector<std::string>{"appeared", "didShow", "disappeared", "didClose"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.expired(); }));
    EXPECT_EQ(closings, 1);
}

TEST_F(PopoverTest, ThePreferredEdgeFollowsTheViewsOwnYAxis)
{
    struct Case {
        NSRectEdge edge;
        bool flipped;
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
            EXPECT_EQ(frame.center().x(), at.center().x());
            EXPECT_EQ(side == "below" ? frame.top() : frame.bottom() + 1, side == "below" ? at.bottom() + 1 : at.top());
        } else {
            EXPECT_EQ(frame.center().y(), at.center().y());
            EXPECT_EQ(side == "right" ? frame.left() : frame.right() + 1, side == "right" ? at.right() + 1 : at.left());
        }
        popover->close();
        anchor.removeFromSuperview();
    }
}

TEST_F(PopoverTest, WithoutRoomOnThePreferredEdgeItOpensOnTheOtherOne)
{
    // The window on the screen's bottom edge, and the anchor 5 points above it.
    CGRect visible = window.screen()->visibleFrame();
    window.setFrameOrigin(CGPoint(visible.origin.x + 50, visible.origin.y));
    auto* anchor = new NSView(CGRect(100, 5, 80, 30));
    window.contentView()->addSubview(anchor);
    auto popover = makePopover();
    popover->showRelativeToRect(anchor->bounds(), anchor, NSRectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    EXPECT_EQ(shownFrame(*popover).bottom() + 1, onScreen(*anchor).top());
    popover->close();
}

TEST_F(PopoverTest, OnlyATransientPopoverClosesOnAClickOutsideIt)
{
    NSView& anchor = addAnchor();
    for (auto behavior : {NSPopoverBehavior::transient, NSPopoverBehavior::applicationDefined}) {
        closings = 0;
        auto popover = makePopover(behavior);
        popover->showRelativeToRect(anchor.bounds(), &anchor, NSRectEdge::minY);
        QWidget* shown = popover->contentWindow()->qtWidget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -30));
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
        bool transient = behavior == NSPopoverBehavior::transient;
        EXPECT_EQ(popover->isShown(), !transient);
        EXPECT_EQ(closings, transient ? 1 : 0);
        // Closing one that is not shown does nothing.
        popover->close();
        popover->close();
        EXPECT_EQ(closings, 1);
    }
}

}  // namespace
