/*
 * Checks that a text stack links the storage, layout manager and container it is given, and that
 * geometry and per-run queries work through those links. Glyph positions in the tests are UTF-16
 * positions in short strings, so expected ranges can be counted by hand. The lifetime test reads
 * the shared log recorder, which has to be cleared before the objects under test are made.
 */
#include "vynText/QORCustomUnderlineLayoutManager.h"
#include "vynText/QORLayoutManager.h"
#include "vynText/QORTextStack.h"

#include "RecordingLogger.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

// Counts the end-of-life lines in the recorder, matching both logger name and exact text, so other
// log output does not disturb the count.
std::size_t deinitLines()
{
    auto records = RecordingLogger::records();
    return std::size_t(std::count_if(records.begin(), records.end(), [](const auto& record) {
        return record.name == "textKit" && record.message == "(Memory) ~~~";
    }));
}

}  // namespace

TEST(QORTextStack, WiresItsPartsAndMeasuresInItsContainer)
{
    auto storage = std::make_shared<NSTextStorage>(NSString("one\r\ntwo\rthree"));
    auto layoutManager = std::make_shared<NSLayoutManager>();
    auto container = std::make_shared<NSTextContainer>(CGSize(300, NSTextContainerLargestSize));
    QORTextStack stack(storage, layoutManager, container);

    // A fatal assertion, because the next line indexes the list and an empty one must end the test
    // first.
    ASSERT_EQ(storage->layoutManagers().size(), 1u);
    EXPECT_EQ(storage->layoutManagers()[0], layoutManager);
    EXPECT_EQ(layoutManager->textStorage(), storage.get());
    ASSERT_EQ(layoutManager->textContainers().size(), 1u);
    EXPECT_EQ(layoutManager->textContainers()[0], container);
    EXPECT_EQ(container->layoutManager(), layoutManager.get());

    // "two" sits on the second line, after the "\r\n".
    CGRect two = stack.boundingRectForGlyphRange({5, 3});
    EXPECT_EQ(two, layoutManager->boundingRectForGlyphRange({5, 3}, *container));
    EXPECT_EQ(two.minY(), layoutManager->lineFragmentRectForGlyphAtIndex(5).minY());
    EXPECT_GT(two.minY(), 0);
    // In "one\r\ntwo\rthree" the letters of "two" are 5 to 7 and the "\r" is 8. The query returns
    // four glyphs, not three, since the line's terminator is included. The inset keeps the
    // rectangle from touching the neighbouring lines.
    EXPECT_EQ(stack.glyphRangeForBoundingRect(two.insetBy(1, 1)), NSMakeRange(5, 4));
}

TEST(QORTextStack, TheStackAndTheCustomLayoutManagerTraceTheirEnd)
{
    RecordingLogger::clear();
    {
        // The stack holds the sole lasting references to its parts, so leaving this block destroys
        // the layout manager along with the stack, giving one line each.
        QORTextStack stack(std::make_shared<NSTextStorage>(), std::make_shared<QORCustomUnderlineLayoutManager>(),
                           std::make_shared<NSTextContainer>());
        EXPECT_EQ(deinitLines(), 0u);
    }
    EXPECT_EQ(deinitLines(), 2u);
}

TEST(QORLayoutManager, PassesLineFragmentsAndTemporaryAttributesWithTheirRun)
{
    QORTextStack stack(std::make_shared<NSTextStorage>(NSString("ab\r\ncd")), std::make_shared<NSLayoutManager>(),
                       std::make_shared<NSTextContainer>());
    // The range {1, 4} covers characters 1 to 4 of six, so index 2 must report the whole run,
    // while 0 lies before it and 6 is the end of the text.
    stack.layoutManager()->addTemporaryAttribute("mark", 3, {1, 4});
    QORLayoutManager wrapper(*stack.layoutManager());

    auto inside = wrapper.temporaryAttributesAtCharacterIndex(2);
    ASSERT_NE(inside.attributes.find("mark"), nullptr);
    EXPECT_EQ(inside.attributes.find("mark")->intValue(), 3);
    EXPECT_EQ(inside.effectiveRange, NSMakeRange(1, 4));
    EXPECT_TRUE(wrapper.temporaryAttributesAtCharacterIndex(0).attributes.empty());
    EXPECT_TRUE(wrapper.temporaryAttributesAtCharacterIndex(6).attributes.empty());

    std::vector<NSRange> lines;
    wrapper.enumerateLineFragmentsForGlyphRange({0, 6}, [&](CGRect, CGRect, NSTextContainer& container, NSRange glyphs, bool&) {
        EXPECT_EQ(&container, stack.textContainer().get());
        lines.push_back(glyphs);
    });
    // "ab\r\n" fills glyphs 0 to 3 and "cd" 4 and 5: the "\r\n" pair belongs to the line it ends
    // and makes no line of its own.
    EXPECT_EQ(lines, (std::vector<NSRange>{{0, 4}, {4, 2}}));
}
