/*
 * Checks which line numbers a ruler prepares for a text stack, where it places them and how they
 * look when drawn. The ruler and the text view meet only in the stack: the view's pass sets the
 * viewport range there, and x_invalidate() then builds the lines from the stack's fragments,
 * shifted by the content offset. Expected positions are worked out from those same fragments, so
 * no font metrics are written into the tests. Invalidation has to come before lines are read, and
 * it takes effect only while the ruler has a superview.
 */
#include "vynTextUI/TextKit2/Ruler/CTextStackRulerView.h"
#include "vynTextUI/TextKit2/TextView/CTestabilityTextStackTextView.h"

#include "TextStackViewsFixture.h"

#include "AppKit/NSColor.h"
#include "AppKitGui/QtConversions.h"

#include <gtest/gtest.h>

using namespace qo;
using namespace qo::testing;

namespace {

// A ruler in a host view, beside nothing: the stack's text is numbered whole unless a view laid out a viewport.
struct Ruled {
    // The container width is set before any fragment is asked for, as it decides where paragraphs
    // wrap. The log is cleared last, so counts in the tests leave out the records of the set-up.
    explicit Ruled(const NSString& text, CGFloat width = 300) : stack(makeStack(text)), host(CGRect(0, 0, 400, 400))
    {
        stack->setContainerSize({width, 100});
        ruler = new CTextStackRulerView(stack);
        ruler->setFrame(CGRect(0, 0, ruler->x_defaultThickness, 400));
        host.addSubview(ruler);
        RecordingLogger::clear();
    }

    // Walks from the start of the document, which is what the null location means, and returns
    // true to go on to the end. The option asks for the empty line after a final break too, so
    // that a test can find its position.
    std::vector<std::shared_ptr<NSTextLayoutFragment>> fragments()
    {
        std::vector<std::shared_ptr<NSTextLayoutFragment>> result;
        stack->textLayoutManager->enumerateTextLayoutFragmentsFromLocation(
            std::nullopt, NSTextLayoutFragmentEnumerationOptions::ensuresExtraLineFragment, [&](const auto& fragment) {
                result.push_back(fragment);
                return true;
            });
        return result;
    }

    std::shared_ptr<CTextStack> stack;
    NSView host;
    CTextStackRulerView* ruler;
};

CGFloat lineHeight(const CTLine& line)
{
    CGFloat ascent = 0, descent = 0, leading = 0;
    line.typographicBounds(&ascent, &descent, &leading);
    return ascent + descent + leading;
}

} // namespace

TEST(CTextStackRulerView, WithoutASuperviewNothingChanges)
{
    Ruled ruled("one\ntwo");
    EXPECT_EQ(ruled.ruler->frame().size.width, 24);
    EXPECT_TRUE(ruled.ruler->isFlipped());
    ruled.ruler->x_invalidate({0, 0});
    ASSERT_EQ(ruled.ruler->_lines().size(), 2u);

    auto detached = ruled.ruler->removeFromSuperview();
    // The text now has three paragraphs. The ruler must still hold its two old lines after the
    // next x_invalidate(), which shows that the call stopped early and did not rebuild them.
    ruled.stack->textStorage->replaceCharactersInRange({0, 0}, "zero\n");
    RecordingLogger::clear();
    // Resets the flag the ruler may still carry from before, so that the later check sees only
    // what x_invalidate() does.
    detached->setNeedsDisplay(false);
    ruled.ruler->x_invalidate({0, 0});
    EXPECT_EQ(ruled.ruler->_lines().size(), 2u);
    EXPECT_TRUE(RecordingLogger::records().empty());
    EXPECT_FALSE(ruled.ruler->needsDisplay());

    CTextStackRulerView never(makeStack("text"));
    never.x_invalidate({0, 0});
    EXPECT_TRUE(never._lines().empty());
}

TEST(CTextStackRulerView, AnEmptyTextShowsOneALineHeightBelowTheTopOfItsLine)
{
    Ruled ruled("");
    ruled.ruler->x_invalidate({0, 0});
    const auto& lines = ruled.ruler->_lines();
    ASSERT_EQ(lines.size(), 1u);
    const CGRect frame = ruled.fragments().at(0)->layoutFragmentFrame();
    // There is no character to take a baseline from, so the number's own ascent, descent and
    // leading are added up and set below the top of the fragment.
    EXPECT_EQ(lines[0].position, (CGPoint{frame.minX(), frame.minY() + lineHeight(lines[0].line)}));
    EXPECT_EQ(appKitLines("Making line.").size(), 1u);
    EXPECT_TRUE(ruled.ruler->needsDisplay());
}

TEST(CTextStackRulerView, EachParagraphGetsOneNumberOnItsFirstLineAndAFinalBreakNumbersTheEmptyLine)
{
    // The first paragraph wraps onto three lines or more in 100 points.
    Ruled ruled("One paragraph that wraps onto three lines.\nTwo\n", 100);
    const auto fragments = ruled.fragments();
    // Two fragments but three numbers: the empty line after the final break is no fragment of its
    // own but the last line fragment of "Two".
    ASSERT_EQ(fragments.size(), 2u);
    ASSERT_GE(fragments[0]->textLineFragments().size(), 3u);
    ruled.ruler->x_invalidate({0, 0});
    const auto& lines = ruled.ruler->_lines();
    ASSERT_EQ(lines.size(), 3u);

    const auto& first = *fragments[0]->textLineFragments()[0];
    const auto& second = *fragments[1]->textLineFragments()[0];
    const auto& empty = *fragments[1]->textLineFragments().back();
    ASSERT_EQ(empty.characterRange().length, 0);
    // Each number's baseline is its line's: the empty last line is one line below "Two", not on it.
    EXPECT_EQ(lines[0].position.y, fragments[0]->layoutFragmentFrame().minY() + first.glyphOrigin().y);
    EXPECT_EQ(lines[1].position.y, fragments[1]->layoutFragmentFrame().minY() + second.glyphOrigin().y);
    // The empty line needs one more term than the others. Its glyph origin counts from the top of
    // its own line, so the line's offset within the fragment is added; without it the number would
    // land on "Two".
    EXPECT_EQ(lines[2].position.y,
              fragments[1]->layoutFragmentFrame().minY() + empty.typographicBounds().minY() + empty.glyphOrigin().y);
    // The 0.01 leaves room for rounding in the sums.
    EXPECT_GT(lines[2].position.y - lines[1].position.y, second.typographicBounds().height() - 0.01);
    auto prepared = appKitLines("Prepared 3 lines.");
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_TRUE(contains(prepared[0].text, "RLR")) << prepared[0].text;
}

TEST(CTextStackRulerView, TheContentOffsetMovesTheNumbersUp)
{
    NSString text;
    for (int line = 1; line <= 12; ++line) text = text + NSString("line " + std::to_string(line) + "\n");
    text = text + NSString("last");
    Ruled ruled(text);
    ruled.ruler->x_invalidate({0, 200});
    const auto fragments = ruled.fragments();
    const auto& lines = ruled.ruler->_lines();
    // "last" has no break after it, so there is no extra empty line and each of the 13 numbers
    // pairs with the fragment at the same index.
    ASSERT_EQ(lines.size(), fragments.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CGRect frame = fragments[i]->layoutFragmentFrame();
        const CGFloat baseline = fragments[i]->textLineFragments()[0]->glyphOrigin().y;
        // A fragment at y 210 gets its number at y 10 plus its baseline.
        EXPECT_DOUBLE_EQ(lines[i].position.y, frame.minY() - 200 + baseline) << i;
    }
    EXPECT_EQ(appKitLines("Prepared 13 lines.").size(), 1u);
}

TEST(CTextStackRulerView, TwelveLinesArePreparedAndLogged)
{
    NSString text = "1";
    for (int line = 2; line <= 12; ++line) text = text + NSString("\n" + std::to_string(line));
    Ruled ruled(text);
    ruled.ruler->x_invalidate({0, 0});
    EXPECT_EQ(ruled.ruler->_lines().size(), 12u);
    auto prepared = appKitLines("Prepared 12 lines.");
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0].level, LogLevel::verbose);
    EXPECT_TRUE(contains(prepared[0].text, "RLR")) << prepared[0].text;
    EXPECT_EQ(appKitLines("Making line.").size(), 12u);
}

TEST(CTextStackRulerView, AMakingLineShowsAtMostTenUnitsOfTheLine)
{
    struct Case {
        const char* label;
        NSString text;
        std::string shown;
    };
    // Lengths are counted in UTF-16 units. In the last case nine digits fill units 0 to 8 and the
    // emoji takes units 9 and 10, so a cut at ten would split it, and the text ends after nine
    // instead. The dots follow even a text shown whole.
    const Case cases[] = {
        {"shorter, whole", "short", "l:attributedString='short...'"},
        {"longer, cut at ten", "0123456789abcdef", "l:attributedString='0123456789...'"},
        {"never half of a pair", NSString(u"012345678\U0001F600x"), "l:attributedString='012345678...'"},
    };
    for (const auto& c : cases) {
        Ruled ruled(c.text);
        ruled.ruler->x_invalidate({0, 0});
        auto made = appKitLines("Making line.");
        ASSERT_EQ(made.size(), 1u) << c.label;
        EXPECT_TRUE(contains(made[0].text, c.shown)) << c.label << ": " << made[0].text;
        EXPECT_TRUE(contains(made[0].text, "t:layoutFragmentFrame")) << made[0].text;
        EXPECT_TRUE(contains(made[0].text, "t:rangeInElement")) << made[0].text;
        EXPECT_TRUE(contains(made[0].text, "RLR")) << made[0].text;
    }
}

TEST(CTextStackRulerView, AScrolledViewportKeepsTheDocumentsLineNumbers)
{
    NSString text;
    for (int line = 1; line <= 40; ++line) text = text + NSString("line " + std::to_string(line) + "\n");
    auto stack = makeStack(text);
    auto* view = new CTestabilityTextStackTextView(stack, CGRect(0, 0, 260, 1000));
    auto scrollView = scrollerlessScrollView(CGSize{260, 100}, view);
    NSView host(CGRect(0, 0, 24, 100));
    auto* ruler = new CTextStackRulerView(stack);
    host.addSubview(ruler);

    // Scrolled to the twentieth line, which starts at offset 9 × 7 + 10 × 8.
    const auto twentieth = stack->textLayoutManager->textLayoutFragmentForLocation(NSTextLocation(143));
    ASSERT_TRUE(twentieth);
    scrollView->contentView()->scrollToPoint({0, twentieth->layoutFragmentFrame().minY()});
    view->t_performViewPortLayout();
    const auto& range = stack->textLayoutManager->textViewportLayoutController().viewportRange();
    ASSERT_TRUE(range);
    // Needs the range left by the view's pass just before. With an offset of 0 the positions stay
    // in document coordinates, although the view is scrolled.
    ruler->x_invalidate({0, 0});
    ASSERT_FALSE(ruler->_lines().empty());
    const auto first = stack->textLayoutManager->textLayoutFragmentForLocation(range->location());
    // Counted from 0 over the whole document, so the number to show is one higher.
    const std::size_t index = *stack->textContentStorage->paragraphIndexForLocation(range->location());
    EXPECT_GT(index, 0u);
    EXPECT_EQ(ruler->_lines()[0].position.y, first->layoutFragmentFrame().minY() + first->textLineFragments()[0]->glyphOrigin().y);
    auto made = appKitLines("Making line.");
    ASSERT_FALSE(made.empty());
    // The numbers go on from the paragraphs above the viewport.
    CGFloat numberWidth = CTLine(NSAttributedString(NSString(std::to_string(index + 1)))).typographicBounds();
    EXPECT_EQ(ruler->_lines()[0].line.typographicBounds(), numberWidth);
    // Only widths are compared, so this makes sure they can tell the numbers apart: had counting
    // begun again at the viewport, the first line would be as wide as "1".
    EXPECT_NE(CTLine(NSAttributedString("1")).typographicBounds(), numberWidth);
}

TEST(CTextStackRulerView, DrawsTheNumbersOnOrange)
{
    auto stack = makeStack("one\ntwo\nthree\n");
    NSView host(CGRect(0, 0, 200, 80));
    auto* ruler = new CTextStackRulerView(stack);
    ruler->setFrame(CGRect(0, 0, 24, 80));
    host.addSubview(ruler);
    host.show();
    ruler->x_invalidate({0, 0});
    // Three words and the empty line after the last break.
    ASSERT_EQ(ruler->_lines().size(), 4u);
    QImage image = saveGrab(ruler->grab().toImage(), "text-stack-ruler-numbers.png");
    const QColor orange = toQColor(*NSColor::orangeColor()->cgColor());
    EXPECT_TRUE(near(image.pixelColor(22, 1), orange)) << image.pixelColor(22, 1).name().toStdString();
    // Each number's ink stands on its baseline, upright.
    for (const auto& entry : ruler->_lines()) {
        CGFloat ascent = 0;
        CGFloat width = entry.line.typographicBounds(&ascent);
        int ink = 0;
        // Scans the box from the ascent down to the baseline and counts pixels darker than 90 of
        // 255. Digits stand on the baseline, so numbers drawn upside down would hang below the box
        // and leave it nearly empty. Rows above the image are clamped to row 0.
        for (int y = int(entry.position.y - ascent); y < int(entry.position.y); ++y)
            for (int x = int(entry.position.x); x < int(entry.position.x + width) + 1; ++x)
                ink += qGray(image.pixel(x, std::max(0, y))) < 90;
        EXPECT_GT(ink, 5) << entry.position.y;
    }
}
