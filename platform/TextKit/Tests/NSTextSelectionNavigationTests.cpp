/*
 * Checks where carets, selections, deletions and drags go in text with combined characters,
 * right-to-left words and wrapped lines. Most tests share the MixedText fixture, whose offsets are
 * listed at its string, and go through tables of a start, a direction, a destination and the
 * expected offset. A selection carries more than its ranges: its affinity decides which line a
 * wrap point belongs to and which end of a range moves, and it may hold the x that vertical moves
 * keep. Tests that make several moves therefore pass each result on to the next call.
 */
#include "TextKit/NSTextSelectionNavigation.h"

#include "TextStackTesting.h"

#include <gtest/gtest.h>

using testing_textkit::TextStack;

namespace {

using Direction = NSTextSelectionNavigation::Direction;
using Destination = NSTextSelectionNavigation::Destination;
using Modifier = NSTextSelectionNavigation::Modifier;
// Names for the two affinities, not for the directions, which are Direction::up and
// Direction::down. At a wrap point upstream means the end of the earlier line and downstream the
// start of the later one.
constexpr auto up = NSTextSelectionAffinity::upstream;
constexpr auto down = NSTextSelectionAffinity::downstream;

// "café 👩‍💻 ok\n" 0-14 (e and its accent 3-4, the ZWJ sequence 6-10), "ab שלום cd\n" 15-25 (the Hebrew word
// 18-21), and at 26-89 a paragraph that wraps into three lines at 200 points: 26-48, 49-76, 77-89 and its
// separator; the text ends at 90, after which comes the extra line.
const NSString mixed(u"cafe\u0301 \U0001F469\u200D\U0001F4BB ok\n"
                     u"ab \u05E9\u05DC\u05D5\u05DD cd\n"
                     u"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda\n");

// Lays the whole text out before each test, so that points and lines can be looked up at once.
// googletest makes a new fixture for each test, so no selection or layout is carried over.
struct MixedText : ::testing::Test {
    MixedText() { stack.fragments(); }

    NSTextSelection caret(NSInteger offset, NSTextSelectionAffinity affinity = down)
    {
        return NSTextSelection(NSTextLocation(offset), affinity);
    }
    // Affinity downstream makes the end the moving side and leaves the start as the anchor.
    NSTextSelection range(NSInteger from, NSInteger to)
    {
        return NSTextSelection({NSTextRange(NSTextLocation(from), NSTextLocation(to))}, down, NSTextSelectionGranularity::character);
    }
    // Turns ranges into pairs of start and end, not of start and length: {5, 5} is an empty range
    // at 5. Plain numbers are also easier to read when a test fails.
    static std::vector<std::pair<NSInteger, NSInteger>> offsets(const std::vector<NSTextRange>& ranges)
    {
        std::vector<std::pair<NSInteger, NSInteger>> result;
        for (const auto& range : ranges) result.emplace_back(range.location().offset(), range.endLocation().offset());
        return result;
    }
    // A point just right of the caret before the unit, on its line's middle, in the container.
    CGPoint pointAt(NSInteger offset)
    {
        // There must be a fragment at the offset, as the result is used unchecked.
        auto fragment = stack.layoutManager->textLayoutFragmentForLocation(NSTextLocation(offset));
        CGRect frame = fragment->layoutFragmentFrame();
        NSInteger local = offset - fragment->rangeInElement().location().offset();
        // Only the first line of the paragraph is looked at, so the offset has to lie on it. In
        // the wrapped paragraph that allows 26 to 48, but not 49.
        const auto& line = fragment->textLineFragments().front();
        CGRect bounds = line->typographicBounds();
        // Adds up three origins: the fragment's in the container, the line's in the fragment and
        // the character's in the line. The last one is looked up by the offset within the
        // paragraph, so 40 is asked for as 14.
        return {frame.origin.x + bounds.origin.x + line->locationForCharacterAtIndex(local).x + 1, frame.origin.y + bounds.midY()};
    }

    TextStack stack{mixed, 200};
    // Declared after the stack, because members are initialized in this order and the reference is
    // taken from the stack's layout manager.
    NSTextSelectionNavigation& navigation = stack.layoutManager->textSelectionNavigation();
};

} // namespace

TEST_F(MixedText, CaretsMoveByClustersWordsLinesAndParagraphsInEachDirection)
{
    struct Case {
        const char* label;
        NSInteger from;
        NSTextSelectionAffinity affinity;
        Direction direction;
        Destination destination;
        NSInteger to;
        // Downstream unless a case says otherwise. Only the move forward to the end of a wrapped
        // line lands upstream, since 49 would otherwise show at the start of the next line.
        NSTextSelectionAffinity toAffinity = down;
    };
    // Left and right follow the screen, forward and backward the text. From 20 in the Hebrew word,
    // right gives 19 and forward gives 21. Affinity changes the start as well: 49 upstream is the
    // end of the first wrapped line, so down lands at 75 near the end of the second; 49 downstream
    // is the start of the second, so down lands at 77, the start of the third. Moves to the end of
    // a line or paragraph stop in front of the separator, at 89 or 25, and a paragraph move from
    // there goes on to the next paragraph.
    const Case cases[] = {
        {"right over e and its accent", 3, down, Direction::right, Destination::character, 5},
        {"left back over them", 5, down, Direction::left, Destination::character, 3},
        {"forward over the ZWJ sequence", 6, down, Direction::forward, Destination::character, 11},
        {"backward over the ZWJ sequence", 11, down, Direction::backward, Destination::character, 6},
        {"right over a paragraph's end", 14, down, Direction::right, Destination::character, 15},
        {"left over a paragraph's start", 15, down, Direction::left, Destination::character, 14},
        {"right inside Hebrew goes back in the text", 20, down, Direction::right, Destination::character, 19},
        {"left inside Hebrew goes on in the text", 20, down, Direction::left, Destination::character, 21},
        {"forward inside Hebrew stays logical", 20, down, Direction::forward, Destination::character, 21},
        {"forward at the end stays", 90, down, Direction::forward, Destination::character, 90},
        {"backward at the start stays", 0, down, Direction::backward, Destination::character, 0},
        {"word forward to the word's end", 0, down, Direction::forward, Destination::word, 5},
        {"word forward past a paragraph's end", 14, down, Direction::forward, Destination::word, 17},
        {"word forward over the Hebrew word", 17, down, Direction::forward, Destination::word, 22},
        {"word backward to the Hebrew word's start", 22, down, Direction::backward, Destination::word, 18},
        {"word backward past a paragraph's start", 15, down, Direction::backward, Destination::word, 12},
        {"word right in a left-to-right paragraph", 26, down, Direction::right, Destination::word, 31},
        {"line forward stops at the wrap point", 30, down, Direction::forward, Destination::line, 49, up},
        {"line backward", 40, down, Direction::backward, Destination::line, 26},
        {"line backward from a wrap point leaning upstream", 49, up, Direction::backward, Destination::line, 26},
        {"line forward on the paragraph's last line", 80, down, Direction::forward, Destination::line, 89},
        {"paragraph forward to its text's end", 16, down, Direction::forward, Destination::paragraph, 25},
        {"paragraph forward from there to the next one's", 25, down, Direction::forward, Destination::paragraph, 89},
        {"paragraph backward to its start", 20, down, Direction::backward, Destination::paragraph, 15},
        {"paragraph backward from there to the previous one's", 15, down, Direction::backward, Destination::paragraph, 0},
        {"up on the first line goes to the start", 3, down, Direction::up, Destination::character, 0},
        {"down on the last text line reaches the extra line", 80, down, Direction::down, Destination::character, 90},
        {"down on the extra line goes to the end", 90, down, Direction::down, Destination::character, 90},
        {"a wrap point leaning upstream moves down within its paragraph", 49, up, Direction::down, Destination::character, 75},
        {"the same point leaning downstream moves to the last line", 49, down, Direction::down, Destination::character, 77},
    };
    for (const auto& c : cases) {
        // The first false asks for a move and not an extension: the result has to be one empty
        // range.
        auto result = navigation.destinationSelectionForTextSelection(caret(c.from, c.affinity), c.direction, c.destination,
                                                                      false, false);
        ASSERT_TRUE(result) << c.label;
        ASSERT_EQ(result->textRanges().size(), 1u) << c.label;
        EXPECT_EQ(result->textRanges().front(), NSTextRange(NSTextLocation(c.to))) << c.label;
        EXPECT_EQ(result->affinity(), c.toAffinity) << c.label;
    }
}

TEST_F(MixedText, ARangeCollapsesToTheSideOfTheMoveOrMovesOnFromIt)
{
    struct Case {
        const char* label;
        Direction direction;
        Destination destination;
        NSInteger to;
    };
    // The range holds the accented letter, a space and the emoji. Moving by character only
    // collapses it to one of its ends, 11 or 3, and goes no further. Moving by word starts from
    // that end and does move on: forward from 11 to 14, backward from 3 to 0.
    const Case cases[] = {
        {"right", Direction::right, Destination::character, 11},
        {"left", Direction::left, Destination::character, 3},
        {"backward", Direction::backward, Destination::character, 3},
        {"word forward from the end", Direction::forward, Destination::word, 14},
        {"word backward from the start", Direction::backward, Destination::word, 0},
    };
    for (const auto& c : cases) {
        auto result = navigation.destinationSelectionForTextSelection(range(3, 11), c.direction, c.destination, false, false);
        ASSERT_TRUE(result) << c.label;
        EXPECT_EQ(result->textRanges(), std::vector{NSTextRange(NSTextLocation(c.to))}) << c.label;
    }
    // A selection without ranges has no place to move from, so there is no result.
    EXPECT_FALSE(navigation.destinationSelectionForTextSelection(NSTextSelection({}, down, NSTextSelectionGranularity::character),
                                                                  Direction::forward, Destination::character, false, false));
}

TEST_F(MixedText, ExtendingKeepsTheAnchorAndCrossesIt)
{
    // Extends a selection by one move. The check is an EXPECT because the ASSERT macros of
    // googletest can only be used in functions that return void; on failure the selection it was
    // given goes on, so that an empty result is not read.
    auto step = [&](const NSTextSelection& from, Direction direction, Destination destination) {
        auto result = navigation.destinationSelectionForTextSelection(from, direction, destination, true, false);
        EXPECT_TRUE(result);
        return result.value_or(from);
    };
    NSTextSelection grown = step(caret(5), Direction::backward, Destination::character);
    EXPECT_EQ(offsets(grown.textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{3, 5}}));
    // Upstream tells that the start is now the moving end and 5 the anchor. The next step relies
    // on it: it moves from 3 back to 0 and leaves 5 alone.
    EXPECT_EQ(grown.affinity(), up);
    grown = step(grown, Direction::backward, Destination::word);
    EXPECT_EQ(offsets(grown.textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{0, 5}}));
    // Forward from the moving start, past the anchor.
    grown = step(grown, Direction::forward, Destination::word);
    // The word that starts at 0 ends at 5, which is the anchor, so the range becomes empty there.
    // Only the following step goes past it, and the affinity turns downstream.
    EXPECT_EQ(offsets(grown.textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{5, 5}}));
    grown = step(grown, Direction::forward, Destination::word);
    EXPECT_EQ(offsets(grown.textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{5, 14}}));
    EXPECT_EQ(grown.affinity(), down);
    EXPECT_EQ(grown.anchorLocation(), NSTextLocation(5));
}

TEST(NSTextSelectionNavigation, UpAndDownKeepTheXOfTheFirstCaretAcrossAShortLine)
{
    TextStack stack("abcdefgh\nab\nabcdefgh", 200);
    auto& navigation = stack.layoutManager->textSelectionNavigation();
    // Offset 6 is in the first line. The second has its text at 9 and 10 and ends at 11, and the
    // third starts at 12, so the same column there is 18.
    NSTextSelection selection(NSTextLocation(6), NSTextSelectionAffinity::downstream);
    struct Step {
        Direction direction;
        NSInteger to;
    };
    for (const auto& step : {Step{Direction::down, 11}, Step{Direction::down, 18}, Step{Direction::up, 11}, Step{Direction::up, 6}}) {
        auto moved = navigation.destinationSelectionForTextSelection(selection, step.direction, Destination::character, false, false);
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->textRanges().front().location(), NSTextLocation(step.to)) << step.to;
        EXPECT_TRUE(moved->anchorPositionOffset());
        // Passing the result on is what keeps the x. A new caret at 11 would know only the end of
        // "ab" and go down to 14 instead of 18.
        selection = *moved;
    }
    auto sideways = navigation.destinationSelectionForTextSelection(selection, Direction::right, Destination::character, false, false);
    ASSERT_TRUE(sideways);
    // A sideways move drops the kept x, so that the next move up or down starts from the new
    // place.
    EXPECT_FALSE(sideways->anchorPositionOffset());
}

TEST_F(MixedText, DeletionRangesCoverWhatTheDestinationSkips)
{
    struct Case {
        const char* label;
        NSInteger caret;
        Direction direction;
        Destination destination;
        // With this set, deleting backward takes just the last part of a combined character: from
        // 5 it removes the accent at 4 and leaves the "e".
        bool decomposes;
        std::vector<std::pair<NSInteger, NSInteger>> ranges;
    };
    // Ranges run from the caret to where the same move would put it, with one end at the caret.
    // The line case from 30 therefore ends at 49 and takes the space at the wrap point along. At
    // 25, already the end of the paragraph's text, deleting to the paragraph's end takes the
    // separator alone and not the next paragraph. With nothing to delete the list is empty.
    const Case cases[] = {
        {"backward takes e with its accent", 5, Direction::backward, Destination::character, false, {{3, 5}}},
        {"backward with decomposition takes the accent", 5, Direction::backward, Destination::character, true, {{4, 5}}},
        {"backward takes the whole ZWJ sequence", 11, Direction::backward, Destination::character, false, {{6, 11}}},
        {"forward at a paragraph's end takes its separator", 14, Direction::forward, Destination::character, false, {{14, 15}}},
        {"word backward", 22, Direction::backward, Destination::word, false, {{18, 22}}},
        {"line backward", 40, Direction::backward, Destination::line, false, {{26, 40}}},
        {"line forward to the wrap point", 30, Direction::forward, Destination::line, false, {{30, 49}}},
        {"paragraph backward", 20, Direction::backward, Destination::paragraph, false, {{15, 20}}},
        {"paragraph forward at its end takes the separator", 25, Direction::forward, Destination::paragraph, false, {{25, 26}}},
        {"nothing before the start", 0, Direction::backward, Destination::character, false, {}},
        {"nothing after the end", 90, Direction::forward, Destination::line, false, {}},
    };
    for (const auto& c : cases) {
        auto ranges = navigation.deletionRangesForTextSelection(caret(c.caret), c.direction, c.destination, c.decomposes);
        EXPECT_EQ(offsets(ranges), c.ranges) << c.label;
    }
    // A range that is not empty is itself what gets deleted. The destination is not used to widen
    // it: by word backward from 3 the deletion would otherwise begin at 0.
    auto selected = navigation.deletionRangesForTextSelection(range(3, 11), Direction::backward, Destination::word, false);
    EXPECT_EQ(offsets(selected), (std::vector<std::pair<NSInteger, NSInteger>>{{3, 11}}));
}

TEST_F(MixedText, PointsMakeCaretsAndDragsStretchTheFirstAnchor)
{
    // The location is 0 in each call, also for points in later paragraphs; the results are offsets
    // in the whole document. An empty list of anchors stands for a click with no selection before
    // it.
    auto atPoint = [&](CGPoint point, std::vector<NSTextSelection> anchors, Modifier modifiers) {
        return navigation.textSelectionsInteractingAtPoint(point, NSTextLocation(0), anchors, modifiers, true, CGRect());
    };
    auto click = atPoint(pointAt(13), {}, Modifier::none);
    ASSERT_EQ(click.size(), 1u);
    EXPECT_EQ(click[0].textRanges(), std::vector{NSTextRange(NSTextLocation(13))});
    // Points outside the text still give a caret: far below it the end of the document, above it
    // the start.
    EXPECT_EQ(atPoint({10, 10000}, {}, Modifier::none)[0].textRanges().front().location(), NSTextLocation(90));
    EXPECT_EQ(atPoint({0, -5}, {}, Modifier::none)[0].textRanges().front().location(), NSTextLocation(0));

    auto drag = atPoint(pointAt(40), {caret(13)}, Modifier::extend);
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_EQ(offsets(drag[0].textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{13, 40}}));
    // The next drag starts from the same anchor, even back across it.
    auto back = atPoint(pointAt(2), drag, Modifier::extend);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(offsets(back[0].textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{2, 13}}));
    EXPECT_EQ(back[0].affinity(), up);
    // Without selecting, or without anchors, a drag only places a caret.
    EXPECT_EQ(navigation.textSelectionsInteractingAtPoint(pointAt(40), NSTextLocation(0), {caret(13)}, Modifier::extend, false,
                                                          CGRect())[0].textRanges(),
              std::vector{NSTextRange(NSTextLocation(40))});
}

TEST_F(MixedText, AVisualDragCoversWhatLiesBetweenOnScreen)
{
    // From after "ab " into the middle of the Hebrew word: on screen that spans the word's last letters.
    CGPoint inside = pointAt(20);
    // Offset 17 is the space before the Hebrew word. The point at 20 lies on screen between the
    // letters 20 and 19, as the word runs from right to left.
    auto logical = navigation.textSelectionsInteractingAtPoint(inside, NSTextLocation(0), {caret(17)}, Modifier::extend, true, CGRect());
    auto visual = navigation.textSelectionsInteractingAtPoint(inside, NSTextLocation(0), {caret(17)},
                                                              Modifier::extend | Modifier::visual, true, CGRect());
    ASSERT_EQ(logical.size(), 1u);
    ASSERT_EQ(visual.size(), 1u);
    EXPECT_EQ(offsets(logical[0].textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{17, 20}}));
    // From left to right the screen shows the space 17, then the letters 21, 20, 19 and 18. Up to
    // the point that is 17, 21 and 20, which in the text makes two ranges, 17 to 18 and 20 to 22.
    // The logical drag takes 17 to 20 instead, with the letters 18 and 19 that lie beyond the
    // point.
    EXPECT_EQ(offsets(visual[0].textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{17, 18}, {20, 22}}));

    // Down into the next paragraph: the rest of the first line on screen, its separator, the start of the next.
    auto lines = navigation.textSelectionsInteractingAtPoint(pointAt(27), NSTextLocation(0), {caret(20)},
                                                             Modifier::extend | Modifier::visual, true, CGRect());
    ASSERT_EQ(lines.size(), 1u);
    // To the right of the caret at 20 the first line shows 19, 18, the space 22 and "cd". The
    // letters make the range 18 to 20; the space, "cd", the separator 25 and the "a" at 26 join
    // into 22 to 27. The letters 20 and 21 lie left of the caret and are left out.
    EXPECT_EQ(offsets(lines[0].textRanges()), (std::vector<std::pair<NSInteger, NSInteger>>{{18, 20}, {22, 27}}));
}
