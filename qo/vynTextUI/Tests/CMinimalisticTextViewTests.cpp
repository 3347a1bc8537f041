/*
 * Checks a small text view that draws layout fragments itself, shifted by a viewport offset, and
 * paints selections as translucent magenta rectangles. A viewport layout pass asks the view for
 * its bounds, hands it the fragments to draw and then finishes; painting uses the list gathered by
 * that pass. Tests therefore set the offset or size first, run or trigger a layout, and only then
 * look at the fragments or at a grabbed image. Mouse tests follow the same path and compare the
 * selection in the layout manager with the rectangles the view has stored.
 */
#include "vynTextUI/TextKit2/Misc/CMinimalisticTextView.h"

#include "PlacedFragment.h"
#include "TextStackViewsFixture.h"

#include "AppKit/NSColor.h"
#include "AppKitGui/QtConversions.h"
#include "TestSupport/RecordingCGContext.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace qo;
using namespace qo::testing;

namespace {

// Records where each line is drawn.
class LineRecordingView : public CMinimalisticTextView {
public:
    using CMinimalisticTextView::CMinimalisticTextView;
    // Notes the point and then draws as usual, so drawing by lines behaves as it does in the view
    // itself.
    void drawLineFragment(const NSTextLineFragment& line, CGPoint point, CGContext& context) override
    {
        linesAt.push_back(point);
        CMinimalisticTextView::drawLineFragment(line, point, context);
    }
    std::vector<CGPoint> linesAt;
};

// Flattens the selections into one list of ranges, so a test sees the ranges but not how they were
// grouped.
std::vector<NSTextRange> selectedRanges(const CTextStack& stack)
{
    std::vector<NSTextRange> ranges;
    for (const auto& selection : stack.textLayoutManager->textSelections())
        for (const auto& range : selection.textRanges()) ranges.push_back(range);
    return ranges;
}

// Red and blue must both exceed green by more than 60. Grey has equal channels and fails whatever
// its brightness, so neither the ground nor grey text counts, while a pixel such as (200, 100,
// 200) does.
bool isMagentaOver(QColor pixel, QColor ground) { return pixel.red() - pixel.green() > 60 && pixel.blue() - pixel.green() > 60 && pixel != ground; }

} // namespace

TEST(CMinimalisticTextView, FragmentsAreDrawnMovedUpByTheViewportOffset)
{
    struct Case {
        CGFloat offset;
        CGRect frame;
        CGPoint drawnAt;
    };
    // Only y changes: 120 - 100 = 20, and 40 - 100 = -60 for a fragment that starts above the
    // viewport. It is still drawn, at a negative position, and x stays at 8.
    const Case cases[] = {
        {0, {0, 0, 200, 17}, {0, 0}},
        {100, {0, 120, 200, 17}, {0, 20}},
        {100, {8, 40, 200, 17}, {8, -60}},
    };
    // The text is empty because the fragments are supplied by hand below, with frames chosen for
    // the case.
    CMinimalisticTextView view(makeStack(""), CGRect(0, 0, 200, 100));
    ondrix::testing::RecordingCGContext context;
    for (const auto& c : cases) {
        view._setViewportOffset(c.offset);
        PlacedFragment fragment(c.frame);
        view.drawLayoutFragment(fragment, context);
        EXPECT_EQ(fragment.drawnAt, std::vector<CGPoint>{c.drawnAt}) << c.offset << " " << toString(c.frame);
    }

    // Line by line, each line goes below the ones before it.
    auto stack = makeStack("A paragraph that wraps onto more than one line here.");
    // The width of 120 makes the paragraph wrap; with a single line, the stacking of lines would
    // go unchecked.
    LineRecordingView lines(stack, CGRect(0, 0, 120, 200));
    lines._setViewportOffset(100);
    auto fragment = stack->textLayoutManager->textLayoutFragmentForLocation(NSTextLocation(0));
    const auto& fragmentLines = fragment->textLineFragments();
    ASSERT_GE(fragmentLines.size(), 3u);
    lines.drawLayoutFragmentByLines(*fragment, context);
    // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(lines.linesAt.size(), fragmentLines.size());
    // The first fragment starts at the top of the text, so an offset of 100 puts its first line at
    // -100. Each later line adds the height of the one before.
    CGFloat y = -100;
    for (std::size_t i = 0; i < fragmentLines.size(); ++i) {
        EXPECT_EQ(lines.linesAt[i], (CGPoint{0, y})) << i;
        y += fragmentLines[i]->typographicBounds().height();
    }
}

TEST(CMinimalisticTextView, APassCollectsTheFragmentsBelowTheOffsetAndDrawsThemAtTheTop)
{
    auto stack = makeStack("first\nsecond\nthird\nfourth");
    auto* view = new CMinimalisticTextView(stack, CGRect(0, 0, 200, 60));
    auto window = windowOn("Built-in", view, {200, 60});
    auto& controller = stack->textLayoutManager->textViewportLayoutController();
    EXPECT_EQ(controller.delegate(), view);
    // Offset 6 is the start of "second", after the five letters of "first" and a line break. Its
    // top edge is used as the viewport offset, so the pass should begin with exactly that
    // paragraph.
    const CGFloat second = stack->textLayoutManager->textLayoutFragmentForLocation(NSTextLocation(6))->layoutFragmentFrame().minY();
    view->_setViewportOffset(second);
    // Drops earlier messages, so the first match for each text below comes from the pass that
    // follows.
    RecordingLogger::clear();
    controller.layoutViewport();
    ASSERT_FALSE(view->_fragmentsToDraw().empty());
    EXPECT_EQ(view->_fragmentsToDraw().front()->rangeInElement().location(), NSTextLocation(6));
    EXPECT_EQ(controller.viewportBounds(), CGRect(0, second, 200, 60));
    for (const char* message : {"Will layout.", "Will return bounds.", "Registerng fragment to draw.", "Did layout."}) {
        auto lines = appKitLines(message);
        // An empty list has to end the test here, as its first entry is read next.
        ASSERT_FALSE(lines.empty()) << message;
        EXPECT_TRUE(contains(lines[0].text, "VP")) << lines[0].text;
    }
    EXPECT_TRUE(contains(appKitLines("Did layout.")[0].text, "numFragments")) << appKitLines("Did layout.")[0].text;

    // The second paragraph's ink starts in the top rows, on the light grey ground.
    QImage image = saveGrab(view->grab().toImage(), "minimal-offset.png");
    const QColor ground = toQColor(*NSColor::lightGrayColor()->cgColor());
    EXPECT_TRUE(near(image.pixelColor(199, 59), ground)) << image.pixelColor(199, 59).name().toStdString();
    // Stays at -1 if no dark pixel is found, which is why the row is checked from below as well as
    // above: -1 alone would pass as less than 6.
    int firstInkRow = -1;
    for (int y = 0; y < image.height() && firstInkRow < 0; ++y)
        for (int x = 0; x < 60; ++x)
            if (qGray(image.pixel(x, y)) < 90) {
                firstInkRow = y;
                break;
            }
    EXPECT_GE(firstInkRow, 0);
    EXPECT_LT(firstInkRow, 6);
}

TEST(CMinimalisticTextView, AResizeNarrowsTheContainerAndLaysOutAtOnce)
{
    auto stack = makeStack("A paragraph long enough to wrap once the view is narrower.");
    CMinimalisticTextView view(stack, CGRect(0, 0, 600, 100));
    EXPECT_EQ(stack->textContainer->size().width, 600);
    RecordingLogger::clear();
    // Changing the size is enough: no layout is asked for, yet the container's width and the
    // fragments must be up to date when the call returns.
    view.setFrameSize({150, 100});
    EXPECT_EQ(stack->textContainer->size().width, 150);
    EXPECT_EQ(appKitLines("View frame did changed").size(), 1u);
    EXPECT_EQ(appKitLines("Did layout.").size(), 1u);
    // The text is one paragraph and so one fragment; wrapping shows as more lines inside it, not
    // as more fragments.
    ASSERT_EQ(view._fragmentsToDraw().size(), 1u);
    EXPECT_EQ(view._fragmentsToDraw()[0]->layoutFragmentFrame().width(), 150);
    EXPECT_GT(view._fragmentsToDraw()[0]->textLineFragments().size(), 1u);

    view.setFrameSize({400, 100});
    EXPECT_EQ(stack->textContainer->size().width, 400);
    // Two in total, because the log was not cleared after the first resize: one layout for each
    // change of size.
    EXPECT_EQ(appKitLines("Did layout.").size(), 2u);
}

TEST(CMinimalisticTextView, AClickInAnEmptyTextGivesOneCaretAndNoMagenta)
{
    auto stack = makeStack("");
    auto* view = new CMinimalisticTextView(stack, CGRect(0, 0, 200, 80));
    auto window = windowOn("Built-in", view, {200, 80});
    stack->textLayoutManager->textViewportLayoutController().layoutViewport();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    EXPECT_EQ(selectedRanges(*stack), std::vector{NSTextRange(NSTextLocation(0))});
    // An empty text still yields a selection rectangle, but one of zero width, so the image below
    // must hold no magenta at all.
    ASSERT_EQ(view->_selectionsFramesToDraw().size(), 1u);
    EXPECT_EQ(view->_selectionsFramesToDraw()[0].width(), 0);

    QImage image = saveGrab(view->grab().toImage(), "minimal-empty-click.png");
    const QColor ground = toQColor(*NSColor::lightGrayColor()->cgColor());
    int magenta = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) magenta += isMagentaOver(image.pixelColor(x, y), ground);
    EXPECT_EQ(magenta, 0);
    EXPECT_TRUE(near(image.pixelColor(100, 40), ground));
}

TEST(CMinimalisticTextView, ADragOverThreeLinesPaintsThreeHalfMagentaRectanglesWithoutTrailingSpaces)
{
    auto stack = makeStack("one two   \nthree four  \nfive six");
    auto* view = new CMinimalisticTextView(stack, CGRect(0, 0, 240, 100));
    auto window = windowOn("Built-in", view, {240, 100});
    stack->textLayoutManager->textViewportLayoutController().layoutViewport();

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, pointAt(*stack, 0));
    // Passes through the second line on the way, so the final selection must still start from the
    // press at 0 rather than from this point.
    QTest::mouseMove(view, pointAt(*stack, 12));
    QTest::mouseMove(view, pointAt(*stack, 28));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, pointAt(*stack, 28));
    EXPECT_EQ(selectedRanges(*stack), std::vector{NSTextRange(NSTextLocation(0), NSTextLocation(28))});

    const auto& rects = view->_selectionsFramesToDraw();
    ASSERT_EQ(rects.size(), 3u);
    // Each ends where the line's text ends, before its trailing spaces.
    const NSInteger textEnds[] = {7, 21, 28};
    for (std::size_t line = 0; line < 3; ++line) {
        EXPECT_EQ(rects[line].minX(), 0) << line;
        EXPECT_DOUBLE_EQ(rects[line].maxX(), caretFrame(*stack, textEnds[line]).minX()) << line;
    }
    EXPECT_EQ(appKitLines("Selection.").size() >= 3, true);

    QImage image = saveGrab(view->grab().toImage(), "minimal-drag-three-lines.png");
    const QColor ground = toQColor(*NSColor::lightGrayColor()->cgColor());
    // Half ground and half pure magenta, computed from the ground colour so that the check follows
    // the background the view paints.
    const QColor highlight = blended(ground, QColor(255, 0, 255), 0.5);
    for (std::size_t line = 0; line < 3; ++line) {
        // The row just below the line's top holds no ink.
        const int row = int(std::ceil(rects[line].minY())) + 1;
        EXPECT_TRUE(near(image.pixelColor(int(rects[line].midX()), row), highlight, 4))
            << line << " " << image.pixelColor(int(rects[line].midX()), row).name().toStdString();
        // Only the first two lines have trailing spaces inside the selection. Four pixels past
        // their rectangles the ground must show; the third rectangle ends in the middle of the
        // text.
        if (line < 2) {
            EXPECT_TRUE(near(image.pixelColor(int(rects[line].maxX()) + 4, row), ground)) << line;
        }
    }
}
