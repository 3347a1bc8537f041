/*
 * Feeds Qt mouse and key events to the AppKit-style classes and compares what comes out: converted
 * events, drag deltas, tracking-area callbacks and actions sent along the responder chain. The
 * helper views and the watcher record their callbacks in a log or a counter, so a test can check
 * the order of the calls as well as their number. Qt measures y from the top and the platform from
 * the bottom, so an expected height is often the view's height minus the y that was sent. Logs are
 * cleared between the steps of a test, and the steps build on the state the earlier ones left.
 */
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HoverView : public NSView {
public:
    using NSView::NSView;
    void mouseEntered(const NSEvent&) override { log.push_back("entered"); }
    void mouseExited(const NSEvent&) override { log.push_back("exited"); }
    std::vector<std::string> log;
};

// Several of these share the log of the test by reference, so one list shows the order in which
// different views were reached. The log has to outlive the views.
class ActionView : public NSView {
public:
    ActionView(std::vector<std::string>& log, std::string name, bool implementsCopy) : log_(log)
    {
        // The name is captured by value because the constructor's parameter is gone when the
        // action runs. Without implementsCopy the view knows no "copy:" at all, which makes a
        // search for the action go past it.
        if (implementsCopy) implementAction("copy:", [this, name](NSObject*) { log_.push_back(name); });
    }
    bool acceptsFirstResponder() const override { return true; }
    void mouseDown(const NSEvent& event) override
    {
        log_.push_back("down " + std::to_string(event.clickCount()));
        // The base class hands the event to the next responder, so a click on a nested view also
        // logs a line for its parent. Dropping this call would end the chain here.
        NSView::mouseDown(event);
    }

private:
    std::vector<std::string>& log_;
};

// Position is in the widget's own coordinates, y down. No button is given as pressed or held, so
// the event is a plain hover and not a drag. It is delivered before the call returns, and the real
// cursor stays where it is.
void sendMove(QWidget* widget, QPointF position)
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

TEST(NSEventConversion, QtEventsBecomePlatformEvents)
{
    NSView root(CGRect(0, 0, 100, 50));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier | Qt::ShiftModifier);
    NSEvent down = NSEvent::fromQt(press, root);
    EXPECT_EQ(down.type(), NSEvent::EventType::leftMouseDown);
    EXPECT_EQ(down.clickCount(), 1);
    // The root is 50 high, so 20 from the top becomes 50 - 20 = 30 from the bottom.
    EXPECT_EQ(down.locationInWindow(), CGPoint(10, 30));
    // Qt's Control stands for the platform's Command, and Qt's Meta for its Control, as the table
    // below checks one by one.
    EXPECT_EQ(down.modifierFlags(), NSEvent::ModifierFlags::command | NSEvent::ModifierFlags::shift);

    struct Case {
        int qt;
        std::uint64_t flags;
    } cases[] = {
        {Qt::ControlModifier, NSEvent::ModifierFlags::command},
        {Qt::MetaModifier, NSEvent::ModifierFlags::control},
        {Qt::AltModifier, NSEvent::ModifierFlags::option},
        {Qt::NoModifier, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(NSEvent::modifierFlagsFromQt(c.qt), c.flags);

    // A move names no button of its own. Only the held buttons tell a drag from a hover, and here
    // they also choose the right-button kind of drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(NSEvent::fromQt(drag, root).type(), NSEvent::EventType::rightMouseDragged);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    NSEvent keyDown = NSEvent::fromQt(key, root);
    EXPECT_EQ(keyDown.type(), NSEvent::EventType::keyDown);
    EXPECT_EQ(keyDown.characters(), "a");
    EXPECT_EQ(keyDown.subtype(), NSEvent::EventSubtype::windowExposed);

    // Key equivalents are matched on the key's character, which Command and Option leave alone.
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // With Control held this is often no use for matching: C arrives as the control character
        // 3 and the comma as no text at all. The expected character therefore has to come from the
        // key.
        const char* text;
        // Shift still counts, unlike Command and Option: G with Shift gives a capital, C without
        // it a small letter.
        const char* unmodified;
    } keys[] = {
        {Qt::Key_C, Qt::ControlModifier, "\x03", "c"},
        {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, "\x07", "G"},
        {Qt::Key_Comma, Qt::ControlModifier, "", ","},
        {Qt::Key_Escape, Qt::AltModifier, "\x1b", "\x1b"},
        {Qt::Key_Plus, Qt::ShiftModifier | Qt::ControlModifier, "+", "+"},
    };
    for (const KeyCase& c : keys) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(NSEvent::fromQt(press, root).charactersIgnoringModifiers(), c.unmodified) << c.key;
    }

    // Tab keeps its key code under Shift, which Qt reports as a key of its own.
    struct CodeCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Return and the keypad's Enter must stay apart, 36 against 76, although both end a line.
        unsigned short code;
    } codes[] = {
        {Qt::Key_Tab, Qt::NoModifier, 48}, {Qt::Key_Backtab, Qt::ShiftModifier, 48}, {Qt::Key_Return, Qt::NoModifier, 36},
        {Qt::Key_Enter, Qt::KeypadModifier, 76}, {Qt::Key_Escape, Qt::NoModifier, 53}, {Qt::Key_A, Qt::NoModifier, 0},
    };
    for (const CodeCase& c : codes) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(NSEvent::fromQt(press, root).keyCode(), c.code) << c.key;
    }
    // A modifier key alone is no key-down.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(NSEvent::fromQt(shift, root).type(), NSEvent::EventType::flagsChanged);
}

TEST(NSEventConversion, DragsCarryTheMovementSinceThePreviousMouseEvent)
{
    class DragView : public NSView {
    public:
        using NSView::NSView;
        // Records every drag, also one that moved nowhere, so the length of the list is the number
        // of drag events.
        void mouseDragged(const NSEvent& event) override { deltas.push_back({event.deltaX(), event.deltaY()}); }
        std::vector<CGPoint> deltas;
    };
    DragView view(CGRect(0, 0, 100, 100));
    view.show();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(&view, QPoint(15, 12));
    // The same place again is still a drag event, with a delta of zero.
    QTest::mouseMove(&view, QPoint(15, 12));
    // Measured from the previous event and not from the press: 12 - 15 = -3 and 20 - 12 = 8.
    QTest::mouseMove(&view, QPoint(12, 20));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(12, 20));
    // y grows downwards, as the widget's does.
    EXPECT_EQ(view.deltas, (std::vector<CGPoint>{{5, 2}, {0, 0}, {-3, 8}}));

    // A press starts afresh from its own place.
    view.deltas.clear();
    // The last event before this was the release at (12, 20). If the press did not reset the
    // starting point, the next move would report (39, 30) instead of (1, 0).
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(&view, QPoint(51, 50));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(51, 50));
    EXPECT_EQ(view.deltas, (std::vector<CGPoint>{{1, 0}}));
}

TEST(NSTrackingAreas, SynthesisedMovesGiveEnterAndExitOnceEach)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    auto* view = new HoverView(CGRect(0, 0, 200, 100));
    window.contentView()->addSubview(view);
    // The upper right quarter, y up.
    view->addTrackingArea(std::make_shared<NSTrackingArea>(
        CGRect(100, 50, 100, 50), NSTrackingArea::Options::mouseEnteredAndExited | NSTrackingArea::Options::activeInKeyWindow,
        view));
    // Qt sends a widget no moves without a held button unless mouse tracking is on, so adding an
    // area has to switch it on.
    EXPECT_TRUE(view->hasMouseTracking());

    sendMove(view, {20, 80});   // lower left: outside
    // 20 from the top is 80 from the bottom, within the area's 50 to 100.
    sendMove(view, {150, 20});  // inside
    sendMove(view, {160, 30});  // still inside
    // Only the height has changed sides: 100 - 80 = 20 lies below the area. A test against the
    // unflipped y would still call this inside.
    sendMove(view, {150, 80});  // outside again
    sendMove(view, {40, 80});
    EXPECT_EQ(view->log, (std::vector<std::string>{"entered", "exited"}));

    view->log.clear();
    sendMove(view, {150, 20});
    // A pointer that goes straight out of the widget gives a Leave and no outside move, so the
    // Leave must end the hover too. The second one finds the pointer already outside and adds
    // nothing.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(view->log, (std::vector<std::string>{"entered", "exited"}));
}

TEST(NSTrackingAreas, AnAreaHearsThePointerOverTheViewsThatCoverIt)
{
    NSWindow window(CGRect(100, 100, 200, 100), NSWindow::StyleMask::titled);
    NSView& content = *window.contentView();
    auto* under = new HoverView(CGRect(50, 25, 100, 50));
    content.addSubview(under);
    under->addTrackingArea(std::make_shared<NSTrackingArea>(
        CGRect(0, 0, 100, 50), NSTrackingArea::Options::mouseEnteredAndExited | NSTrackingArea::Options::activeInKeyWindow,
        under));
    // A sibling above it, and one of its hidden siblings' own areas, which hear nothing.
    content.addSubview(new NSView(CGRect(50, 25, 100, 50)));
    // Covers the whole content view, so all the moves below fall within its area. Being hidden is
    // what keeps its log empty.
    auto* hidden = new HoverView(CGRect(0, 0, 200, 100));
    hidden->addTrackingArea(std::make_shared<NSTrackingArea>(CGRect(0, 0, 200, 100),
                                                             NSTrackingArea::Options::mouseEnteredAndExited, hidden));
    hidden->setHidden(true);
    content.addSubview(hidden);
    window.makeKeyAndOrderFront();
    // The moves need a window that is really on screen, so the test stops here if it never
    // appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

    // Turns heights into Qt's y: top - 50 is a point 50 above the bottom, in the middle of the
    // area, which spans 25 to 75. The point at height 10 is outside it.
    const int top = int(content.frame().size.height);
    QTest::mouseMove(&content, QPoint(10, top - 10));
    QTest::mouseMove(&content, QPoint(100, top - 50));
    EXPECT_EQ(under->log, std::vector<std::string>{"entered"});
    QTest::mouseMove(&content, QPoint(110, top - 40));
    QTest::mouseMove(&content, QPoint(10, top - 10));
    EXPECT_EQ(under->log, (std::vector<std::string>{"entered", "exited"}));
    EXPECT_TRUE(hidden->log.empty());
    window.close();
}

TEST(NSTrackingAreas, AnAreaAddedUnderTheRestingPointerHearsItLeaveButNoEnter)
{
    NSWindow window(CGRect(100, 100, 200, 100), NSWindow::StyleMask::titled);
    auto* view = new HoverView(CGRect(0, 0, 200, 100));
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();
    // The pointer has to rest inside before the area is added: 30 from the top is a height of 70,
    // within 50 to 100. The area then starts out as entered without saying so, which is why the
    // move away gives an exit with no enter before it.
    QCursor::setPos(view->mapToGlobal(QPoint(150, 30)));

    view->addTrackingArea(std::make_shared<NSTrackingArea>(
        CGRect(100, 50, 100, 50), NSTrackingArea::Options::mouseEnteredAndExited, view));
    EXPECT_TRUE(view->log.empty());
    sendMove(view, {20, 30});
    EXPECT_EQ(view->log, std::vector<std::string>{"exited"});
    window.close();
}

TEST(NSResponderChain, AnActionReachesTheFirstResponderThatImplementsIt)
{
    // Declared before the window, so it is destroyed after it and the views never refer to a dead
    // log.
    std::vector<std::string> log;
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    auto* outer = new ActionView(log, "outer", true);
    outer->setFrame(CGRect(0, 0, 200, 100));
    auto* inner = new ActionView(log, "inner", false);
    inner->setFrame(CGRect(10, 10, 50, 50));
    window.contentView()->addSubview(outer);
    outer->addSubview(inner);
    window.makeKeyAndOrderFront();
    NSApplication& application = NSApplication::shared();
    // An action without a target starts from the key window's first responder, so the rest depends
    // on this.
    EXPECT_EQ(application.keyWindow(), &window);

    // A click makes the inner view first responder and passes up the chain.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), inner->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(inner, &press);
    EXPECT_EQ(window.firstResponder(), inner);
    // One line from the inner view and one from the outer, which gets the event through
    // NSView::mouseDown.
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "down 1"}));

    log.clear();
    // The search starts at the inner view, which has no "copy:", and goes on to the outer one. The
    // result tells whether anyone took the action, so "paste:" gives false.
    EXPECT_TRUE(application.sendAction("copy:", nullptr, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    EXPECT_FALSE(application.sendAction("paste:", nullptr, nullptr));
    // An explicit target that does not implement it passes the action up its own chain.
    log.clear();
    EXPECT_TRUE(application.sendAction("copy:", inner, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    window.orderOut();
}

namespace {

// Logs the events its tracking areas send it.
class Watcher : public NSResponder {
public:
    // The owner of an area may be any responder. This one is no view and gets no Qt events itself,
    // so all it logs came through an area.
    void mouseEntered(const NSEvent&) override { log.push_back("entered"); }
    void mouseExited(const NSEvent&) override { log.push_back("exited"); }
    void mouseMoved(const NSEvent& event) override
    {
        CGPoint at = event.locationInWindow();
        log.push_back("moved " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    }
    std::vector<std::string> log;
};

class MovingView : public NSView {
public:
    using NSView::NSView;
    void mouseMoved(const NSEvent&) override { ++moves; }
    int moves = 0;
};

}  // namespace

TEST(NSTrackingAreas, MovesInsideAMouseMovedAreaReachItsOwnerAndTheViewHearsEachMoveOnce)
{
    NSWindow window(CGRect(100, 100, 200, 100), NSWindow::StyleMask::titled);
    auto* view = new MovingView(CGRect(0, 0, 200, 100));
    window.contentView()->addSubview(view);
    Watcher moving, crossing;
    using Options = NSTrackingArea::Options;
    // The right half, y up, for a watcher of moves (added twice, kept once) and for one of crossings only; the
    // view watches itself.
    auto movingArea = std::make_shared<NSTrackingArea>(CGRect(100, 0, 100, 100),
                                                       Options::mouseEnteredAndExited | Options::mouseMoved, &moving);
    view->addTrackingArea(movingArea);
    view->addTrackingArea(movingArea);
    // Adding the same area again must not double its callbacks.
    EXPECT_EQ(view->trackingAreas().size(), 1u);
    view->addTrackingArea(
        std::make_shared<NSTrackingArea>(CGRect(100, 0, 100, 100), Options::mouseEnteredAndExited, &crossing));
    // The view now has two ways to hear a move, from Qt as the widget under the pointer and from
    // this area as its owner. Both together must count as one.
    view->addTrackingArea(std::make_shared<NSTrackingArea>(CGRect(0, 0, 200, 100), Options::mouseMoved, view));

    // The second point enters and is also reported as a move, in that order. The third, 40 from
    // the top, is logged at height 60. The last is outside, so it gives the exit alone.
    for (QPointF point : {QPointF(20, 50), QPointF(150, 50), QPointF(160, 40), QPointF(30, 50)}) sendMove(view, point);
    EXPECT_EQ(moving.log, (std::vector<std::string>{"entered", "moved 150,50", "moved 160,60", "exited"}));
    EXPECT_EQ(crossing.log, (std::vector<std::string>{"entered", "exited"}));
    // Four moves were sent; hearing each by both ways would make it eight.
    EXPECT_EQ(view->moves, 4);
}
