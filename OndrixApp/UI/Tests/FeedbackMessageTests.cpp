// The feedback window's message as a user writes it: readable in both appearances, wrapped at the view's
// width, and left for the e-mail field from the keyboard.
#include "OndrixAppUI/Feedback/FeedbackWindowController.h"

#include "OndrixApp/Services/FeedbackModel.h"

#include "ScreenTesting.h"

#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSScrollView.h"

#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>


namespace ondrix {
namespace {

// Each test gets its own feedback window on screen. Keys are sent to the Qt editor behind the text
// view, while focus is checked on the window's first responder.
class FeedbackMessageTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        feedback = qo::make<FeedbackWindowController>();
        show(*feedback->øwindow());
    }
    void TearDown() override
    {
        feedback->øwindow()->close();
        ScreenTest::TearDown();
    }

    FeedbackViewController& content() { return *feedback->viewController(); }
    QTextEdit& editor() { return *content().textView().qtTextEdit(); }
    void focusMessage()
    {
        // Both sides are told: the window's first responder for the AppKit layer, and the Qt focus
        // for the widget that receives the keys.
        feedback->øwindow()->makeFirstResponder(&content().textView());
        editor().setFocus();
    }

    std::shared_ptr<FeedbackWindowController> feedback;
};

TEST_F(FeedbackMessageTest, TheTypedTextStandsOutFromItsBackgroundInBothAppearances)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        feedback->øwindow()->setAppearance(NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua));
        focusMessage();
        // The second round types over the selected text of the first, so both pictures hold the
        // same single line.
        editor().selectAll();
        QTest::keyClicks(&editor(), "Thank you for the converter");
        // Without the caret, which stands out by itself.
        feedback->øwindow()->makeFirstResponder(&content().emailTextField());
        feedback->øwindow()->layoutIfNeeded();
        QTest::qWait(20);
        const QImage grab = test::grabToArtifact(*content().scrollView().contentView(),
                                                 std::string("feedback-message-") + (dark ? "dark" : "light") + ".png");
        // The background below the line; the glyphs' cores on the first line stand out from it by 4.5 to 1.
        const QColor background = grab.pixelColor(grab.width() - 20, grab.height() - 10);
        // The ratio is taken against the sampled background, so one threshold serves dark text on
        // light and light text on dark. At least 100 of the 200 x 24 = 4800 pixels must reach it.
        const int standingOut = testsupport::countStandingOut(grab, QRect(0, 0, 200, 24), background, 4.5);
        EXPECT_GE(standingOut, 100) << "background " << background.name().toStdString();
        // Contrast alone would also pass if the dark appearance kept a light background with dark
        // text.
        EXPECT_EQ(dark, background.lightness() < 128) << "the background follows the appearance";
    }
}

TEST_F(FeedbackMessageTest, ALongMessageWrapsAtTheViewsWidthWithoutScrollingSideways)
{
    focusMessage();
    // 25 characters repeated 12 times make 300 in one paragraph without a line break, so every
    // further line comes from wrapping and the first block holds them all.
    QTest::keyClicks(&editor(), QString("A sentence that goes on. ").repeated(12));
    feedback->øwindow()->layoutIfNeeded();
    QTest::qWait(20);
    NSScrollView& scroll = content().scrollView();
    NSView& text = content().textView();
    const CGFloat clip = scroll.contentView()->frame().size.width;
    EXPECT_LE(text.frame().size.width, clip);
    EXPECT_TRUE(scroll.horizontalScroller()->isHidden());
    // Several lines, none wider than the view.
    const QTextLayout* lines = editor().document()->firstBlock().layout();
    ASSERT_TRUE(lines);
    EXPECT_GT(lines->lineCount(), 2);
    // The natural width is that of the text itself, so an overlong line shows up even when the
    // view's frame is right.
    for (int line = 0; line < lines->lineCount(); ++line) EXPECT_LE(lines->lineAt(line).naturalTextWidth(), clip);
    test::grabToArtifact(*feedback->øwindow()->contentView(), "feedback-message-wrapped.png");
}

TEST_F(FeedbackMessageTest, TabTypesATabAndControlTabMovesOnToTheEmailFieldAndBack)
{
    focusMessage();
    QTest::keyClicks(&editor(), "a");
    QTest::keyClick(&editor(), Qt::Key_Tab);
    EXPECT_EQ(content().model()->message(), "a\t");
    NSWindow& window = *feedback->øwindow();
    EXPECT_EQ(window.firstResponder(), &content().textView());

    QTest::keyClick(&editor(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window.firstResponder(), &content().emailTextField());
    EXPECT_TRUE(content().emailTextField().isEditing());
    EXPECT_EQ(content().model()->message(), "a\t") << "nothing typed on the way";
    // The key now goes to the line edit, which has taken over the editing. Here Shift with Tab is
    // enough to move back, without Control.
    QTest::keyClick(content().emailTextField().qtLineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.firstResponder(), &content().textView());
}

}  // namespace
}  // namespace ondrix
