/*
 * Drives the Swift preview in a window the way a user would, with button clicks, a click outside a
 * toast, and a view taken out and put back. The shared fixture hosts the view, and a separate load
 * call fills it with one word per line. Results are read from the clipboard, the logged lines,
 * widget geometry and grabbed pixels. Toasts are watched through weak pointers, so a test must
 * drop its own strong pointer before it can see one go.
 */
#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"

#include "PreviewViewTest.h"

#include "OndrixAppUI/Preview/MessageViewController.h"

#include "OndrixApp/App.h"
#include "OndrixApp/State.h"

#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSWindow.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::PreviewViewTest;

TEST_F(PreviewViewTest, CopyPutsTheWholeFileOnTheClipboardAndAToastUnderTheButtonForOneAndAHalfSeconds)
{
    struct Case {
        std::vector<std::string> words;
        std::string clipboard;
    };
    // High on the screen, so that the toast has room below the button.
    CGRect visible = window.screen()->visibleFrame();
    // The origin is the lower left corner and y grows upwards, so taking off the window's height
    // and 50 leaves its top edge 50 points below the top of the visible area.
    window.setFrameOrigin(CGPoint(visible.origin.x + 100, visible.maxY() - window.frame().size.height - 50));
    for (const Case& c : {Case{{"let", "var", "func"}, "let\nvar\nfunc\n"}, Case{{}, ""}}) {
        SCOPED_TRACE(c.clipboard);
        SwiftPreviewView& view = host();
        // Location 4 and length 3 select "var", which follows the four units of "let" and its
        // newline.
        test::load(view, c.words);
        // Part of the text selected: the copy is still the whole file.
        if (!c.words.empty()) view.qor_textView()->setSelectedRange({4, 3});
        // With this text in place, the empty file has to overwrite the clipboard too: leaving it
        // untouched would keep "before" and fail.
        QGuiApplication::clipboard()->setText("before");
        toasts.clear();
        test::TestLogCapture capture;

        NSButton& copy = view.menuView().copyButton();
        copy.qtButton()->click();
        QElapsedTimer shownFor;
        // The timer starts only after the click, so it measures slightly less than the toast's
        // life. The lower limit further down is therefore 1400 and not 1500 milliseconds.
        shownFor.start();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard);
        EXPECT_EQ(capture.messages("App"), std::vector<std::string>{"Copying contents to Pasteboard."});

        ASSERT_EQ(toasts.size(), 1u);
        std::shared_ptr<ToastPopOver> toast = toasts.front().lock();
        ASSERT_TRUE(toast && toast->isShown());
        auto* message = dynamic_cast<MessageViewController*>(toast->contentViewController().get());
        ASSERT_TRUE(message);
        EXPECT_EQ(message->infoLabel().stringValue(), "Copied to Clipboard");
        // At the button's minimum-y edge, the top of a flipped button, else the bottom; centred on it as far as
        // the window lets it, as the button sits near the window's right edge.
        QRect button(copy.mapToGlobal(QPoint(0, 0)), copy.QWidget::size());
        QRect frame = toast->contentWindow()->qtWidget()->geometry();
        // The bottom of a QRect is its last row, not the one after it. A toast with top 100 and
        // height 30 has bottom 129 and touches a button whose top is 130.
        if (copy.isFlipped()) EXPECT_EQ(frame.bottom() + 1, button.top());
        else EXPECT_EQ(frame.top(), button.bottom() + 1);
        QWidget& window = *copy.QWidget::window();
        const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
        EXPECT_TRUE(inside.contains(frame)) << "the toast stays inside the window";
        EXPECT_TRUE(frame.left() <= button.center().x() && button.center().x() <= frame.right());
        // The centres have to agree only if the toast was not pushed against the window's right
        // edge. One pixel is allowed for rounding.
        if (frame.right() < inside.right()) EXPECT_NEAR(frame.center().x(), button.center().x(), 1);
        if (!c.words.empty()) grabToArtifact(*toast->contentWindow()->contentView(), "copy-toast.png");

        // While this strong pointer lives the weak one cannot expire, and the wait would run out.
        toast.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.front().expired(); }, 4000));
        EXPECT_GE(shownFor.elapsed(), 1400);
        // The view leaves the window before the next case hosts another.
        controller->view()->removeFromSuperview();
    }
}

TEST_F(PreviewViewTest, AToastClosedBeforeItsTimeIsNotClosedAgain)
{
    int closings = 0;
    auto observer = NSNotificationCenter::defaultCenter()->addObserverForName(
        NSPopoverDidCloseNotification, nullptr, nullptr, [&](const NSNotification&) { ++closings; });
    auto* anchor = new NSView(CGRect(20, 20, 40, 20));
    content().addSubview(anchor);
    auto toast = std::make_shared<ToastPopOver>("Copied to Clipboard");
    std::weak_ptr<ToastPopOver> watched = toast;
    toast->showRelativeToRect(anchor->bounds(), anchor, NSRectEdge::minY);
    ASSERT_TRUE(toast->isShown());
    // The user clicks elsewhere: the transient toast goes at once.
    QWidget* shown = toast->contentWindow()->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    EXPECT_FALSE(toast->isShown());
    EXPECT_EQ(closings, 1);
    toast.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.expired(); }));
    // The scheduled close comes and finds nothing to close.
    QTest::qWait(1700);
    // The wait is longer than the one and a half seconds a toast is shown, so the scheduled close
    // has come due, and the count must still be one.
    EXPECT_EQ(closings, 1);
    // The block refers to the local counter and must not stay registered after the test returns.
    NSNotificationCenter::defaultCenter()->removeObserver(observer);
}

TEST_F(PreviewViewTest, LinesGivenWhileDetachedAreHighlightedOnAttachAndTheTextScrollsToTheFirst)
{
    SwiftPreviewView& view = host();
    test::load(view, test::numberedWords(80));
    // Taken out of its pane, which keeps its size, and given lines; line 999 has no position and is dropped.
    std::unique_ptr<NSView> detached = view.removeFromSuperview();
    // The owning pointer above keeps the view alive while it has no superview, so the reference
    // stays usable here.
    view.setPendingHighlightedLines(SwiftPreviewView::Lines{60, 62, 999});
    root().addSubview(detached.release());
    // Attaching alone uses up the pending lines, before any layout has run.
    EXPECT_FALSE(view.pendingHighlightedLines());
    // Leaving the superview undoes the constraints that tied the view to it, so all four edges are
    // made active again before the layout.
    for (const auto* edge : {&controller->scrollViewTopAnchor(), &controller->scrollViewBottomAnchor(),
                             &controller->scrollViewLeadingAnchor(), &controller->scrollViewTrailingAnchor()})
        (*edge)->setActive(true);
    root().layoutSubtreeIfNeeded();

    qo::QORSourceCodeTextView& text = *view.qor_textView();
    // Three lines were given, but 999 has no position, which leaves bands for 60 and 62.
    ASSERT_EQ(text.highlightedLinesRects().size(), 2u);
    const CGRect band = text.highlightedLinesRects().front();
    // The bands span the whole line fragment, wider than the view.
    auto bandShown = [&] { return text.visibleRect().minY() <= band.minY() && band.maxY() <= text.visibleRect().maxY(); };
    EXPECT_TRUE(QTest::qWaitFor(bandShown));
    EXPECT_GT(text.visibleRect().minY(), 0) << "scrolled down from the top";

    QImage image = grabToArtifact(root(), "swift-preview-pending-lines.png");
    CGPoint inView = text.convertPointToView(CGPoint(text.visibleRect().minX() + 150, band.midY()), &root());
    // Image rows count from the top, so y is turned round when the root view counts from the
    // bottom.
    QColor shown = image.pixelColor(int(inView.x), int(root().isFlipped() ? inView.y : root().bounds().size.height - inView.y));
    // Yellow is strong in red and weak in blue. White and grey have equal channels, so the margin
    // of 20 rules them out.
    EXPECT_GT(shown.red(), shown.blue() + 20) << "a yellow band behind the line";

    // Lines without positions take the bands away.
    view.highlightLines({999});
    EXPECT_TRUE(text.highlightedLinesRects().empty());
}

TEST_F(PreviewViewTest, AttributesAreRebuiltOnlyFromALoadedModel)
{
    SwiftPreviewView& view = host();
    test::TestLogCapture capture;
    view.qor_reloadAttributes();
    EXPECT_TRUE(view.model()->attributes().empty());
    EXPECT_EQ(capture.messages("App"), (std::vector<std::string>{"Will rebuild Swift attributes: origin=manualReload",
                                                                  "Will return \"0\" attributes."}));

    test::load(view, {"let", "var"});
    view.qor_reloadAttributes();
    EXPECT_EQ(view.model()->attributes().size(), 2u);
    // The capture still holds the two lines of the first reload, so only the newest is looked at.
    EXPECT_EQ(capture.messages("App").back(), "Will return \"2\" attributes.");
}

TEST_F(PreviewViewTest, TheSettingsButtonOpensTheDefaultsPage)
{
    SwiftPreviewView& view = host();
    auto& onShowSettings = App::shared().state().onShowSettings();
    auto previous = onShowSettings.callback();
    std::vector<PreferencesPageID> pages;
    onShowSettings.setCallback([&](const PreferencesPageID& page) { pages.push_back(page); });
    test::TestLogCapture capture;
    view.menuView().settingsButton().qtButton()->click();
    // The callback belongs to the application's shared state and the one set above refers to a
    // local vector, so the previous one goes back before the test ends.
    onShowSettings.setCallback(previous);
    EXPECT_EQ(pages, std::vector<PreferencesPageID>{PreferencesPageID::defaults});
    EXPECT_EQ(capture.messages("App"), std::vector<std::string>{"Opening Swift preferences."});
}

}  // namespace
}  // namespace ondrix
