/*
 * Tests a text stack without any view: how its container follows sizes and wrapping, how ranges
 * are sorted and read as text, and which ranges a deletion covers. Selections are either passed in
 * or set on the stack's layout manager, and range results come back in a chosen order, deletions
 * ascending. Text offsets count UTF-16 units, so a combining accent has an offset of its own
 * although it belongs to the cluster before it. Log records are cleared after set-up so that only
 * the tested calls are counted.
 */
#include "vynTextUI/TextKit2/Types/CTextStack.h"

#include "RecordingLogger.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

// Expected as the height in every container size here, and as the width too while lines do not
// wrap.
constexpr CGFloat unlimited = 1.7976931348623157e308;

struct Stack {
    // The text is inserted into an empty storage, and the records this leaves are dropped before
    // the test body begins.
    explicit Stack(const NSString& text = "")
    {
        stack.textStorage->replaceCharactersInRange({0, 0}, text);
        RecordingLogger::clear();
    }
    CTextStack stack{std::make_shared<NSTextLayoutManager>()};
};

// Filters by logger name and message, so records from other parts do not disturb the counts.
std::vector<std::string> containerLines()
{
    std::vector<std::string> lines;
    for (const auto& record : RecordingLogger::records())
        if (record.name == "appKit" && record.message == "Container size changed") lines.push_back(record.text);
    return lines;
}

NSTextRange range(NSInteger from, NSInteger to) { return NSTextRange(NSTextLocation(from), NSTextLocation(to)); }
NSTextSelection caret(NSInteger at) { return NSTextSelection(NSTextLocation(at), NSTextSelectionAffinity::downstream); }

std::vector<std::pair<NSInteger, NSInteger>> bounds(const std::vector<SUTF16Range>& ranges)
{
    std::vector<std::pair<NSInteger, NSInteger>> result;
    for (const auto& range : ranges) result.emplace_back(range.lowerBound, range.upperBound);
    return result;
}

} // namespace

TEST(CTextStack, ANewStackWrapsAtWidth100WithoutPaddingAndLogsNothing)
{
    RecordingLogger::clear();
    CTextStack stack(std::make_shared<NSTextLayoutManager>());
    EXPECT_EQ(stack.textContainer->size(), CGSize(100, unlimited));
    EXPECT_EQ(stack.textContainer->lineFragmentPadding(), 0);
    EXPECT_TRUE(stack.shouldWrapLines());
    EXPECT_TRUE(stack.textContainer->widthTracksTextView());
    EXPECT_EQ(stack.textLayoutManager->textContentManager(), stack.textContentStorage.get());
    EXPECT_EQ(stack.textLayoutManager->textContainer(), stack.textContainer.get());
    EXPECT_EQ(stack.textStorage, stack.textContentStorage->textStorage());
    EXPECT_EQ(&stack.textSelectionNavigation(), &stack.textLayoutManager->textSelectionNavigation());
    EXPECT_TRUE(containerLines().empty());
}

TEST(CTextStack, TheContainerChangesAndLogsOnlyWhenItsWidthDoes)
{
    Stack fixture;
    CTextStack& stack = fixture.stack;
    struct Step {
        const char* label;
        std::function<void()> act;
        CGFloat width;
        std::size_t lines;
    };
    // The steps run on one stack and build on each other, so their order matters. The line count
    // is a running total: 300 gives the first record, wrapping off the second, and 250 the third.
    // Heights such as 40 and 90 are ignored, so a change in height alone logs nothing.
    const Step steps[] = {
        {"a wrapping width", [&] { stack.setContainerSize({300, 40}); }, 300, 1},
        {"the same width again", [&] { stack.setContainerSize({300, 90}); }, 300, 1},
        {"wrapping off", [&] { stack.applyLineWrapping(false); }, unlimited, 2},
        {"wrapping off again", [&] { stack.applyLineWrapping(false); }, unlimited, 2},
        {"a size while not wrapping", [&] { stack.setContainerSize({200, 40}); }, unlimited, 2},
        {"wrapping on keeps the unlimited width", [&] { stack.applyLineWrapping(true); }, unlimited, 2},
        {"the next size narrows it", [&] { stack.setContainerSize({250, 40}); }, 250, 3},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(stack.textContainer->size(), CGSize(step.width, unlimited)) << step.label;
        EXPECT_EQ(containerLines().size(), step.lines) << step.label;
    }
    EXPECT_TRUE(stack.shouldWrapLines());
    ASSERT_FALSE(containerLines().empty());
    EXPECT_NE(containerLines().back().find("size"), std::string::npos);
    EXPECT_NE(containerLines().back().find("250"), std::string::npos);

    // The plain setter only stores the flag.
    stack.setShouldWrapLines(false);
    // The flag is now off, yet the container still tracks the view and keeps its 250. Only
    // applyLineWrapping() carries the change over to it.
    EXPECT_TRUE(stack.textContainer->widthTracksTextView());
    EXPECT_EQ(stack.textContainer->size().width, 250);
}

TEST(CTextStack, RangesSortByStartThenShorterFirstAndDescendingReversesThat)
{
    Stack fixture("0123456789ab");
    CTextStack& stack = fixture.stack;
    // Two ranges share the start 5, so their ends decide: 7 comes before 9 when ascending.
    // Descending is the exact reverse, with the longer one first.
    const std::vector<SUTF16Range> offsets{{5, 9}, {2, 4}, {5, 7}};
    EXPECT_EQ(bounds(stack.sortedOffsetRanges(offsets, ETextRangeSortOrder::ascending)),
              (std::vector<std::pair<NSInteger, NSInteger>>{{2, 4}, {5, 7}, {5, 9}}));
    EXPECT_EQ(bounds(stack.sortedOffsetRanges(offsets, ETextRangeSortOrder::descending)),
              (std::vector<std::pair<NSInteger, NSInteger>>{{5, 9}, {5, 7}, {2, 4}}));
    EXPECT_EQ(stack.sortedTextRanges({range(5, 9), range(2, 4), range(5, 7)}, ETextRangeSortOrder::ascending),
              (std::vector{range(2, 4), range(5, 7), range(5, 9)}));

    // Selections: all their ranges, flattened, in the chosen order.
    EXPECT_TRUE(stack.selectedTextRanges(ETextRangeSortOrder::ascending).empty());
    EXPECT_TRUE(stack.offsetRanges({}, ETextRangeSortOrder::ascending).empty());
    std::vector<NSTextSelection> selections{
        NSTextSelection({range(5, 9), range(10, 11)}, NSTextSelectionAffinity::downstream, NSTextSelectionGranularity::character),
        NSTextSelection({range(2, 4)}, NSTextSelectionAffinity::downstream, NSTextSelectionGranularity::character)};
    stack.textLayoutManager->setTextSelections(selections);
    // The first selection has two ranges and the second one. They are sorted together, so the
    // grouping by selection is lost.
    EXPECT_EQ(stack.selectedTextRanges(ETextRangeSortOrder::descending), (std::vector{range(10, 11), range(5, 9), range(2, 4)}));
    // With {} in place of selections, those set on the layout manager are used.
    EXPECT_EQ(stack.selectedTextRanges({}, ETextRangeSortOrder::ascending), (std::vector{range(2, 4), range(5, 9), range(10, 11)}));
    EXPECT_EQ(bounds(stack.offsetRanges(selections, ETextRangeSortOrder::ascending)),
              (std::vector<std::pair<NSInteger, NSInteger>>{{2, 4}, {5, 9}, {10, 11}}));
}

TEST(CTextStack, TheTextOfARangeTakesAStraddlingClusterWhole)
{
    // "cafe" + combining acute at 4, then " ok".
    Stack fixture(NSString(u"cafe\u0301 ok"));
    CTextStack& stack = fixture.stack;
    struct Case {
        NSTextRange range;
        NSString text;
    };
    // The "e" is at 3 and its accent at 4, so the cluster spans 3 to 5. The range 0 to 4 ends
    // inside it and is widened to 5, which keeps the accent. Empty ranges stay empty, even at 8,
    // the end of the text.
    const Case cases[] = {
        {range(0, 4), NSString(u"cafe\u0301")},
        {range(3, 5), NSString(u"e\u0301")},
        {range(5, 8), NSString(u" ok")},
        {range(2, 2), NSString("")},
        {range(8, 8), NSString("")},
    };
    for (const auto& c : cases) EXPECT_EQ(stack.string(c.range), c.text) << c.range.location().offset();
    // Several ranges give their texts in the order passed, without sorting.
    EXPECT_EQ(stack.strings({range(5, 8), range(0, 2)}), (std::vector<NSString>{" ok", "ca"}));
}

TEST(CTextStack, DeletionRangesComeFromTheNavigationSortedAscending)
{
    // "alpha beta" + combining acute after "beta" at 10, then " gamma".
    Stack fixture(NSString(u"alpha beta\u0301 gamma"));
    CTextStack& stack = fixture.stack;
    using Direction = CTextStack::Direction;
    using Destination = CTextStack::Destination;

    // By word, from the extended destination selection; later carets first, sorted out.
    auto words = stack.deletionOffsetRanges({caret(17), caret(8)}, Direction::backward, Destination::word, false);
    // "beta" starts at 6 and its accent is at 10, which puts "gamma" at 12 to 17. The caret at 8
    // deletes back to 6 and the one at 17 back to 12, and the results are in ascending order
    // although the carets were not.
    EXPECT_EQ(bounds(words), (std::vector<std::pair<NSInteger, NSInteger>>{{6, 8}, {12, 17}}));
    auto forward = stack.deletionTextRanges({caret(6)}, Direction::forward, Destination::word, false);
    // Runs to 11 and not 10, so the accent goes with its word.
    EXPECT_EQ(forward, std::vector{range(6, 11)});

    // By character a cluster, or its last scalar with decomposition.
    EXPECT_EQ(bounds(stack.deletionOffsetRanges({caret(11)}, Direction::backward, Destination::character, false)),
              (std::vector<std::pair<NSInteger, NSInteger>>{{9, 11}}));
    // The caret at 11 follows the accent. With decomposition only the accent at 10 is removed and
    // the "a" at 9 stays.
    EXPECT_EQ(bounds(stack.deletionOffsetRanges({caret(11)}, Direction::backward, Destination::character, true)),
              (std::vector<std::pair<NSInteger, NSInteger>>{{10, 11}}));

    // A selection the navigation finds no destination for gives nothing.
    NSTextSelection empty({}, NSTextSelectionAffinity::downstream, NSTextSelectionGranularity::character);
    EXPECT_TRUE(stack.deletionTextRanges({empty}, Direction::backward, Destination::word, false).empty());
    EXPECT_TRUE(stack.deletionTextRanges({}, Direction::backward, Destination::character, false).empty());
}

TEST(CTextStack, LocationsByOffsetAndTheCopyOnTheClipboard)
{
    Stack fixture("hello");
    CTextStack& stack = fixture.stack;
    EXPECT_EQ(stack.location(3), NSTextLocation(3));
    // The end of the text is a valid location; one past it and negative offsets give none.
    EXPECT_EQ(stack.location(5), NSTextLocation(5));
    EXPECT_FALSE(stack.location(6));
    EXPECT_FALSE(stack.location(-1));

    // Puts known text on the clipboard first, so that the check can pass only if the copy replaces
    // it.
    QGuiApplication::clipboard()->setText("earlier");
    stack.copyToPasteboard(NSString(u"caf\u00e9\n\u05e9"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"caf\u00e9\n\u05e9"));
}
