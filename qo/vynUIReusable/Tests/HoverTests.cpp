/*
 * Checks that views notice the pointer entering and leaving, report each crossing once and, for
 * the trackable view, swap the background colour meanwhile. The fixture parks the pointer outside
 * the tested area, moves it with QTest, and collects what the callbacks report in `calls`, so a
 * test can compare the whole sequence. Several tests then go round the usual mouse events: a
 * repeated entered event, an area that delivers none, and a view added beneath a resting pointer.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TrackingView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TrackableView.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qo;

namespace {

// The area is active only in the key window, which is why the fixture makes its window key before
// moving the pointer.
constexpr unsigned defaultOptions =
    NSTrackingArea::Options::mouseEnteredAndExited | NSTrackingArea::Options::activeInKeyWindow;

// A shown window with the pointer resting over its content view, outside (50, 40, 100, 80).
class Hover : public testing::Test {
protected:
    Hover() : window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled)
    {
        window.makeKeyAndOrderFront();
        // A constructor cannot use the fatal ASSERT macros, so a window that fails to appear is
        // reported but does not stop the test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        // Starts from a known place, since the pointer may still rest where the previous test left
        // it.
        moveOutside();
    }
    ~Hover() override { window.close(); }

    // Content coordinates are y up; Qt's are y down.
    void moveTo(CGPoint point)
    {
        NSView* content = window.contentView();
        // Flips y by the content's height: in a content 200 points high, y 80 becomes row 120.
        QTest::mouseMove(content, QPoint(int(point.x), int(content->frame().size.height - point.y)));
    }
    // The middle of the tested rectangle: 50 + 100 / 2 and 40 + 80 / 2.
    void moveInside() { moveTo({100, 80}); }
    void moveOutside() { moveTo({10, 10}); }

    TrackableView* addTrackableView()
    {
        auto made = make<TrackableView>(defaultOptions);
        TrackableView* view = made.get();
        usingAutoresizingMask(*view).setFrame(CGRect(50, 40, 100, 80));
        // Set before the view joins the window, so a report made while it is being added is
        // recorded too.
        view->onTrackingStatusDidChanged.setCallback([this](const bool& inside) { calls.push_back(inside); });
        window.contentView()->addSubview(made.release());
        return view;
    }

    // Reads the middle pixel of what the view really draws, not the colour stored in it.
    static QColor shown(NSView& view)
    {
        QImage image = view.grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    NSWindow window;
    std::vector<bool> calls;
};

std::shared_ptr<NSColor> rgb(CGFloat red, CGFloat green, CGFloat blue) { return NSColor::colorWithRed(red, green, blue, 1); }

}  // namespace

TEST_F(Hover, TheHoverColourShowsWhileInsideAndTheClientsLastColourReturns)
{
    TrackableView* view = addTrackableView();
    view->setBackgroundColor(rgb(1, 0, 0));
    view->setØhoverBackgroundColor(rgb(0, 0, 1));
    EXPECT_FALSE(view->øisMouseOver());

    moveInside();
    EXPECT_TRUE(view->øisMouseOver());
    EXPECT_EQ(shown(*view), QColor(0, 0, 255));
    testsupport::grabToArtifact(*window.contentView(), "trackable-view-hovered.png");
    // A second entered event while already inside must not reach the callback again.
    view->mouseEntered(NSEvent(NSEvent::EventType::mouseEntered, {100, 80}));
    EXPECT_EQ(calls, std::vector<bool>{true});

    // Set while inside: shown now, and restored on leaving instead of the hover colour.
    view->setBackgroundColor(rgb(0, 1, 0));
    view->setØhoverBackgroundColor(rgb(1, 1, 0));
    // The new hover colour does not show either, although the pointer is still inside: the
    // client's green was set during this stay and wins.
    EXPECT_EQ(shown(*view), QColor(0, 255, 0));

    moveOutside();
    EXPECT_FALSE(view->øisMouseOver());
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(shown(*view), QColor(0, 255, 0));
    testsupport::grabToArtifact(*window.contentView(), "trackable-view-left.png");

    // Without a hover colour the background stays and the handler still fires.
    view->setØhoverBackgroundColor(nullptr);
    moveInside();
    EXPECT_EQ(shown(*view), QColor(0, 255, 0));
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true}));
}

TEST_F(Hover, LeavingWithoutAClientColourClearsTheBackground)
{
    TrackableView* view = addTrackableView();
    view->setØhoverBackgroundColor(rgb(0, 0, 1));
    moveInside();
    EXPECT_NE(view->backgroundColor(), nullptr);
    moveOutside();
    // No client colour was ever set, so leaving goes back to none instead of keeping the hover
    // colour.
    EXPECT_EQ(view->backgroundColor(), nullptr);
}

TEST_F(Hover, NewOptionsAfterThePointerLeftEndTheInsideState)
{
    TrackableView* view = addTrackableView();
    view->setBackgroundColor(rgb(1, 0, 0));
    view->setØhoverBackgroundColor(rgb(0, 0, 1));
    moveInside();
    ASSERT_TRUE(view->øisMouseOver());

    // Without entered-and-exited the area tells nothing: the view stays inside after the pointer left.
    view->setØoptions(0);
    EXPECT_EQ(view->area()->options(), 0u);
    moveOutside();
    EXPECT_TRUE(view->øisMouseOver());

    view->setØoptions(defaultOptions);
    // Setting options compares the pointer's place with the view again, which makes up for the
    // exit that was never delivered and reports it once.
    EXPECT_FALSE(view->øisMouseOver());
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(shown(*view), QColor(255, 0, 0));
    // Options were changed twice, yet one area is registered: the new area takes the place of the
    // old one.
    ASSERT_EQ(view->trackingAreas().size(), 1u);
    EXPECT_EQ(view->trackingAreas()[0], view->area());
}

TEST_F(Hover, AViewAddedUnderARestingPointerIsInsideWithoutAnyEvent)
{
    // Without entered-and-exited no mouse event reaches the view: only its tracking area can tell.
    class Quiet : public C0TrackingView {
    public:
        using C0TrackingView::C0TrackingView;
        // Stays at zero if the inside state was found without a mouse event.
        int events = 0;
        void mouseEntered(const NSEvent& event) override
        {
            ++events;
            C0TrackingView::mouseEntered(event);
        }
        void setupHandlers() override { setOptions(NSTrackingArea::Options::activeInKeyWindow); }
    };
    // The pointer is in place before the view exists, so no crossing happens once the view is
    // added.
    moveInside();
    auto made = make<Quiet>(CGRect(50, 40, 100, 80));
    Quiet* view = made.get();
    view->onTrackingStatusDidChanged.setCallback([this](const bool& inside) { calls.push_back(inside); });
    // Outside a window the view counts as not hovered, even with the pointer over its future
    // place.
    EXPECT_FALSE(view->øisMouseOver());
    window.contentView()->addSubview(made.release());
    EXPECT_TRUE(view->øisMouseOver());
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(view->events, 0);
}

TEST_F(Hover, ATrackingViewFiresOncePerCrossing)
{
    moveInside();
    auto made = make<C0TrackingView>(CGRect(50, 40, 100, 80));
    C0TrackingView* view = made.get();
    view->onTrackingStatusDidChanged.setCallback([this](const bool& inside) { calls.push_back(inside); });
    window.contentView()->addSubview(made.release());
    ASSERT_TRUE(view->øisMouseOver());

    // The view already knows it is inside, so this repeated event adds nothing to `calls`.
    view->mouseEntered(NSEvent(NSEvent::EventType::mouseEntered, {100, 80}));
    EXPECT_EQ(calls, std::vector<bool>{true});
    moveOutside();
    EXPECT_FALSE(view->øisMouseOver());
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    moveInside();
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true}));
    // The area is in the view's own coordinates, so it starts at zero and not at the frame's (50,
    // 40).
    EXPECT_EQ(view->area()->rect(), CGRect(0, 0, 100, 80));
    // No options were passed to this view; these are the ones it sets up by itself.
    EXPECT_EQ(view->area()->options(), defaultOptions);
}
