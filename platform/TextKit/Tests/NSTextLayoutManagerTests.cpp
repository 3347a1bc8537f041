/*
 * Checks how NSTextLayoutManager turns text into fragments, lines and segments, and what it keeps
 * when the text or the container changes. Tests build their own TextStack, read its fragments and
 * compare ranges and frames, then often change something and enumerate again. Line ranges count
 * from the start of the paragraph, while fragment and segment ranges count from the start of the
 * document, so a test that goes from one to the other has to add the paragraph's offset. Where
 * fragments are compared with each other, it is the shared pointers that are compared: equal means
 * the same object, not the same contents.
 */
#include "TextKit/NSTextLayoutManager.h"

#include "TextStackTesting.h"

#include "AppKit/NSParagraphStyle.h"

#include <gtest/gtest.h>

using testing_textkit::TextStack;

namespace {

using Options = NSTextLayoutFragmentEnumerationOptions;

// One callback of the segment enumeration, kept so that it can be checked afterwards. The range
// stays empty when the enumeration was asked for with rangeNotRequired, so a test may dereference
// it only if it did not pass that option.
struct Segment {
    std::optional<NSTextRange> range;
    CGRect frame;
};

// Collects the segments of a range of the document in the order in which they are given. The
// callback answers true each time to ask for the next one, so the result is the complete list and
// its size can be checked.
std::vector<Segment> segments(TextStack& stack, NSRange range, NSTextLayoutManagerSegmentType type,
                              NSTextLayoutManagerSegmentOptions options = NSTextLayoutManagerSegmentOptions::none)
{
    std::vector<Segment> result;
    stack.layoutManager->enumerateTextSegmentsInRange(NSTextRange::fromNSRange(range), type, options,
                                                      [&](std::optional<NSTextRange> segmentRange, CGRect frame, CGFloat,
                                                          NSTextContainer&) {
                                                          result.push_back({segmentRange, frame});
                                                          return true;
                                                      });
    return result;
}

} // namespace

TEST(NSTextLayoutManager, AParagraphWrapsIntoLinesThatCoverItWithoutGapOrOverlap)
{
    // Eight groups of four, seven spaces and the final point make 40 units without a separator,
    // which is why the last line has to end at 40.
    TextStack stack("abcd efgh ijkl mnop qrst uvwx yz01 2345.");
    auto fragments = stack.fragments();
    ASSERT_EQ(fragments.size(), 1u);
    const auto& lines = fragments[0]->textLineFragments();
    ASSERT_GT(lines.size(), 1u);
    // Both values carry the end of one line over to the next: a line must start at the character
    // and at the height where the one before it stopped. Starting from 0 also pins down the first
    // line.
    NSInteger next = 0;
    CGFloat top = 0;
    for (const auto& line : lines) {
        EXPECT_EQ(line->characterRange().location, next);
        EXPECT_GT(line->characterRange().length, 0);
        EXPECT_DOUBLE_EQ(line->typographicBounds().origin.y, top);
        EXPECT_LE(line->typographicBounds().maxX(), 100);
        next = NSMaxRange(line->characterRange());
        top = line->typographicBounds().maxY();
    }
    EXPECT_EQ(next, 40);
    CGRect frame = fragments[0]->layoutFragmentFrame();
    // The fragment is as wide as the container, 100, and not as its longest line; its height is
    // that of its lines together.
    EXPECT_EQ(frame, CGRect(0, 0, 100, top));
}

TEST(NSTextLayoutManager, AHeadIndentMovesEveryLineOfAParagraphButItsFirst)
{
    TextStack stack("abcd efgh ijkl mnop qrst uvwx yz01 2345.\nabcd efgh ijkl mnop qrst uvwx yz01 2345.");
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setHeadIndent(20);
    // Only the second paragraph is indented; its style is its first character's.
    stack.content->performEditingTransaction([&] {
        // The first paragraph has 40 characters and its separator, so the second starts at 41 and
        // the range covers its 40 characters. The edit runs inside a transaction of the content,
        // and the layout is read only after it has ended.
        stack.content->textStorage()->addAttribute(NSParagraphStyleAttributeName, Any(std::shared_ptr<NSParagraphStyle>(style)), {41, 40});
    });
    auto fragments = stack.fragments();
    ASSERT_EQ(fragments.size(), 2u);
    const auto& plain = fragments[0]->textLineFragments();
    const auto& indented = fragments[1]->textLineFragments();
    // With less room on its later lines, the same text needs at least as many lines as the plain
    // paragraph, though it may happen to need no more.
    ASSERT_GT(indented.size(), plain.size() - 1);
    const CGFloat padding = stack.layoutManager->textContainer()->lineFragmentPadding();
    for (const auto& line : plain) EXPECT_EQ(line->typographicBounds().minX(), padding);
    EXPECT_EQ(indented[0]->typographicBounds().minX(), padding);
    NSInteger next = 0;
    // The first line is checked for its characters only, as its left edge was compared above. From
    // the second on, a line starts 20 further in, yet its right limit stays where it was: the
    // indent takes room away from the line and does not push it over the edge.
    for (std::size_t i = 0; i < indented.size(); ++i) {
        EXPECT_EQ(indented[i]->characterRange().location, next) << i;
        next = NSMaxRange(indented[i]->characterRange());
        if (i == 0) continue;
        EXPECT_EQ(indented[i]->typographicBounds().minX(), padding + 20) << i;
        EXPECT_LE(indented[i]->typographicBounds().maxX(), 100 - padding) << i;
    }
    // Segments and hit-testing follow the indent.
    NSRange second = indented[1]->characterRange();
    // The line's range counts from its paragraph, but the segment is asked for in the document, so
    // the paragraph's start at 41 is added.
    auto found = segments(stack, {41 + second.location, 1}, NSTextLayoutManagerSegmentType::highlight);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_DOUBLE_EQ(found[0].frame.minX(), padding + 20);
    // The point counts from the line's own start: an x of 0.5 hits the line's first character
    // although that is drawn after the padding and the indent. The index that comes back counts
    // from the paragraph again.
    EXPECT_EQ(indented[1]->characterIndexForPoint({0.5, 0}), second.location);
}

TEST(NSTextLayoutManager, ACharactersLocationIsOnItsLinesBaseline)
{
    TextStack stack("ab\n");
    auto fragments = stack.fragments(Options::ensuresLayout | Options::ensuresExtraLineFragment);
    ASSERT_EQ(fragments.size(), 1u);
    const auto& lines = fragments[0]->textLineFragments();
    ASSERT_EQ(lines.size(), 2u);
    // A glyph origin is measured downwards from the top of its line, so the baseline has to lie
    // strictly between 0 and the line's height. This holds for the extra line too, which has no
    // glyphs.
    for (const auto& line : lines) {
        EXPECT_GT(line->glyphOrigin().y, 0);
        EXPECT_LT(line->glyphOrigin().y, line->typographicBounds().height());
        EXPECT_EQ(line->locationForCharacterAtIndex(line->characterRange().location).y, line->glyphOrigin().y);
    }
    EXPECT_EQ(lines[0]->locationForCharacterAtIndex(0).x, 0);
    EXPECT_GT(lines[0]->locationForCharacterAtIndex(1).x, 0);
    // The extra line has no characters to measure, so a location asked of it is its glyph origin.
    EXPECT_EQ(lines[1]->locationForCharacterAtIndex(0), lines[1]->glyphOrigin());
}

TEST(NSTextLayoutManager, TheExtraLineFragmentFollowsAFinalSeparatorOnlyWhenAsked)
{
    TextStack stack("a\n");
    auto plain = stack.fragments();
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->textLineFragments().size(), 1u);
    // The height with one line. It is used twice below: the extra line must start exactly there,
    // and the fragment that has the extra line must be taller.
    CGFloat height = plain[0]->layoutFragmentFrame().size.height;

    auto extra = stack.fragments(Options::ensuresLayout | Options::ensuresExtraLineFragment);
    ASSERT_EQ(extra.size(), 1u);
    const auto& lines = extra[0]->textLineFragments();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->characterRange(), (NSRange{0, 2}));
    // The text is two units long, so the extra line is an empty range at its end. It belongs to
    // the fragment of the last paragraph and does not make a second fragment.
    EXPECT_EQ(lines[1]->characterRange(), (NSRange{2, 0}));
    EXPECT_TRUE(lines[1]->isExtraLineFragment());
    EXPECT_DOUBLE_EQ(lines[1]->typographicBounds().origin.y, height);
    EXPECT_GT(extra[0]->layoutFragmentFrame().size.height, height);

    // Text after the separator takes the place of the extra line.
    stack.replace({2, 0}, "b");
    auto after = stack.fragments(Options::ensuresLayout | Options::ensuresExtraLineFragment);
    // The text is now "a\nb". The option is still passed, but the text no longer ends with a
    // separator, so the first fragment is back to one line.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]->textLineFragments().size(), 1u);

    // An empty text has no paragraph, hence no fragment, unless the extra line is asked for. Then
    // one fragment with a single line of some height stands for it, which gives a caret a place to
    // be.
    TextStack empty("");
    EXPECT_TRUE(empty.fragments().empty());
    auto only = empty.fragments(Options::ensuresLayout | Options::ensuresExtraLineFragment);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0]->textLineFragments().size(), 1u);
    EXPECT_GT(only[0]->layoutFragmentFrame().size.height, 0);
}

TEST(NSTextLayoutManager, EnumerationGivesTheSameObjectsInEitherDirection)
{
    TextStack stack("one\ntwo\nthree");
    auto forward = stack.fragments();
    ASSERT_EQ(forward.size(), 3u);
    EXPECT_EQ(stack.fragments(), forward);
    // Going in reverse starts from the end of the document, so that location is passed explicitly.
    auto reverse = stack.fragments(Options::ensuresLayout | Options::reverse, stack.layoutManager->documentRange().endLocation());
    EXPECT_EQ(reverse, (std::vector{forward[2], forward[1], forward[0]}));
    // Location 5 is inside "two", which covers 4 to 7 with its separator. Enumeration starts with
    // the whole fragment that holds the location, not with the next one.
    EXPECT_EQ(stack.fragments(Options::ensuresLayout, NSTextLocation(5)), (std::vector{forward[1], forward[2]}));

    // Answering false stops after the first fragment. What is returned is the end of that
    // fragment, 4, from where a later enumeration could go on.
    auto last = stack.layoutManager->enumerateTextLayoutFragmentsFromLocation(std::nullopt, Options::ensuresLayout,
                                                                             [](const auto&) { return false; });
    EXPECT_EQ(last, NSTextLocation(4));
    for (std::size_t i = 1; i < forward.size(); ++i)
        EXPECT_DOUBLE_EQ(forward[i]->layoutFragmentFrame().minY(), forward[i - 1]->layoutFragmentFrame().maxY());
}

TEST(NSTextLayoutManager, AnEditReplacesOnlyItsParagraphsFragmentAndMovesTheNext)
{
    TextStack stack("first\nsecond\nthird");
    // Holding the old fragments keeps them alive through the edit, so a new fragment cannot get
    // the address of a freed one and pass for it in the comparisons below.
    auto before = stack.fragments();
    ASSERT_EQ(before.size(), 3u);
    CGRect secondFrame = before[1]->layoutFragmentFrame();
    // Copied as numbers before the edit, because the third fragment stays the same object and will
    // answer its new position afterwards.
    CGFloat thirdTop = before[2]->layoutFragmentFrame().minY();

    // Offset 12 is the separator of "second", so the text goes in front of it and the paragraph
    // grows without being split.
    stack.replace({12, 0}, " grows past the width of the container");
    auto after = stack.fragments();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    CGFloat growth = after[1]->layoutFragmentFrame().size.height - secondFrame.size.height;
    EXPECT_GT(growth, 0);
    EXPECT_DOUBLE_EQ(after[2]->layoutFragmentFrame().minY(), thirdTop + growth);
    // The inserted text has 38 units, which moves the start of "third" from 13 to 51. The kept
    // fragment has to answer the new range although it was not made again.
    EXPECT_EQ(after[2]->rangeInElement().nsRange(), (NSRange{51, 5}));

    // Invalidating one character gives up the whole fragment it lies in, even though the text did
    // not change; the fragment after it is kept.
    stack.layoutManager->invalidateLayoutForRange(NSTextRange::fromNSRange({0, 1}));
    auto invalidated = stack.fragments();
    EXPECT_NE(invalidated[0], after[0]);
    EXPECT_EQ(invalidated[1], after[1]);
}

TEST(NSTextLayoutManager, FragmentsAtPointsAndLocations)
{
    TextStack stack("one\ntwo");
    auto fragments = stack.fragments();
    CGRect second = fragments[1]->layoutFragmentFrame();
    EXPECT_EQ(stack.layoutManager->textLayoutFragmentForPosition({5, second.minY() + 1}), fragments[1]);
    EXPECT_EQ(stack.layoutManager->textLayoutFragmentForPosition({5, 1}), fragments[0]);
    EXPECT_EQ(stack.layoutManager->textLayoutFragmentForPosition({5, second.maxY() + 1}), nullptr);
    EXPECT_EQ(stack.layoutManager->textLayoutFragmentForLocation(NSTextLocation(4)), fragments[1]);
    // 7 is the end of the document, after the last character, and still belongs to the last
    // fragment. One further there is nothing, and the answer is null.
    EXPECT_EQ(stack.layoutManager->textLayoutFragmentForLocation(NSTextLocation(7)), fragments[1]);
    EXPECT_EQ(stack.layoutManager->textLayoutFragmentForLocation(NSTextLocation(8)), nullptr);
}

TEST(NSTextLayoutManager, TheDelegatesSubclassIsWhatEnumerationGives)
{
    class Marked : public NSTextLayoutFragment {
    public:
        using NSTextLayoutFragment::NSTextLayoutFragment;
    };
    class Delegate : public NSTextLayoutManagerDelegate {
    public:
        std::shared_ptr<NSTextLayoutFragment> textLayoutManagerTextLayoutFragmentForLocation(
            NSTextLayoutManager&, NSTextLocation, const std::shared_ptr<NSTextParagraph>& element) override
        {
            // The inherited constructor takes the paragraph and the range the fragment covers,
            // here the whole paragraph.
            return std::make_shared<Marked>(element, element->elementRange());
        }
    };
    TextStack stack("a\nb");
    Delegate delegate;
    // Set before the fragments are first enumerated, so that they are made through the delegate.
    stack.layoutManager->setDelegate(&delegate);
    const auto fragments = stack.fragments();
    ASSERT_EQ(fragments.size(), 2u);
    for (const auto& fragment : fragments) EXPECT_NE(dynamic_cast<Marked*>(fragment.get()), nullptr);
}

TEST(NSTextLayoutManager, HighlightSegmentsDropTrailingSpaceAndSelectionSegmentsKeepIt)
{
    // The spaces are at 2 and 3, the separator at 4 and "cd" at 5 and 6. The width of 300 leaves
    // each paragraph on one line, so one segment for each is expected.
    TextStack stack("ab  \ncd", 300);
    auto highlight = segments(stack, {0, 7}, NSTextLayoutManagerSegmentType::highlight);
    auto selection = segments(stack, {0, 7}, NSTextLayoutManagerSegmentType::selection);
    ASSERT_EQ(highlight.size(), 2u);
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_EQ(highlight[0].range->nsRange(), (NSRange{0, 2}));
    // Selection keeps both spaces but leaves out the separator, so it ends at 4 and not at 5.
    EXPECT_EQ(selection[0].range->nsRange(), (NSRange{0, 4}));
    EXPECT_LT(highlight[0].frame.size.width, selection[0].frame.size.width);
    EXPECT_EQ(highlight[0].frame.minX(), selection[0].frame.minX());
    EXPECT_EQ(highlight[1].range->nsRange(), (NSRange{5, 2}));
    EXPECT_EQ(highlight[1].frame, selection[1].frame);
    EXPECT_DOUBLE_EQ(selection[1].frame.minY(), selection[0].frame.maxY());
    // Only spaces: no highlight at all.
    EXPECT_TRUE(segments(stack, {2, 2}, NSTextLayoutManagerSegmentType::highlight).empty());
}

TEST(NSTextLayoutManager, AnEmptyRangeGivesOneZeroWidthSegment)
{
    struct Case {
        NSString text;
        NSInteger location;
        bool secondLine;
    };
    // Location 3 follows a separator, so its caret belongs on the second line. In "ab\n" that is
    // the extra line, and in an empty text the only one; both are found without asking for the
    // extra line.
    for (const auto& c : {Case{"ab\ncd", 1, false}, Case{"ab\ncd", 3, true}, Case{"ab\n", 3, true}, Case{"", 0, false}}) {
        TextStack stack(c.text, 300);
        auto carets = segments(stack, {c.location, 0}, NSTextLayoutManagerSegmentType::selection,
                               NSTextLayoutManagerSegmentOptions::rangeNotRequired);
        ASSERT_EQ(carets.size(), 1u) << c.text.utf8() << " " << c.location;
        EXPECT_FALSE(carets[0].range.has_value());
        EXPECT_EQ(carets[0].frame.size.width, 0);
        EXPECT_GT(carets[0].frame.size.height, 0);
        EXPECT_EQ(carets[0].frame.minY() > 0, c.secondLine) << c.text.utf8() << " " << c.location;
        // Without the option the same caret comes back with its range, which is empty and lies at
        // the location itself.
        auto ranged = segments(stack, {c.location, 0}, NSTextLayoutManagerSegmentType::selection);
        ASSERT_EQ(ranged.size(), 1u);
        EXPECT_EQ(ranged[0].range, NSTextRange(NSTextLocation(c.location)));
    }
}

TEST(NSTextLayoutManager, SubstringsKeepComposedSequencesWhole)
{
    // In UTF-16 units: "a" is 0, "e" and its accent are 1 and 2, the three emoji with their two
    // joiners are 3 to 10, and "!" is 11. Each emoji takes two units and a joiner one, which makes
    // 8.
    TextStack stack(u"ae\u0301\U0001F469\u200D\U0001F469\u200D\U0001F467!");
    std::vector<NSString> parts;
    std::vector<NSRange> ranges;
    stack.layoutManager->enumerateSubstringsFromLocation(
        NSTextLocation(2), NSStringEnumerationOptions::byComposedCharacterSequences,
        [&](const std::optional<NSString>& substring, NSTextRange range, NSTextRange, bool&) {
            parts.push_back(*substring);
            ranges.push_back(range.nsRange());
        });
    // From inside "e\u0301": the whole sequence comes first.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], NSString(u"e\u0301"));
    EXPECT_EQ(parts[1], NSString(u"\U0001F469\u200D\U0001F469\u200D\U0001F467"));
    EXPECT_EQ(parts[2], NSString("!"));
    EXPECT_EQ(ranges, (std::vector<NSRange>{{1, 2}, {3, 8}, {11, 1}}));
}

TEST(NSTextLayoutManager, ANewContainerWidthLaysTheSameFragmentsOutAgain)
{
    TextStack stack("abcd efgh ijkl mnop qrst uvwx yz01 2345.", 100);
    auto narrow = stack.fragments();
    // The count has to be taken now: the fragment stays the same object and has its new lines once
    // the container is wider.
    std::size_t lines = narrow[0]->textLineFragments().size();
    stack.layoutManager->textContainer()->setSize({1000, NSTextContainerLargestSize});
    auto wide = stack.fragments();
    EXPECT_EQ(wide[0], narrow[0]);
    EXPECT_LT(wide[0]->textLineFragments().size(), lines);
    EXPECT_EQ(wide[0]->layoutFragmentFrame().size.width, 1000);
}
