/*
 * Plays mouse presses, drags and releases on nested views and checks when a click recognizer fires
 * its action and which events the views still receive. A recognizer sits on an outer view and also
 * judges clicks on the views inside it; its action reaches the target, which notes what it could
 * read from the sender at that moment. Each gesture has to be finished by a release before the
 * next press, and the target's totals keep growing through a test, so later counts include earlier
 * clicks.
 */
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSTextView.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/WindowClicks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Remembers the mouse-down event, which a handler may read while the action runs.
class RememberingRecognizer : public NSClickGestureRecognizer {
public:
    using NSClickGestureRecognizer::NSClickGestureRecognizer;
    void mouseDown(const NSEvent& event) override
    {
        mouseDownEvent = event;
        NSClickGestureRecognizer::mouseDown(event);
    }
    // Runs after a gesture has ended, once the action has been sent. Forgetting the event earlier
    // would leave the action's handler with nothing to read.
    void reset() override
    {
        NSClickGestureRecognizer::reset();
        mouseDownEvent.reset();
    }
    std::optional<NSEvent> mouseDownEvent;
};

// Checks the sender while the action is still running, because the recognizer returns to its
// possible state right afterwards. The length of seenDown is the number of times the action fired.
class Target : public ActionTarget {
public:
    Target()
    {
        implementAction("clicked:", [this](NSObject* sender) {
            auto* recognizer = dynamic_cast<RememberingRecognizer*>(sender);
            // Leaves only this handler on failure, not the test, which then sees no new entry in
            // seenDown.
            ASSERT_NE(recognizer, nullptr);
            EXPECT_EQ(recognizer->state(), NSGestureRecognizer::recognized);
            seenDown.push_back(recognizer->mouseDownEvent.has_value());
            // Gets an entry only if the event was still there, so it can be shorter than seenDown.
            if (recognizer->mouseDownEvent) flags.push_back(recognizer->mouseDownEvent->modifierFlags());
        });
    }
    std::vector<bool> seenDown;
    std::vector<std::uint64_t> flags;
};

// Does not pass the event on, so a press on the inner view is counted there and not by the outer
// one.
class DownCountingView : public NSView {
public:
    using NSView::NSView;
    void mouseDown(const NSEvent&) override { ++downs; }
    void rightMouseDown(const NSEvent&) override { ++downs; }
    int downs = 0;
};

// Button is the one that changed with this event and held are those down after it. Hence a press
// names its button twice, a drag only as held and a release only as changed.
void send(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    send(w, QEvent::MouseButtonPress, at, b, b, m);
}
void drag(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseMove, at, Qt::NoButton, b); }
void release(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton); }

// Leaves the recognizer unattached, so each test chooses its view. The window is not shown; events
// go straight to the widgets.
struct Fixture {
    Fixture() : window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled)
    {
        outer = new DownCountingView(CGRect(0, 0, 200, 100));
        inner = new DownCountingView(CGRect(20, 20, 60, 40));
        window.contentView()->addSubview(outer);
        outer->addSubview(inner);
        recognizer = std::make_shared<RememberingRecognizer>(&target, "clicked:");
    }
    NSWindow window;
    DownCountingView* outer;
    DownCountingView* inner;
    Target target;
    std::shared_ptr<RememberingRecognizer> recognizer;
};

} // namespace

TEST(NSClickGestureRecognizer, AClickFiresTheActionAndADragDoesNot)
{
    Fixture f;
    f.outer->addGestureRecognizer(f.recognizer);
    EXPECT_EQ(f.recognizer->view(), f.outer);

    // On a subview of the recognizer's view, with Command held; the view still gets its mouse-down.
    press(f.inner, {10, 10}, Qt::LeftButton, Qt::ControlModifier);
    // One point each way is still a click, as a hand is seldom quite still.
    drag(f.inner, {11, 11});
    release(f.inner, {11, 11});
    EXPECT_EQ(f.target.seenDown, (std::vector<bool>{true}));
    EXPECT_EQ(f.target.flags, (std::vector<std::uint64_t>{NSEvent::ModifierFlags::command}));
    EXPECT_EQ(f.inner->downs, 1);
    // Reset after the gesture, which forgot the mouse-down.
    EXPECT_EQ(f.recognizer->state(), NSGestureRecognizer::State::possible);
    EXPECT_FALSE(f.recognizer->mouseDownEvent.has_value());
    // The place outlives the reset. The inner view starts at x 20 and its top edge is at height 20
    // + 40 = 60, so (11, 11) in it is x 31 and height 60 - 11 = 49 in the outer view.
    EXPECT_EQ(f.recognizer->locationInView(f.outer), CGPoint(31, 49));

    // A drag fails the click, also when only the release is far away.
    press(f.inner, {10, 10});
    drag(f.inner, {40, 10});
    // Back at the place of the press, but the gesture had already failed during the drag and stays
    // failed.
    release(f.inner, {10, 10});
    press(f.inner, {10, 10});
    release(f.inner, {50, 30});
    EXPECT_EQ(f.target.seenDown.size(), 1u);

    // The next click is recognised again.
    press(f.outer, {150, 50});
    release(f.outer, {150, 50});
    EXPECT_EQ(f.target.seenDown.size(), 2u);
}

TEST(NSClickGestureRecognizer, OnlyTheButtonsOfTheMaskAndAnAttachedEnabledRecognizerCount)
{
    Fixture f;
    f.outer->addGestureRecognizer(f.recognizer);
    press(f.outer, {50, 50}, Qt::RightButton);
    release(f.outer, {50, 50}, Qt::RightButton);
    EXPECT_TRUE(f.target.seenDown.empty());

    // The mask has one bit per button: 2 is the right one and 1 the primary one. Setting it
    // replaces the default, so the left click that follows no longer fires.
    f.recognizer->setButtonMask(2);
    press(f.outer, {50, 50}, Qt::RightButton);
    release(f.outer, {50, 50}, Qt::RightButton);
    press(f.outer, {50, 50});
    release(f.outer, {50, 50});
    EXPECT_EQ(f.target.seenDown.size(), 1u);

    // This click goes unheard, and the count checked further down is still 1.
    f.recognizer->setEnabled(false);
    press(f.outer, {50, 50}, Qt::RightButton);
    release(f.outer, {50, 50}, Qt::RightButton);
    f.recognizer->setEnabled(true);

    // Moving it to another view detaches it from the first.
    f.inner->addGestureRecognizer(f.recognizer);
    EXPECT_TRUE(f.outer->gestureRecognizers().empty());
    // Beside the inner view, so only the recognizer's former view is hit.
    press(f.outer, {150, 50}, Qt::RightButton);
    release(f.outer, {150, 50}, Qt::RightButton);
    EXPECT_EQ(f.target.seenDown.size(), 1u);
    f.inner->removeGestureRecognizer(f.recognizer);
    EXPECT_EQ(f.recognizer->view(), nullptr);
}

namespace {

// Writes down the primary-button events it is handed, with their x in the window.
class EventLoggingView : public NSView {
public:
    using NSView::NSView;
    void mouseDown(const NSEvent& e) override { log.push_back("down " + x(e)); }
    void mouseDragged(const NSEvent& e) override { log.push_back("dragged " + x(e)); }
    void mouseUp(const NSEvent& e) override { log.push_back("up " + x(e)); }
    // In window coordinates: the inner view starts at x 20, so a press at 10 in it logs 30.
    static std::string x(const NSEvent& e) { return std::to_string(int(e.locationInWindow().x)); }
    std::vector<std::string> log;
};

} // namespace

TEST(NSClickGestureRecognizer, DelayedPrimaryEventsReachTheViewInOrderOnlyOnceTheClickFails)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    auto* outer = new EventLoggingView(CGRect(0, 0, 200, 100));
    auto* inner = new EventLoggingView(CGRect(20, 20, 100, 40));
    window.contentView()->addSubview(outer);
    outer->addSubview(inner);
    Target target;
    auto recognizer = std::make_shared<RememberingRecognizer>(&target, "clicked:");
    outer->addGestureRecognizer(recognizer);
    // From now on the view under the mouse waits for its primary events until the recognizer has
    // decided.
    recognizer->setDelaysPrimaryMouseButtonEvents(true);
    EXPECT_TRUE(recognizer->delaysPrimaryMouseButtonEvents());

    // A recognised click keeps its events from the view under the mouse.
    press(inner, {10, 10});
    drag(inner, {11, 10});
    release(inner, {11, 10});
    EXPECT_EQ(target.seenDown.size(), 1u);
    EXPECT_TRUE(inner->log.empty());

    // Moving away fails the click: the held events come first, then the one that failed it, then the rest.
    press(inner, {10, 10});
    // Two points are still within a click, so this is held back with the press. The 30 points of
    // the next drag decide it.
    drag(inner, {12, 10});
    drag(inner, {40, 10});
    drag(inner, {50, 10});
    release(inner, {50, 10});
    EXPECT_EQ(inner->log, (std::vector<std::string>{"down 30", "dragged 32", "dragged 60", "dragged 70", "up 70"}));
    EXPECT_EQ(target.seenDown.size(), 1u);
    // The held events go to the view they were meant for, not to the one the recognizer is
    // attached to.
    EXPECT_TRUE(outer->log.empty());

    // A primary click the recognizer does not take is handed on at its release.
    inner->log.clear();
    // The recognizer can never fire for the primary button now, yet it still delays it, so the
    // press arrives together with the release.
    recognizer->setButtonMask(2);
    press(inner, {10, 10});
    release(inner, {10, 10});
    EXPECT_EQ(inner->log, (std::vector<std::string>{"down 30", "up 30"}));

    // Other buttons and a recognizer that does not delay hold nothing back.
    inner->log.clear();
    recognizer->setButtonMask(1);
    recognizer->setDelaysPrimaryMouseButtonEvents(false);
    press(inner, {10, 10});
    // Checked before the release, to show that the press was not held.
    EXPECT_EQ(inner->log, (std::vector<std::string>{"down 30"}));
    release(inner, {10, 10});
    EXPECT_EQ(target.seenDown.size(), 2u);
}

TEST(NSClickGestureRecognizer, ClicksOnEverySubviewReachTheRecognizerOfTheViewAbove)
{
    NSWindow window(CGRect(0, 0, 300, 200), NSWindow::StyleMask::titled);
    auto* outer = new NSView(CGRect(0, 0, 300, 200));
    window.contentView()->addSubview(outer);
    Target target;
    outer->addGestureRecognizer(std::make_shared<RememberingRecognizer>(&target, "clicked:"));

    auto* plain = new NSView(CGRect(10, 10, 80, 30));
    NSTextField* label = NSTextField::labelWithString("Label");
    NSTextField* selectable = NSTextField::labelWithString("Selectable label");
    selectable->setSelectable(true);
    auto* text = new NSTextView(CGRect(10, 130, 200, 40));
    // It still accepts the mouse for selecting text, which must not keep the click from the
    // recognizer above.
    text->setEditable(false);
    text->setString("Some text to select");
    label->setFrame(CGRect(10, 50, 120, 30));
    selectable->setFrame(CGRect(10, 90, 160, 30));
    // The frames are stacked without overlap, so each click lands on one of them only.
    for (NSView* view : std::initializer_list<NSView*>{plain, label, selectable, text}) outer->addSubview(view);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

    struct Case {
        const char* name;
        NSView* view;
    };
    const std::vector<Case> cases = {{"a plain view", plain}, {"a label", label}, {"a selectable label", selectable},
                                     {"a text view", text}};
    std::size_t clicks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint middle(int(c.view->frame().size.width / 2), int(c.view->frame().size.height / 2));
        // The click lands on what Qt finds under the point: the label's own widget for a selectable one.
        testsupport::clickInWindow(*c.view, middle);
        EXPECT_EQ(target.seenDown.size(), ++clicks);
        testsupport::clickInWindow(*c.view, middle, 2);
        // A double click fires the action twice, once for each press and release. The running
        // total is therefore 1 and 3 after the first view, and 4 and 6 after the second. The macro
        // evaluates its arguments once, so counting inside it is sound.
        EXPECT_EQ(target.seenDown.size(), clicks += 2);
    }
    window.close();
}
