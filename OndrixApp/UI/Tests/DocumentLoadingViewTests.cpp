/*
 * Puts the overlay that covers a document's content through its fades and its three faces:
 * loading, failure and compatibility notice. The tests run the overlay's model, publish a
 * presentation event by hand, or call show and hide directly, then read the overlay's place in the
 * view tree, its opacity and its flags. Fades advance only while the event loop turns, so checks
 * made right after a call see the state before any animation step, and later ones wait first. A
 * hide that comes during the fade-in stays pending until the fade-in ends, and only a finished
 * fade-out takes the overlay out of its container.
 */
#include "OndrixAppUI/Document/Views/DocumentLoadingView.h"

#include "DocumentViewTest.h"
#include "TestLogCapture.h"

#include "vynUIReusable/AppKit/Ladder/StandaloneViewHolder.h"

#include "AppKitQt/NSButton.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace ondrix {
namespace {

using Event = DocumentProcessingModel::PresentationEvent;

class DocumentLoadingViewTest : public test::DocumentViewTest {
protected:
    // The fixture's holder owns the overlay, so the reference returned here lasts until the next
    // call replaces it or the test ends. The container is set but nothing is shown yet.
    DocumentLoadingView& overlayFor(std::shared_ptr<DocumentProcessingModel> model)
    {
        overlay.reset(qo::make<DocumentLoadingView>(std::move(model)));
        overlay->setContainer(&content());
        return *overlay;
    }

    // Turns the event loop while it polls, which lets fades and model events proceed; gives false
    // once the time is up.
    bool waitUntil(const std::function<bool()>& done, int milliseconds = 3000)
    {
        return QTest::qWaitFor(done, milliseconds);
    }
    // Fades in and waits until the fade-in has ended.
    void showFully(DocumentLoadingView& view)
    {
        view.show();
        ASSERT_TRUE(waitUntil([&] { return view.isShowAnimationCompleted(); }));
    }

    // Only one face is visible at a time.
    static std::string visibleFace(DocumentLoadingView& view)
    {
        // The names of all visible faces are joined, so two at once would give "loading failure ".
        // Comparing with a single name therefore also proves the other faces hidden.
        std::string faces;
        if (!view.loadingStackView().isHidden()) faces += "loading ";
        // A face with its own label stack counts only when both the outer stack and the label
        // stack are unhidden.
        if (!view.errorStackView().isHidden() && !view.errorLabelStackView().isHidden()) faces += "failure ";
        if (!view.compatibilityStackView().isHidden() && !view.compatibilityLabelStackView().isHidden())
            faces += "compatibility ";
        return faces;
    }

    qo::StandaloneViewHolder<DocumentLoadingView> overlay;
};

TEST_F(DocumentLoadingViewTest, AFastDocumentFadesFullyInThenOutAndTheOverlayLeaves)
{
    DocumentLoadingView& view = overlayFor(modelFor("Plain.xib", test::documentText("iOS.CocoaTouch")));
    test::TestLogCapture capture;
    view.model()->process(false);
    // No event loop turn lies between process and these checks, so process itself must have put
    // the overlay up, at full size and opaque.
    EXPECT_EQ(view.superview(), &content());
    EXPECT_EQ(view.frame(), content().bounds());
    EXPECT_EQ(view.alphaValue(), 1) << "opaque before anything is read";

    // The document is done long before the fade-in ends: the hide waits for it.
    ASSERT_TRUE(waitUntil([&] { return view.model()->onPresentation().value().kind() == Event::Kind::hide; }));
    // On a slow run the fade-in may already be over when the wait returns; a pending hide can be
    // expected only while it still runs.
    if (!view.isShowAnimationCompleted()) {
        EXPECT_TRUE(view.isHidePending());
        EXPECT_EQ(view.superview(), &content());
    }

    ASSERT_TRUE(waitUntil([&] { return view.superview() == nullptr; }));
    EXPECT_TRUE(view.isShowAnimationCompleted());
    EXPECT_EQ(view.alphaValue(), 0);
    std::vector<std::string> fades;
    // Processing may log other messages under the same category, so only the fade messages are
    // kept, in order.
    for (const std::string& line : capture.messages("App"))
        if (line.find("animation completed") != std::string::npos) fades.push_back(line);
    EXPECT_EQ(fades, (std::vector<std::string>{"Show animation completed", "Hide animation completed"}));
    EXPECT_EQ(visibleFace(view), "loading ");

    // A reload shows it again, pinned anew.
    content().setFrameSize(CGSize(400, 200));
    // The container was resized while the overlay was out of it, so the frame must come from the
    // container's present size, not the earlier one.
    showFully(view);
    EXPECT_EQ(view.superview(), &content());
    EXPECT_EQ(view.frame(), CGRect(0, 0, 400, 200));
    EXPECT_EQ(view.alphaValue(), 1);
    grabToArtifact(content(), "document-loading-view-loading.png");
}

TEST_F(DocumentLoadingViewTest, ShowingWithoutAContainerChangesNothing)
{
    DocumentLoadingView& view = overlayFor(modelFor("Plain.xib", test::documentText("iOS.CocoaTouch")));
    view.setContainer(nullptr);
    view.show();
    EXPECT_EQ(view.superview(), nullptr);
    EXPECT_EQ(view.alphaValue(), 1);
    EXPECT_FALSE(view.isShowAnimationCompleted());
    EXPECT_FALSE(view.isHidePending());

    // With a hide pending, a show whose container has gone keeps the flags as they are.
    view.setContainer(&content());
    view.show();
    // Called in the same turn as show, before the fade-in can end, so the hide has to be pending.
    view.hide();
    ASSERT_TRUE(view.isHidePending());
    view.setContainer(nullptr);
    view.show();
    EXPECT_TRUE(view.isHidePending());
    EXPECT_FALSE(view.isShowAnimationCompleted());
    // Clearing the container does not detach an overlay that is already in it.
    EXPECT_EQ(view.superview(), &content());
}

TEST_F(DocumentLoadingViewTest, AHideDuringTheFadeInWaitsForItsEnd)
{
    DocumentLoadingView& view = overlayFor(modelFor("Plain.xib", test::documentText("iOS.CocoaTouch")));
    test::TestLogCapture capture;
    view.show();
    view.hide();
    EXPECT_TRUE(view.isHidePending());
    EXPECT_FALSE(view.isShowAnimationCompleted());
    // Durations are in seconds and qWait takes milliseconds. Halfway through, an opacity above
    // zero shows that the early hide did not cut the fade-in short.
    QTest::qWait(int(1000 * DocumentLoadingView::showDuration / 2));
    EXPECT_EQ(view.superview(), &content());
    EXPECT_GT(view.alphaValue(), 0);

    ASSERT_TRUE(waitUntil([&] { return view.superview() == nullptr; }));
    EXPECT_EQ(capture.messages("App"), (std::vector<std::string>{"Show animation completed", "Hide animation completed"}));
}

TEST_F(DocumentLoadingViewTest, AShowDuringTheFadeOutKeepsTheOverlay)
{
    DocumentLoadingView& view = overlayFor(modelFor("Plain.xib", test::documentText("iOS.CocoaTouch")));
    showFully(view);
    view.hide();
    view.show();
    // Waits 0.2 seconds longer than a fade-out takes, so one that had not been cancelled would
    // have removed the overlay by now.
    QTest::qWait(int(1000 * (DocumentLoadingView::hideDuration + 0.2)));
    EXPECT_EQ(view.superview(), &content());
    EXPECT_TRUE(view.isShowAnimationCompleted());
    EXPECT_EQ(view.alphaValue(), 1);
}

TEST_F(DocumentLoadingViewTest, AMissingFileShowsTheErrorAndReportsAtEachPress)
{
    DocumentLoadingView& view = overlayFor(modelOfMissingFile());
    int reports = 0;
    view.onReport.set([&] { ++reports; });
    view.model()->process(false);
    ASSERT_TRUE(waitUntil([&] { return view.model()->onPresentation().value().kind() == Event::Kind::failure; }));
    ASSERT_EQ(view.model()->errors().value().size(), 1u);
    const Failure& error = view.model()->errors().value().front();
    ASSERT_NE(error.error(), nullptr);
    EXPECT_EQ(view.errorLabel().stringValue(), NSError::from(*error.error()).localizedDescription());
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(view.errorLabel().stringValue().empty());
    EXPECT_EQ(visibleFace(view), "failure ");

    // The overlay stays after a failure.
    QTest::qWait(int(1000 * (DocumentLoadingView::showDuration + DocumentLoadingView::hideDuration + 0.1)));
    EXPECT_EQ(view.superview(), &content());
    EXPECT_EQ(view.alphaValue(), 1);

    EXPECT_EQ(view.errorButton().title(), "Report...");
    QTest::mouseClick(view.errorButton().qtButton(), Qt::LeftButton);
    EXPECT_EQ(reports, 1);
    QTest::mouseClick(view.errorButton().qtButton(), Qt::LeftButton);
    EXPECT_EQ(reports, 2);
    grabToArtifact(content(), "document-loading-view-failure.png");
}

TEST_F(DocumentLoadingViewTest, AWatchOSDocumentShowsTheNoticeWithItsIconAndNoReportButton)
{
    DocumentLoadingView& view = overlayFor(modelFor("Watch.storyboard", test::documentText("watchKit")));
    view.model()->process(false);
    ASSERT_TRUE(waitUntil([&] { return view.isShowAnimationCompleted(); }));
    ASSERT_EQ(view.model()->onPresentation().value().kind(), Event::Kind::compatibility);
    EXPECT_EQ(view.compatibilityLabel().stringValue(),
              "Storyboard or Xib-files made for \"watchOS\" platform don't have analogous code implementation "
              "using WatchKit SDK. Consider refactoring them to SwiftUI.");
    EXPECT_EQ(visibleFace(view), "compatibility ");
    EXPECT_EQ(view.compatibilityImage().frame().size, CGSize(20, 20));
    // Qt reports a widget as not visible when an ancestor is hidden, so this holds even if only a
    // stack around the button is hidden.
    EXPECT_FALSE(view.errorButton().qtButton()->isVisible());
    // Wider than the overlay on one line, the notice wraps within it: every line is shown whole.
    qo::Label& label = view.compatibilityLabel();
    // The label's bounds are converted to the overlay's coordinates before they are compared with
    // its eight-point side margins.
    const CGRect shown = label.convertRectToView(label.bounds(), &view);
    EXPECT_GE(shown.minX(), 8);
    EXPECT_LE(shown.maxX(), view.bounds().size.width - 8);
    EXPECT_GE(label.frame().size.height, label.textFieldCell()->cellSizeForBounds(label.bounds()).height);
    // The height for an empty rectangle stands for one line, so the notice must take up more than
    // two.
    EXPECT_GT(label.frame().size.height, 2 * label.textFieldCell()->cellSizeForBounds(CGRect()).height);
    grabToArtifact(content(), "document-loading-view-watchos.png");
}

TEST_F(DocumentLoadingViewTest, ALongErrorTextStaysEightPointsInsideTheTopAndLeftEdges)
{
    DocumentLoadingView& view = overlayFor(modelFor("Plain.xib", test::documentText("iOS.CocoaTouch")));
    content().setFrameSize(CGSize(300, 120));
    showFully(view);
    std::string text;
    // Forty copies of a 39-character sentence make 1560 characters, far more than a 300 by 120
    // overlay can show.
    for (int index = 0; index < 40; ++index) text += "The document could not be read at all. ";
    // Setting the value by hand skips processing; the overlay has to respond before setValue
    // returns, as the layout is measured without a wait.
    view.model()->onPresentation().setValue(Event::failure(Failure("Processing the document", std::runtime_error(text))));

    const CGRect stack = view.stackView().frame();
    const CGRect bounds = view.bounds();
    EXPECT_GE(stack.minX(), 8);
    // The top edge is at maxY: with bounds 120 high, the stack may reach 112 at most. The right
    // and bottom edges are left unchecked.
    EXPECT_LE(stack.maxY(), bounds.maxY() - 8);
    EXPECT_EQ(view.errorLabel().stringValue(), text);
    grabToArtifact(content(), "document-loading-view-long-error.png");
}

}  // namespace
}  // namespace ondrix
