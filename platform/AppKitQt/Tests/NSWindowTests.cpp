/*
 * Checks a window against the Qt widget that hosts it: frames, layout, key state, saved frames,
 * title bars, key views and closing. The tests act through the window and read back both its own
 * state and the widget's geometry and flags. Window frames are y up from the bottom of the screen
 * while Qt's geometry is y down, so many expected pairs are one rectangle in two systems. User and
 * window-manager actions are imitated by resizing the host widget or sending it events. Delegates
 * that count or log show how often the window reported a change and whether it asked before
 * closing.
 */
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSPopUpButton.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"
#include "AppKit/Layout/LayoutLog.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupportGui/Grabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Fills its bounds' lower half, in its own y-up coordinates.
class LowerHalfView : public NSView {
public:
    using NSView::NSView;
    void drawRect(const CGRect&) override
    {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        context.setFillColor(CGColor::sRGB(1, 0, 0, 1));
        context.fillRect(CGRect(0, 0, bounds().size.width, bounds().size.height / 2));
        ++draws;
    }
    // Shows that drawing took place at all, apart from what the pixels say.
    int draws = 0;
};

class CountingDelegate : public NSWindowDelegate {
public:
    void windowDidResize(NSWindow&) override { ++resizes; }
    // Refuses the first request and agrees to later ones: the counter is raised before the
    // comparison, so 1 > 1 is false and 2 > 1 is true.
    bool windowShouldClose(NSWindow&) override { return ++closeRequests > 1; }
    int resizes = 0;
    int closeRequests = 0;
};

// A press and a release at a widget position.
void click(QWidget* widget, QPointF position)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The left button is the one that changes in both events, but the release reports no
        // button still held, as Qt does.
        QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // The handlers run before sendEvent returns, so callers can check the outcome at once.
        QApplication::sendEvent(widget, &event);
    }
}

// Answers the first-responder question from a stored flag, so one class serves for views that take
// the keyboard and for views that refuse it.
class KeyView : public NSView {
public:
    explicit KeyView(bool accepts = true) : NSView(CGRect(0, 0, 20, 20)), accepts(accepts) {}
    bool acceptsFirstResponder() const override { return accepts; }
    bool accepts;
};

} // namespace

TEST(NSWindowLayout, AConstraintLaidOutWindowResizesAndItsViewsFollow)
{
    NSWindow window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable);
    CountingDelegate delegate;
    window.setDelegate(&delegate);
    NSView* content = window.contentView();
    auto* panel = new NSView();
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(panel);
    NSLayoutConstraint::activateConstraints({
        panel->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor(), 20),
        content->trailingAnchor().constraintEqualToAnchor(panel->trailingAnchor(), 20),
        panel->topAnchor().constraintEqualToAnchor(content->topAnchor(), 10),
        panel->heightAnchor().constraintEqualToConstant(50),
    });
    window.layoutIfNeeded();
    // The width is 300 less 20 on either side. Measured from the bottom, y is 200 - 10 - 50 = 140;
    // Qt measures from the top, hence its 10.
    EXPECT_EQ(panel->frame(), CGRect(20, 140, 260, 50));
    EXPECT_EQ(panel->geometry(), QRect(20, 10, 260, 50));

    // The checks follow without a layoutIfNeeded call, so setFrame has to lay the content out
    // itself.
    window.setFrame(CGRect(100, 100, 500, 400));
    EXPECT_EQ(content->frame(), CGRect(0, 0, 500, 400));
    // The panel stays 10 below the top edge: 400 - 10 - 50 = 340. Its width is 500 - 40 = 460.
    EXPECT_EQ(panel->frame(), CGRect(20, 340, 460, 50));
    EXPECT_EQ(panel->geometry(), QRect(20, 10, 460, 50));
    // The layout pass above does not count as a resize; only the new frame does.
    EXPECT_EQ(delegate.resizes, 1);

    // A resize that comes from the window system takes the same path.
    window.makeKeyAndOrderFront();
    window.qtWidget()->resize(400, 300);
    // With a content of 400 by 300, y is 300 - 10 - 50 = 240 and the width 360.
    EXPECT_EQ(panel->frame(), CGRect(20, 240, 360, 50));
    EXPECT_EQ(delegate.resizes, 2);
}

TEST(NSWindowFrame, FramesAreYUpInGlobalCoordinates)
{
    auto screen = NSScreen::mainScreen();
    ASSERT_NE(screen, nullptr);
    CGRect screenFrame = screen->frame();
    // The main screen's lower left corner is the origin of the global coordinates.
    EXPECT_EQ(screenFrame.origin, CGPoint());
    NSWindow window(CGRect(50, 60, 300, 200), NSWindow::StyleMask::titled);
    EXPECT_EQ(window.frame(), CGRect(50, 60, 300, 200));
    // Qt's top is the screen's height less the frame's upper edge, and that edge is 60 + 200 = 260
    // from the bottom.
    EXPECT_EQ(window.qtWidget()->geometry(), QRect(50, int(screenFrame.size.height) - 260, 300, 200));
    window.setFrameOrigin({10, 20});
    EXPECT_EQ(window.frame().origin, CGPoint(10, 20));
}

TEST(NSWindowFrame, AFractionalOriginRoundsToThePixelAndKeepsTheSize)
{
    const CGFloat screenHeight = NSScreen::mainScreen()->frame().size.height;
    // Both styles are tried because a window without the resizable bit has its size fixed on the
    // Qt side, where rounding could change it.
    for (unsigned style : {NSWindow::StyleMask::titled, NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable}) {
        NSWindow window(CGRect(50, 60, 300, 200), style);
        window.setFrameOrigin({10.4, 261.95});
        // The window hands back the fraction it was given, although its widget sits on whole
        // pixels.
        EXPECT_EQ(window.frame().origin, CGPoint(10.4, 261.95)) << style;
        // Adding 0.5 and cutting off rounds to the nearest pixel. On a screen 800 high, 800 -
        // 261.95 - 200 = 338.05 gives 338; in x, 10.4 gives 10.
        EXPECT_EQ(window.qtWidget()->geometry(), QRect(10, int(screenHeight - 261.95 - 200 + 0.5), 300, 200)) << style;
        EXPECT_EQ(window.contentView()->frame().size, CGSize(300, 200)) << style;
    }
}

TEST(NSWindowFrame, PointsAndRectanglesConvertBetweenTheWindowAndTheScreen)
{
    NSWindow window(CGRect(50, 60, 300, 200), NSWindow::StyleMask::titled);
    auto* view = new NSView(CGRect(30, 40, 100, 50));
    window.contentView()->addSubview(view);
    // Run before and after the window is shown, since the conversions have to hold in both states.
    for (bool shown : {false, true}) {
        if (shown) {
            window.makeKeyAndOrderFront();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        }
        // The view's bottom left corner, where Qt puts it on the screen, y up.
        QPoint global = view->mapToGlobal(QPoint(0, 50));
        // A rectangle of no size carries the point through the conversion; only its origin is
        // read.
        CGPoint corner = NSScreen::fromQtRect(CGRect(global.x(), global.y(), 0, 0)).origin;
        EXPECT_EQ(window.convertPointToScreen(CGPoint(30, 40)), corner) << shown;
        // A null view stands for window coordinates. (5, 10) in the view lies that far to the
        // right of its corner and above it.
        EXPECT_EQ(window.convertRectToScreen(view->convertRectToView(CGRect(5, 10, 20, 8), nullptr)),
                  CGRect(corner.x + 5, corner.y + 10, 20, 8)) << shown;
        // Flipped rectangles are given standardized; every conversion comes back.
        EXPECT_EQ(window.convertRectToScreen(CGRect(40, 50, -10, -10)), CGRect(corner.x, corner.y, 10, 10)) << shown;
        // One point is the window's corner, one has a fraction and one lies outside, left of the
        // window and above its height of 200.
        for (CGPoint point : {CGPoint(0, 0), CGPoint(12.5, 180), CGPoint(-20, 300)})
            EXPECT_EQ(window.convertPointFromScreen(window.convertPointToScreen(point)), point) << shown;
        // The view's corner is (30, 40) in the window, so one to the right and two up is (31, 42).
        EXPECT_EQ(window.convertRectFromScreen(CGRect(corner.x + 1, corner.y + 2, 3, 4)), CGRect(31, 42, 3, 4)) << shown;
    }
    window.close();
}

TEST(NSWindowKey, AWindowOrderedOutOrClosedIsKeyNoMoreAndTheMainScreenIsTheKeyWindowsScreen)
{
    for (bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "close" : "order out");
        NSWindow window(CGRect(50, 60, 300, 200), NSWindow::StyleMask::titled);
        window.makeKeyAndOrderFront();
        ASSERT_EQ(NSApplication::shared().keyWindow(), &window);
        // Screens are compared by value through the pointers, so it does not matter whether both
        // calls hand out the same object.
        EXPECT_TRUE(*NSScreen::mainScreen() == *window.screen());
        closes ? window.close() : window.orderOut();
        EXPECT_EQ(NSApplication::shared().keyWindow(), nullptr);
        // With no key window the main screen falls back to the first in the list.
        EXPECT_TRUE(*NSScreen::mainScreen() == *NSScreen::screens().front());
    }
}

namespace {

// Writes to a log shared with other recorders, so the order of changes between windows shows and
// not just the count for one of them.
class KeyRecorder : public NSWindowDelegate {
public:
    KeyRecorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void windowDidBecomeKey(NSWindow&) override { log_.push_back(name_ + " becomes key"); }
    void windowDidResignKey(NSWindow&) override { log_.push_back(name_ + " resigns key"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

} // namespace

TEST(NSWindowKey, TheDelegatesHearEveryChangeOfTheKeyWindowOnce)
{
    std::vector<std::string> log;
    KeyRecorder a(log, "A"), b(log, "B");
    NSWindow first(CGRect(50, 60, 300, 200), NSWindow::StyleMask::titled);
    NSWindow second(CGRect(400, 60, 300, 200), NSWindow::StyleMask::titled);
    first.setDelegate(&a);
    second.setDelegate(&b);
    first.makeKeyAndOrderFront();
    second.makeKeyAndOrderFront();
    first.makeKeyAndOrderFront();
    // Qt's activations of those calls come later and change nothing.
    QTest::qWait(100);
    // Three calls give five entries: the first has no earlier key window to resign, and each of
    // the others logs a resignation and then the new key window.
    EXPECT_EQ(log, (std::vector<std::string>{"A becomes key", "A resigns key", "B becomes key", "B resigns key",
                                             "A becomes key"}));
    EXPECT_TRUE(first.isKeyWindow());
    EXPECT_FALSE(second.isKeyWindow());

    // The user activates the other window.
    log.clear();
    // Goes through Qt's activation instead of the window's own call. Activation comes later, so it
    // is waited for, up to two seconds.
    second.qtWidget()->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isKeyWindow(); }, 2000));
    EXPECT_EQ(log, (std::vector<std::string>{"A resigns key", "B becomes key"}));

    log.clear();
    // The first window is not key, so closing it logs nothing; the one entry comes from the
    // second.
    first.close();
    second.close();
    EXPECT_EQ(log, (std::vector<std::string>{"B resigns key"}));
    // Cleared so that nothing more reaches the recorders while the windows are destroyed.
    first.setDelegate(nullptr);
    second.setDelegate(nullptr);
}

TEST(NSWindowPlacement, ARepresentedFileTitlesTheWindowAndCentringKeepsTheSize)
{
    NSWindow window(CGRect(0, 0, 300, 200), NSWindow::StyleMask::titled);
    // One call sets two values: the path is kept whole and the title becomes its last component.
    // Qt's window title and file path are expected to match them.
    window.setTitleWithRepresentedFilename("/home/al/Projects/App/Main.storyboard");
    EXPECT_EQ(window.title(), "Main.storyboard");
    EXPECT_EQ(window.representedFilename(), "/home/al/Projects/App/Main.storyboard");
    EXPECT_EQ(window.qtWidget()->windowTitle().toStdString(), "Main.storyboard");
    EXPECT_EQ(window.qtWidget()->windowFilePath().toStdString(), "/home/al/Projects/App/Main.storyboard");

    window.center();
    // The visible frame leaves out room that the desktop keeps for its panels, so the centre can
    // differ from that of the whole screen.
    CGRect visible = NSScreen::mainScreen()->visibleFrame(), frame = window.frame();
    EXPECT_EQ(frame.size, (CGSize{300, 200}));
    EXPECT_DOUBLE_EQ(frame.midX(), visible.midX());
    EXPECT_DOUBLE_EQ(frame.midY(), visible.midY());
}

// Gives each test a standard defaults object of its own, so a frame saved in one is not found by
// the next, and takes it away afterwards.
class NSWindowFrameAutosave : public testing::Test {
protected:
    void SetUp() override { NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt)); }
    void TearDown() override { NSUserDefaults::setStandard(nullptr); }

    static constexpr unsigned style = NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable;
};

TEST_F(NSWindowFrameAutosave, AFrameSavedUnderANameFramesTheNextWindowThatAsksForIt)
{
    NSWindow first(CGRect(50, 60, 300, 200), style);
    EXPECT_FALSE(first.setFrameUsingName("test.document"));
    // Setting the name turns on saving for later frame changes, but it writes nothing by itself.
    EXPECT_TRUE(first.setFrameAutosaveName("test.document"));
    EXPECT_EQ(first.frameAutosaveName(), "test.document");
    EXPECT_FALSE(first.setFrameUsingName("test.document")) << "the name alone saves nothing";
    EXPECT_EQ(first.frame(), CGRect(50, 60, 300, 200));

    // This is the first frame saved under the name; the half in 70.5 shows that saving does not
    // round.
    first.setFrame(CGRect(70.5, 80, 420, 260));
    NSWindow next(CGRect(0, 0, 100, 100), style);
    EXPECT_TRUE(next.setFrameUsingName("test.document"));
    EXPECT_EQ(next.frame(), CGRect(70.5, 80, 420, 260));
    EXPECT_FALSE(next.setFrameUsingName("test.other"));

    // Where the user moves a shown window is saved once it rests there.
    first.makeKeyAndOrderFront();
    QWidget* host = first.qtWidget();
    // Moves the widget 25 right and 10 down, as a drag would. The save comes with a delay, so the
    // wait reads the stored frame again until the origins agree.
    host->move(host->pos() + QPoint(25, 10));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return next.setFrameUsingName("test.document") && next.frame().origin == first.frame().origin; }, 2000));
    // Needed because both windows had the same origin before the move: had the move not reached
    // the first window, the wait would have passed at once.
    EXPECT_NE(first.frame().origin, (CGPoint{70.5, 80}));
    first.close();
}

TEST_F(NSWindowFrameAutosave, AnUnreadableSavedFrameIsRefusedAndTheFrameStays)
{
    NSWindow window(CGRect(50, 60, 300, 200), style);
    // Too few numbers, a negative width, a zero height, a nan and a word are each refused as a
    // whole; no part of such a frame is applied.
    for (const char* saved : {"", "10 20 30", "10 20 -30 40", "10 20 30 0", "nan 20 30 40", "ten 20 30 40"}) {
        SCOPED_TRACE(saved);
        // Written straight under the key that setFrameUsingName reads, which is the name with
        // "NSWindow Frame " before it. Under another prefix these values would not be read at all.
        NSUserDefaults::standard()->setObject(Any::string(saved), "NSWindow Frame test.broken");
        EXPECT_FALSE(window.setFrameUsingName("test.broken"));
        EXPECT_EQ(window.frame(), CGRect(50, 60, 300, 200));
    }
    // A stored value of another type is refused just like text that does not parse.
    NSUserDefaults::standard()->setObject(Any::integer(4), "NSWindow Frame test.broken");
    EXPECT_FALSE(window.setFrameUsingName("test.broken"));
}

TEST(NSWindowDrawing, AGrabbedWindowShowsWhatItsViewsDrew)
{
    NSWindow window(CGRect(0, 0, 120, 80), NSWindow::StyleMask::titled);
    auto* drawn = new LowerHalfView(CGRect(10, 10, 100, 60));
    drawn->setWantsLayer(true);
    drawn->layer()->setBorderColor(CGColor::sRGB(0, 0, 1, 1));
    drawn->layer()->setBorderWidth(2);
    window.contentView()->setWantsLayer(true);
    window.contentView()->layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
    window.contentView()->addSubview(drawn);

    // The window is not shown; the grab itself makes the views draw, which the two checks below
    // confirm.
    QImage image = testsupport::grabToArtifact(*window.qtWidget(), "window-grab.png");
    EXPECT_GT(drawn->draws, 0);
    EXPECT_FALSE(drawn->needsDisplay());

    // The view spans widget rows 10..69; its lower half (y up) is rows 40..69.
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::red));
    // Row 25 is in the upper half, which drawRect leaves unfilled, so the content view's white
    // shows through.
    EXPECT_EQ(image.pixelColor(60, 25), QColor(Qt::white));
    // The view's first column lies inside its border of 2, so the blue covers the red filled
    // beneath it in this row.
    EXPECT_EQ(image.pixelColor(10, 40), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST(NSWindowErrors, PresentErrorOpensAWindowModalAlert)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    window.makeKeyAndOrderFront();
    window.presentError(NSError("ondrix", 1, {{NSLocalizedDescriptionKey, "Could not open"}}));
    // The alert is a child of the window's widget, and presentError returns while it is still
    // open, so it can be looked up and closed here.
    auto* box = window.qtWidget()->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text(), QString("Could not open"));
    box->close();
}

TEST(NSWindowErrors, TheAlertShowsMarkupInTheDescriptionAsWritten)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    window.makeKeyAndOrderFront();
    window.presentError(NSError("ondrix", 1, {{NSLocalizedDescriptionKey, "<b>x</b> & y"}}));
    auto* box = window.qtWidget()->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    // By default Qt's message box guesses from the text whether it is rich text, and would render
    // these tags; plain text has to be set.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QString("<b>x</b> & y"));
    box->close();
}

TEST(NSWindowLevel, AWindowAboveTheNormalLevelStaysOnTopAndKeepsItsOtherFlags)
{
    unsigned style = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable | NSWindow::StyleMask::resizable;
    NSWindow window(CGRect(0, 0, 200, 100), style);
    QWidget* host = window.qtWidget();
    EXPECT_EQ(window.level(), NSWindow::Level::normal);
    EXPECT_FALSE(host->windowFlags() & Qt::WindowStaysOnTopHint);

    window.setLevel(NSWindow::Level::floating);
    EXPECT_EQ(window.level(), 3);
    EXPECT_TRUE(host->windowFlags() & Qt::WindowStaysOnTopHint);
    // A later style keeps the level.
    window.setStyleMask(style & ~NSWindow::StyleMask::resizable);
    EXPECT_TRUE(host->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(host->windowFlags() & Qt::WindowMaximizeButtonHint);

    window.makeKeyAndOrderFront();
    // Changing the flags of a shown widget makes Qt hide it, so lowering the level has to show the
    // window again.
    window.setLevel(NSWindow::Level::normal);
    EXPECT_FALSE(host->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible()) << "a shown window is shown again with its new flags";
    EXPECT_TRUE(host->windowFlags() & Qt::WindowCloseButtonHint);
    window.close();
}

TEST(NSWindowTitleBar, AFullSizeContentWindowDrawsItsOwnTitleStrip)
{
    // Neither miniaturizable nor resizable is set, which is why two of the three standard buttons
    // are expected to be null below.
    unsigned welcome = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                       NSWindow::StyleMask::fullSizeContentView;
    NSWindow window(CGRect(0, 0, 300, 200), welcome);
    window.setTitlebarAppearsTransparent(true);
    window.setTitleVisibility(NSWindow::TitleVisibility::hidden);
    QWidget* host = window.qtWidget();
    // The window manager's frame is off, as the window draws the strip in its place.
    EXPECT_TRUE(host->windowFlags() & Qt::FramelessWindowHint);
    auto* strip = host->findChild<QWidget*>("titleStrip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 300, 28));
    // The content runs under the strip and keeps the full 200, not 200 - 28.
    EXPECT_EQ(window.contentView()->frame(), CGRect(0, 0, 300, 200));

    window.makeKeyAndOrderFront();
    window.setFrame(CGRect(0, 0, 400, 250));
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 400, 28));
    // The part of the content clear of the strip: 250 - 28 = 222, measured from the bottom.
    EXPECT_EQ(window.contentLayoutRect(), CGRect(0, 0, 400, 222));
    NSButton* close = window.standardWindowButton(NSWindow::ButtonType::closeButton);
    ASSERT_NE(close, nullptr);
    // Qt's own isVisible is true only if the ancestors are shown as well.
    EXPECT_TRUE(close->QWidget::isVisible());
    // Only the buttons that the style allows.
    EXPECT_EQ(window.standardWindowButton(NSWindow::ButtonType::miniaturizeButton), nullptr);
    EXPECT_EQ(window.standardWindowButton(NSWindow::ButtonType::zoomButton), nullptr);
    // No delegate is set, so nothing can refuse and the window closes on this click.
    click(close, {10, 10});
    EXPECT_FALSE(window.isVisible());

    // Without the full-size bit the strip is deleted and the window manager's frame returns, on
    // the same host widget.
    window.setStyleMask(NSWindow::StyleMask::titled);
    EXPECT_EQ(host->findChild<QWidget*>("titleStrip"), nullptr);
    EXPECT_FALSE(host->windowFlags() & Qt::FramelessWindowHint);
}

TEST(NSWindowTitleBar, TheStandardButtonsSitInTheStripAndActOnTheWindow)
{
    unsigned style = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                     NSWindow::StyleMask::miniaturizable | NSWindow::StyleMask::resizable |
                     NSWindow::StyleMask::fullSizeContentView;
    NSWindow window(CGRect(0, 0, 300, 200), style);
    CountingDelegate delegate;
    window.setDelegate(&delegate);
    std::vector<NSButton*> buttons;
    for (auto type : {NSWindow::ButtonType::closeButton, NSWindow::ButtonType::miniaturizeButton,
                      NSWindow::ButtonType::zoomButton}) {
        NSButton* button = window.standardWindowButton(type);
        ASSERT_NE(button, nullptr);
        buttons.push_back(button);
    }
    // Left to right, in the strip's coordinates; the strip is the top of the window.
    EXPECT_LT(buttons[0]->frame().minX(), buttons[1]->frame().minX());
    EXPECT_LT(buttons[1]->frame().minX(), buttons[2]->frame().minX());
    EXPECT_EQ(buttons[0]->superview(), buttons[2]->superview());
    // In the window's y-up coordinates the strip starts at 200 - 28 = 172.
    EXPECT_EQ(buttons[0]->superview()->frame(), CGRect(0, 172, 300, 28));
    // The native title bar height, as a window measures it.
    EXPECT_EQ(window.contentRectForFrameRect(window.frame()).size.height - window.contentLayoutRect().size.height, 28);

    // A button moved by its frame is still where clicks land.
    buttons[0]->setFrameOrigin({40, 4});
    // The y of 4 is the same from either edge: the button is 20 high in a strip of 28, and 28 - 4
    // - 20 = 4.
    EXPECT_EQ(buttons[0]->geometry(), QRect(40, 4, 20, 20));

    window.makeKeyAndOrderFront();
    // The delegate refuses the first close, and a release away from the button is no click.
    click(buttons[0], {10, 10});
    EXPECT_TRUE(window.isVisible());
    // Built by hand because click() releases where it presses. Here the release is at x 60,
    // outside the button's width of 20.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), buttons[0]->mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(buttons[0], &press);
    // The highlight shows that the button did take the press, so the unchanged count below comes
    // from where the release fell.
    EXPECT_TRUE(buttons[0]->isHighlighted());
    QMouseEvent away(QEvent::MouseButtonRelease, QPointF(60, 10), buttons[0]->mapToGlobal(QPointF(60, 10)),
                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(buttons[0], &away);
    EXPECT_FALSE(buttons[0]->isHighlighted());
    // The count is still that of the first, refused click.
    EXPECT_EQ(delegate.closeRequests, 1);
    click(buttons[0], {10, 10});
    EXPECT_EQ(delegate.closeRequests, 2);
    EXPECT_FALSE(window.isVisible());
    // The delegate is declared after the window and is destroyed before it, so the window must let
    // go of it here.
    window.setDelegate(nullptr);

    // A window that the window manager decorates has no buttons of its own.
    NSWindow decorated(CGRect(0, 0, 100, 100), NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
    EXPECT_EQ(decorated.standardWindowButton(NSWindow::ButtonType::closeButton), nullptr);
}

TEST(NSWindowTitleBar, TheWindowManagersCloseButtonAsksTheDelegateAsTheWindowsOwnDoes)
{
    NSWindow window(CGRect(0, 0, 300, 200), NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
    CountingDelegate delegate;
    window.setDelegate(&delegate);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    // What the window manager sends when its close button is pressed.
    auto pressClose = [&] {
        // A fresh event for each press, since handlers leave their answer in it as accepted or
        // ignored.
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::sendEvent(window.qtWidget()->windowHandle(), &event);
    };
    pressClose();
    EXPECT_EQ(delegate.closeRequests, 1);
    EXPECT_TRUE(window.isVisible()) << "the delegate refused";
    pressClose();
    EXPECT_EQ(delegate.closeRequests, 2);
    EXPECT_FALSE(window.isVisible());
    // Closing in code asks nobody.
    window.makeKeyAndOrderFront();
    // close() does not ask windowShouldClose, so the count stays at 2 although the window goes.
    window.close();
    EXPECT_EQ(delegate.closeRequests, 2);
    window.setDelegate(nullptr);
}

TEST(NSWindowTitleBar, AccessoriesMakeTheTitleBarTallerWhileTheyShow)
{
    unsigned style = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                     NSWindow::StyleMask::miniaturizable | NSWindow::StyleMask::resizable |
                     NSWindow::StyleMask::fullSizeContentView;
    NSWindow window(CGRect(0, 0, 300, 200), style);
    // With full-size content the first height is the whole frame's and the second leaves out what
    // the title bar covers, so the difference is the title bar's height.
    auto titleBarHeight = [&] {
        return window.contentRectForFrameRect(window.frame()).size.height - window.contentLayoutRect().size.height;
    };
    NSButton* close = window.standardWindowButton(NSWindow::ButtonType::closeButton);
    QRect closeGeometry = close->geometry();

    auto accessory = std::make_shared<NSTitlebarAccessoryViewController>();
    accessory->view()->setFrame(CGRect(0, 0, 20, 20));
    window.addTitlebarAccessoryViewController(accessory);
    EXPECT_EQ(window.titlebarAccessoryViewControllers().size(), 1u);
    // 28 for the buttons' row and 20 for the accessory's own height; its width of 20 is not kept.
    EXPECT_EQ(titleBarHeight(), 48);
    // Below the buttons' row and as wide as the window; the buttons stay where they were.
    EXPECT_EQ(accessory->view()->superview(), close->superview());
    // The strip's origin is its bottom left corner, so y 0 puts the accessory in the lowest 20 of
    // the 48.
    EXPECT_EQ(accessory->view()->frame(), CGRect(0, 0, 300, 20));
    EXPECT_EQ(close->geometry(), closeGeometry);

    window.setFrame(CGRect(0, 0, 400, 250));
    EXPECT_EQ(accessory->view()->frame(), CGRect(0, 0, 400, 20));
    // Hiding gives back the height without detaching the controller, which is still at index 0
    // when it is removed below.
    accessory->setHidden(true);
    EXPECT_EQ(titleBarHeight(), 28);
    EXPECT_EQ(close->geometry(), closeGeometry);
    accessory->setHidden(false);
    EXPECT_EQ(titleBarHeight(), 48);

    window.removeTitlebarAccessoryViewControllerAtIndex(0);
    EXPECT_TRUE(window.titlebarAccessoryViewControllers().empty());
    EXPECT_EQ(titleBarHeight(), 28);
    // Removal takes the view out of the strip, while the shared pointer here keeps the controller
    // alive.
    EXPECT_EQ(accessory->view()->superview(), nullptr);
}

TEST(NSWindowTitleBar, AContentViewUnderTheStripGetsItsClicksAndDrags)
{
    // Records the mouse events it hears, as points in its own coordinates.
    struct RecordingView : NSView {
        using NSView::NSView;
        // The letter tells down, moved and up apart, so one list holds both the order and the
        // places.
        std::vector<std::pair<char, CGPoint>> heard;
        void mouseDown(const NSEvent& event) override { heard.push_back({'d', point(event)}); }
        void mouseDragged(const NSEvent& event) override { heard.push_back({'m', point(event)}); }
        void mouseUp(const NSEvent& event) override { heard.push_back({'u', point(event)}); }
        // Events carry window coordinates, which the null view stands for; the result is y up from
        // the header's own corner.
        CGPoint point(const NSEvent& event) { return convertPointFromView(event.locationInWindow(), nullptr); }
    };
    unsigned style = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                     NSWindow::StyleMask::fullSizeContentView;
    NSWindow window(CGRect(0, 0, 300, 200), style);
    window.setTitlebarAppearsTransparent(true);
    // A header along the top of the content, under the strip, right of the buttons.
    auto* header = new RecordingView(CGRect(100, 180, 150, 20));
    window.contentView()->addSubview(header);
    window.makeKeyAndOrderFront();
    QWidget* host = window.qtWidget();
    auto* strip = host->findChild<QWidget*>("titleStrip");
    ASSERT_NE(strip, nullptr);
    // Qt finds the strip at this point and not the header beneath, so the header hears the mouse
    // only if the strip passes it on.
    ASSERT_EQ(host->childAt(QPoint(120, 10)), strip);

    // Positions are the strip's own, y down from the top of the window.
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, strip->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    };
    send(QEvent::MouseButtonPress, {120, 10}, Qt::LeftButton);
    send(QEvent::MouseMove, {130, 12}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {135, 12}, Qt::NoButton);
    using Heard = std::vector<std::pair<char, CGPoint>>;
    // The header starts at x 100 and its top is the window's, so (120, 10) becomes x 20 and y 20 -
    // 10 = 10, and (130, 12) becomes (30, 8).
    EXPECT_EQ(header->heard, (Heard{{'d', {20, 10}}, {'m', {30, 8}}, {'u', {35, 8}}}));
    header->heard.clear();
    // Qt sends a double click as an event type of its own in place of the second press; the view
    // has to hear it as a mouse down all the same.
    send(QEvent::MouseButtonDblClick, {120, 10}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {120, 10}, Qt::NoButton);
    EXPECT_EQ(header->heard, (Heard{{'d', {20, 10}}, {'u', {20, 10}}}));

    // Beside the header the strip keeps the press (it moves the window), and the header hears nothing.
    header->heard.clear();
    send(QEvent::MouseButtonPress, {60, 10}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {60, 10}, Qt::NoButton);
    EXPECT_TRUE(header->heard.empty());
    // The strip's own buttons still take their clicks.
    NSButton* close = window.standardWindowButton(NSWindow::ButtonType::closeButton);
    QWidget* hit = strip->childAt(QPoint(15, 10));
    // childAt may find the button itself or a widget inside it, and either will take the click.
    ASSERT_TRUE(hit == close || close->isAncestorOf(hit));
    click(close, {10, 10});
    EXPECT_FALSE(window.isVisible());
}

TEST(NSWindowTitleBar, AnOverriddenLayoutRunsAfterEveryPassWithTheButtonsBackInTheRow)
{
    // Moves the close button away at every pass and records where the pass had put it.
    struct MovingWindow : NSWindow {
        using NSWindow::NSWindow;
        int passes = 0;
        CGRect seen;
        void layoutIfNeeded() override
        {
            // The base pass runs first because it puts the button back in its row. Reading the
            // frame before it would give the place set by the previous pass.
            NSWindow::layoutIfNeeded();
            NSButton* close = standardWindowButton(ButtonType::closeButton);
            seen = close->frame();
            // Moves the button out of the row, so the next pass has something to restore.
            close->setFrameOrigin({100, 0});
            ++passes;
        }
    };
    unsigned style = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                     NSWindow::StyleMask::resizable | NSWindow::StyleMask::fullSizeContentView;
    MovingWindow window(CGRect(0, 0, 300, 200), style);
    auto accessory = std::make_shared<NSTitlebarAccessoryViewController>();
    accessory->view()->setFrame(CGRect(0, 0, 20, 20));

    struct Step {
        const char* name;
        std::function<void()> run;
        CGFloat stripHeight;
    };
    // Each step starts from the state the one before left. The strip is 48 high while the
    // accessory shows and 28 otherwise, and full screen does not change that.
    const Step steps[] = {
        {"show", [&] { window.makeKeyAndOrderFront(); }, 28},
        {"resize", [&] { window.setFrame(CGRect(0, 0, 400, 250)); }, 28},
        {"accessory added", [&] { window.addTitlebarAccessoryViewController(accessory); }, 48},
        {"accessory hidden", [&] { accessory->setHidden(true); }, 28},
        {"accessory shown", [&] { accessory->setHidden(false); }, 48},
        {"enter full screen", [&] { window.toggleFullScreen(); }, 48},
        {"leave full screen", [&] { window.toggleFullScreen(); }, 48},
        {"accessory removed", [&] { window.removeTitlebarAccessoryViewControllerAtIndex(0); }, 28},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A step may cause several passes, so the check asks for at least one more and not for an
        // exact number.
        int before = window.passes;
        step.run();
        EXPECT_GT(window.passes, before);
        // The y is measured from the strip's bottom: 28 - 24 = 4 without the accessory and 48 - 24
        // = 24 with it. Either way the button, 20 high, stays 4 below the top.
        EXPECT_EQ(window.seen, CGRect(8, step.stripHeight - 24, 20, 20));
    }
    window.close();
}

TEST(NSWindowKeyViews, TabAndShiftTabMoveAlongTheKeyViewLoopToViewsThatTakeTheKeyboard)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    NSView* content = window.contentView();
    // All the views have the same frame, so the order of adding and the nesting decide the loop:
    // first, box with inner inside, refusing, hidden, last.
    auto* first = new KeyView;
    auto* box = new KeyView;
    auto* inner = new KeyView;
    auto* refusing = new KeyView(false);
    auto* hidden = new KeyView;
    auto* last = new KeyView;
    content->addSubview(first);
    content->addSubview(box);
    box->addSubview(inner);
    content->addSubview(refusing);
    content->addSubview(hidden);
    content->addSubview(last);
    hidden->setHidden(true);
    window.makeKeyAndOrderFront();

    window.selectKeyViewFollowingView(first);
    EXPECT_EQ(window.firstResponder(), box);
    // The views inside the one left are passed over, as are those that refuse or do not show.
    window.selectKeyViewFollowingView(box);
    EXPECT_EQ(window.firstResponder(), last);
    window.selectKeyViewPrecedingView(last);
    // Going back does enter the box: past the hidden and the refusing view, inner is the one met
    // first.
    EXPECT_EQ(window.firstResponder(), inner);
    // The loop is closed, so the view after the last is the first.
    window.selectKeyViewFollowingView(last);
    EXPECT_EQ(window.firstResponder(), first);

    // Keys that no view takes go to the window, from the first responder.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(window.firstResponder(), box);
    window.makeFirstResponder(last);
    // Qt reports Shift-Tab as Key_Backtab; the step is the same as selectKeyViewPrecedingView took
    // from this view.
    QTest::keyClick(last, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.firstResponder(), inner);
    window.close();
}

// As AppKit does when a window first becomes key: its initial first responder, shown or not, or else the first
// view of its key-view loop, takes the first responder and the keyboard; one chosen before stays.
TEST(NSWindowKeyViews, AWindowFirstMadeKeyTakesItsInitialFirstResponderOrElseItsFirstKeyView)
{
    enum class Setup { none, initial, hiddenInitial, chosenBefore, nothingTakesTheKeyboard };
    const struct {
        const char* name;
        Setup setup;
        int expected;  // 0 the left view, 1 the right one, -1 the window itself
    } cases[] = {
        {"the first key view, left of the other", Setup::none, 0},
        {"the initial first responder", Setup::initial, 1},
        {"a hidden initial first responder", Setup::hiddenInitial, 1},
        {"a first responder chosen before", Setup::chosenBefore, 1},
        {"no view that takes the keyboard", Setup::nothingTakesTheKeyboard, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
        const bool accepts = c.setup != Setup::nothingTakesTheKeyboard;
        // The left view is at index 0 and the right one at 1, both at the same height, so the
        // default choice goes by x.
        KeyView* views[] = {new KeyView(accepts), new KeyView(accepts)};
        views[0]->setFrame(CGRect(10, 60, 40, 20));
        views[1]->setFrame(CGRect(100, 60, 40, 20));
        for (KeyView* view : views) window.contentView()->addSubview(view);
        if (c.setup == Setup::initial || c.setup == Setup::hiddenInitial) window.setInitialFirstResponder(views[1]);
        if (c.setup == Setup::hiddenInitial) views[1]->setHidden(true);
        if (c.setup == Setup::chosenBefore) {
            // The initial first responder is set to the other view, so this case shows that an
            // earlier choice wins over it.
            window.setInitialFirstResponder(views[0]);
            window.makeFirstResponder(views[1]);
        }
        window.makeKeyAndOrderFront();
        // The cast is needed because a window pointer and a view pointer have no common type for
        // the conditional.
        NSResponder* expected = c.expected < 0 ? static_cast<NSResponder*>(&window) : views[c.expected];
        EXPECT_EQ(window.firstResponder(), expected);
        // A hidden widget cannot hold Qt's focus, so for that case the first responder alone is
        // checked. For the others the focus may come only once the window is active, hence the
        // wait.
        if (c.expected >= 0 && c.setup != Setup::hiddenInitial) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == views[c.expected]; }));
        }
        // Only the first time: a window made key again keeps what the user chose since.
        window.makeFirstResponder(&window);
        // Gives up the key state and takes it again, which would pick a view a second time if the
        // choice were made at every turn.
        window.orderOut();
        window.makeKeyAndOrderFront();
        EXPECT_EQ(window.firstResponder(), &window);
        window.close();
    }
}

// Neither the window system nor code makes a resizable window smaller than its content's required constraints
// allow, and so no resize breaks one of them.
TEST(NSWindowFrame, AResizableWindowIsNeverSmallerThanItsContentsConstraintsAllow)
{
    std::vector<std::string> conflicts;
    // The handler captures the local list by reference, so the previous one must be put back
    // before this test ends. Any line logged during a resize is kept and fails the check below.
    LayoutLogHandler previous = setLayoutLogHandler([&](std::string_view line) { conflicts.emplace_back(line); });
    NSWindow window(CGRect(100, 100, 500, 400), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable);
    NSView* content = window.contentView();
    auto* panel = new NSView();
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(panel);
    NSLayoutConstraint::activateConstraints({
        panel->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor(), 20),
        content->trailingAnchor().constraintEqualToAnchor(panel->trailingAnchor(), 20),
        panel->topAnchor().constraintEqualToAnchor(content->topAnchor(), 10),
        content->bottomAnchor().constraintEqualToAnchor(panel->bottomAnchor(), 10),
        panel->widthAnchor().constraintGreaterThanOrEqualToConstant(300),
        panel->heightAnchor().constraintGreaterThanOrEqualToConstant(120),
    });
    // A wish weaker than the user's drag, as a long label's compression resistance, holds no window open.
    auto wish = panel->widthAnchor().constraintEqualToConstant(700);
    // A width of 700 cannot be met in a window 500 wide; at this priority the wish gives way and
    // the window keeps its size.
    wish->setPriority(NSLayoutConstraint::Priority::windowSizeStayPut);
    NSLayoutConstraint::activateConstraints({wish});
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    // The panel's 300 and 120 plus the margins: 20 on either side in width, 10 above and below in
    // height.
    const CGSize minimum(340, 140);
    EXPECT_EQ(content->frame().size, CGSize(500, 400));

    // Too small in both directions; the request is raised to the minimum and not refused.
    window.setFrame(CGRect(100, 100, 200, 100));
    EXPECT_EQ(content->frame().size, minimum) << "set in code";
    window.qtWidget()->resize(400, 300);
    // Above the minimum the size is taken as asked: 400 - 40 = 360 and 300 - 20 = 280.
    EXPECT_EQ(panel->frame().size, CGSize(360, 280));
    // As the window manager asks on the user's behalf.
    window.qtWidget()->resize(120, 90);
    EXPECT_EQ(content->frame().size, minimum);
    EXPECT_EQ(panel->frame().size, CGSize(300, 120));
    // The message is evaluated only when the check fails, and then there is a first entry to read.
    EXPECT_TRUE(conflicts.empty()) << conflicts.front();
    window.close();
    setLayoutLogHandler(std::move(previous));
}

// Buttons and check boxes are key views: Tab gives their Qt button the keyboard, which Space then presses, and it
// is drawn with a focus frame; a pop-up button is passed over.
TEST(NSWindowKeyViews, TabReachesButtonsAndCheckBoxesAndTheirQtButtonShowsTheFocus)
{
    NSWindow window(CGRect(0, 0, 320, 60), NSWindow::StyleMask::titled);
    NSView* content = window.contentView();
    auto* push = NSButton::buttonWithTitle("Cancel", nullptr, std::nullopt);
    // Placed between the two buttons, so Tab has to pass over it to reach the check box.
    auto* popUp = new NSPopUpButton(CGRect(100, 10, 80, 30), false);
    auto* check = NSButton::checkboxWithTitle("Attach", nullptr, std::nullopt);
    push->setFrame(CGRect(10, 10, 80, 30));
    check->setFrame(CGRect(200, 10, 100, 30));
    for (NSView* view : std::initializer_list<NSView*>{push, popUp, check}) content->addSubview(view);
    int pressed = 0;
    // The button gets a handler for "press:" and is then made its own target, so no further object
    // is needed to count presses.
    push->implementAction("press:", [&](NSObject*) { ++pressed; });
    push->setTarget(push);
    push->setAction(Selector("press:"));
    window.makeKeyAndOrderFront();
    // Waits for the window to be active and not merely shown, since hasFocus() below is true only
    // in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.qtWidget()));
    EXPECT_EQ(window.firstResponder(), push) << "the first key view, from the start";

    // From a window that is its own first responder, Tab goes to the first key view.
    window.makeFirstResponder(&window);
    // Taken while the window itself is first responder, so this picture has no focus frame.
    QImage unfocused = push->grab().toImage();
    QTest::keyClick(content, Qt::Key_Tab);
    EXPECT_EQ(window.firstResponder(), push);
    EXPECT_TRUE(push->qtButton()->hasFocus());
    // Lets the focus change reach the button's drawing before the next grab.
    QTest::qWait(10);
    EXPECT_NE(push->grab().toImage(), unfocused) << "the focus frame shows";
    // Sent to the Qt button, which holds the focus, and not to the view it belongs to.
    QTest::keyClick(push->qtButton(), Qt::Key_Space);
    EXPECT_EQ(pressed, 1);

    // Compared with a grab made before Space changes the check mark, so the focus is what makes
    // the two differ.
    QImage checkUnfocused = check->grab().toImage();
    QTest::keyClick(push->qtButton(), Qt::Key_Tab);
    EXPECT_EQ(window.firstResponder(), check) << "past the pop-up button";
    EXPECT_TRUE(check->qtButton()->hasFocus());
    QTest::qWait(10);
    EXPECT_NE(check->grab().toImage(), checkUnfocused);
    QTest::keyClick(check->qtButton(), Qt::Key_Space);
    EXPECT_EQ(check->state(), NSControlStateValueOn);
    window.close();
}

// Escape that no view takes is the command "cancelOperation:", sent from the first responder along the chain.
TEST(NSWindowKeyViews, EscapeSendsCancelOperationAlongTheChain)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    auto* view = new KeyView;
    window.contentView()->addSubview(view);
    int cancelled = 0;
    // The window has the handler and the view has none, so a count shows that the command went up
    // the chain from the view.
    window.implementAction("cancelOperation:", [&](NSObject*) { ++cancelled; });
    window.makeKeyAndOrderFront();
    window.makeFirstResponder(view);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    QTest::keyClick(view, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(cancelled, 1) << "only Escape alone";
    window.close();
}

TEST(NSWindowStyle, AWindowThatIsNotResizableHasTheSizeItsCodeGivesIt)
{
    NSWindow window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
    QWidget* host = window.qtWidget();
    // The window manager reads a minimum equal to the maximum as a window it may not resize.
    EXPECT_EQ(host->minimumSize(), host->size());
    EXPECT_EQ(host->maximumSize(), host->size());

    // The minimum and the maximum have to move with each size set in code; the old maximum of 300
    // by 200 would otherwise hold the widget back.
    window.setContentSize({320, 240});
    EXPECT_EQ(window.contentView()->frame().size, CGSize(320, 240));
    EXPECT_EQ(host->maximumSize(), host->size());
    window.setFrame(CGRect(100, 100, 360, 260));
    EXPECT_EQ(window.frame().size, CGSize(360, 260));
    EXPECT_EQ(host->minimumSize(), host->size());

    window.setStyleMask(NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable);
    // Once the window is resizable the limits return to Qt's defaults, with no minimum and the
    // largest maximum a widget may have.
    EXPECT_EQ(host->minimumSize(), QSize(0, 0));
    EXPECT_EQ(host->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(NSWindowStyle, AFullSizeWindowThatKeepsTheWindowManagersFrameIsDecoratedLikeAnyTitledWindow)
{
    unsigned style = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable | NSWindow::StyleMask::fullSizeContentView;
    NSWindow window(CGRect(0, 0, 400, 240), style);
    window.setKeepsWindowManagerFrame(true);
    window.setTitle("Welcome");
    window.setTitleVisibility(NSWindow::TitleVisibility::hidden);
    QWidget* host = window.qtWidget();
    // The style mask still reports full-size content; only the way the window is decorated
    // differs.
    EXPECT_EQ(window.styleMask(), style);
    EXPECT_EQ(host->findChild<QWidget*>("titleStrip"), nullptr);
    EXPECT_EQ(window.standardWindowButton(NSWindow::ButtonType::closeButton), nullptr);
    Qt::WindowFlags flags = host->windowFlags();
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The style has neither miniaturizable nor resizable, so the window manager is asked for a
    // close button alone.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.contentView()->frame(), CGRect(0, 0, 400, 240));
    // No strip covers the content, so nothing is taken off its height here.
    EXPECT_EQ(window.contentLayoutRect(), window.contentView()->bounds());
    // A hidden title leaves the window manager nothing to draw; the window keeps it.
    EXPECT_EQ(host->windowTitle().trimmed(), "");
    EXPECT_EQ(window.title(), "Welcome");
    window.setTitleVisibility(NSWindow::TitleVisibility::visible);
    EXPECT_EQ(host->windowTitle(), "Welcome");

    // Its own strip comes back when it lets the frame go; the strip shows a hidden title as nothing.
    window.setTitleVisibility(NSWindow::TitleVisibility::hidden);
    window.setKeepsWindowManagerFrame(false);
    EXPECT_NE(host->findChild<QWidget*>("titleStrip"), nullptr);
    EXPECT_TRUE(host->windowFlags() & Qt::FramelessWindowHint);
    // The window's strip does the drawing now, so Qt's title can hold the name again although the
    // title is still hidden.
    EXPECT_EQ(host->windowTitle(), "Welcome");
}

TEST(NSWindowClosing, ADelegateThatDropsTheWindowAsItClosesLeavesItToTheNextTurn)
{
    // The owner lets the window go when it hears the window close, as window controllers' openers do.
    class DroppingDelegate : public NSWindowDelegate {
    public:
        void windowWillClose(NSWindow& window) override
        {
            ++closes;
            EXPECT_EQ(&window, owned.get());
            // Drops the only strong reference the test holds, from inside the window's own
            // callback. Were the window deleted here, the closing code that made the call would go
            // on with a dead object.
            owned.reset();
        }
        std::shared_ptr<NSWindow> owned;
        int closes = 0;
    };
    // The ways in are a close in code, a performClose and a close of the host widget; each has to
    // keep the window alive through its own callback.
    struct Case {
        const char* name;
        std::function<void(NSWindow&)> close;
    } cases[] = {
        {"close", [](NSWindow& window) { window.close(); }},
        {"performClose", [](NSWindow& window) { window.performClose(); }},
        {"the window manager's close button", [](NSWindow& window) { window.qtWidget()->close(); }},
    };
    for (const Case& c : cases) {
        // A new delegate for each case, so its count starts at 0.
        DroppingDelegate delegate;
        delegate.owned = std::make_shared<NSWindow>(CGRect(100, 100, 200, 100),
                                                    NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
        // A weak pointer, so watching the window does not itself keep it alive.
        std::weak_ptr<NSWindow> watched = delegate.owned;
        // The close functions work on this reference, since delegate.owned turns null while they
        // run.
        NSWindow& window = *delegate.owned;
        window.setDelegate(&delegate);
        window.makeKeyAndOrderFront();
        c.close(window);
        EXPECT_EQ(delegate.closes, 1) << c.name;
        // The owner's pointer is gone by now, so the window is held by something else until the
        // event loop turns, which the wait below lets happen.
        EXPECT_FALSE(watched.expired()) << c.name << ": alive through its closing";
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.expired(); }, 2000)) << c.name;
    }
}
