/*
 * Checks text ranges and how a content storage splits its text into paragraphs and keeps that
 * split current. The tests edit through the text storage, then compare paragraph ranges, separator
 * lengths and object identity, the last showing what an edit leaves alone. Edited storages are
 * measured against a new one given the final text at once. The later tests attach a layout manager
 * or a delegate to see when paragraphs change and which ranges are asked for.
 */
#include "TextKit/NSTextContentStorage.h"

#include "Foundation/NSException.h"
#include "TextKit/NSTextLayoutManager.h"

#include <gtest/gtest.h>

namespace {

std::vector<NSRange> paragraphRanges(const NSTextContentStorage& storage)
{
    std::vector<NSRange> ranges;
    for (const auto& paragraph : storage.paragraphs()) ranges.push_back(paragraph->elementRange()->nsRange());
    return ranges;
}

// The reference split: a single insertion into an empty storage, so no earlier paragraphs can
// influence it.
std::vector<NSRange> freshRanges(const NSString& text)
{
    NSTextContentStorage storage;
    storage.textStorage()->replaceCharactersInRange({0, 0}, text);
    return paragraphRanges(storage);
}

} // namespace

TEST(NSTextRange, OrderContainmentAndIntersection)
{
    NSTextRange range = NSTextRange::fromNSRange({2, 3});
    EXPECT_TRUE(range.containsLocation(NSTextLocation(2)));
    EXPECT_FALSE(range.containsLocation(NSTextLocation(5)));
    EXPECT_TRUE(range.intersectsWithTextRange(NSTextRange::fromNSRange({4, 5})));
    EXPECT_FALSE(range.intersectsWithTextRange(NSTextRange::fromNSRange({5, 2})));
    // An empty range at the end location counts as intersecting, although 5 is not contained and a
    // non-empty range starting there does not intersect.
    EXPECT_TRUE(range.intersectsWithTextRange(NSTextRange(NSTextLocation(5))));
    EXPECT_EQ(range.textRangeByIntersectingWithTextRange(NSTextRange::fromNSRange({4, 5}))->nsRange(), (NSRange{4, 1}));
    // The union also covers the gap: 2 to 5 and 7 to 8 give 2 to 8, a length of 6.
    EXPECT_EQ(range.textRangeByFormingUnionWithTextRange(NSTextRange::fromNSRange({7, 1})).nsRange(), (NSRange{2, 6}));
    EXPECT_THROW(NSTextRange(NSTextLocation(3), NSTextLocation(2)), NSException);
}

TEST(NSTextContentStorage, ParagraphsEndAtEachKindOfSeparator)
{
    struct Case {
        NSString text;
        std::vector<NSRange> paragraphs;
        std::vector<NSInteger> separators;
    };
    // A separator belongs to the paragraph it ends, and a carriage return with its line feed
    // counts as one of length 2, so "a\r\nb\r" splits into {0, 3} and {3, 2}. A separator at the
    // end of the text starts no further empty paragraph, and empty text has no paragraphs.
    for (const auto& c : {Case{"", {}, {}}, Case{"ab", {{0, 2}}, {0}}, Case{"a\nb", {{0, 2}, {2, 1}}, {1, 0}},
                          Case{"a\r\nb\r", {{0, 3}, {3, 2}}, {2, 1}}, Case{u"a\u2029\n", {{0, 2}, {2, 1}}, {1, 1}},
                          Case{"\n\n", {{0, 1}, {1, 1}}, {1, 1}}}) {
        NSTextContentStorage storage;
        storage.textStorage()->replaceCharactersInRange({0, 0}, c.text);
        EXPECT_EQ(paragraphRanges(storage), c.paragraphs) << c.text.utf8();
        for (std::size_t i = 0; i < c.separators.size(); ++i)
            EXPECT_EQ(storage.paragraphs()[i]->separatorLength(), c.separators[i]) << c.text.utf8() << " " << i;
    }
}

// Each edit re-makes only the paragraphs it touches, yet leaves the paragraphs a fresh split would give.
TEST(NSTextContentStorage, EditsKeepTheParagraphsOfAFreshSplit)
{
    struct Case {
        NSString text;
        NSRange range;
        NSString replacement;
        std::size_t keptFromStart;  // paragraph objects before the edit that stay
    };
    // Several edits change a paragraph boundary. Appending "\n" to "ab\r" joins the two into one
    // separator, so even the first paragraph is re-made and none is expected to stay; appending
    // "c" to "ab\n" leaves the first alone. Removing {5, 1} from "ab\ncd\nef" merges the last two
    // paragraphs into "cdef".
    for (const auto& c : {Case{"ab\ncd\nef", {4, 0}, "X", 1}, Case{"ab\ncd\nef", {5, 1}, "", 1},
                          Case{"ab\ncd\nef", {4, 0}, "1\n2", 1}, Case{"ab\r", {3, 0}, "\n", 0},
                          Case{"ab\n", {3, 0}, "c", 1}, Case{"ab", {2, 0}, "\nc", 0}, Case{"ab\ncd", {0, 5}, "", 0},
                          Case{"ab\ncd\nef", {3, 3}, "", 1}, Case{"a\r\nb", {1, 1}, "", 0}, Case{"", {0, 0}, "x\n", 0}}) {
        NSTextContentStorage storage;
        storage.textStorage()->replaceCharactersInRange({0, 0}, c.text);
        // A copy of the list from before the edit, so the identity check below compares against
        // the old objects.
        auto before = storage.paragraphs();
        storage.textStorage()->replaceCharactersInRange(c.range, c.replacement);
        NSString after = storage.textStorage()->string();
        EXPECT_EQ(paragraphRanges(storage), freshRanges(after)) << c.text.utf8() << " -> " << after.utf8();
        // The count is a minimum: paragraphs after it may be kept or re-made without failing the
        // test.
        for (std::size_t i = 0; i < c.keptFromStart; ++i) EXPECT_EQ(storage.paragraphs()[i], before[i]) << c.text.utf8();
        // Matching ranges would not reveal stale contents, so each paragraph's own string is
        // compared with its slice of the text.
        for (const auto& paragraph : storage.paragraphs()) {
            EXPECT_EQ(paragraph->attributedString().string(),
                      after.substringWithRange(paragraph->elementRange()->nsRange()));
        }
    }
}

TEST(NSTextContentStorage, LaterParagraphsMoveAndKeepTheirObjects)
{
    NSTextContentStorage storage;
    storage.textStorage()->replaceCharactersInRange({0, 0}, "ab\ncd\nef");
    auto third = storage.paragraphs()[2];
    // One character becomes three, so "ef" moves from {6, 2} to {8, 2}. The object fetched before
    // the edit must report the new range itself.
    storage.textStorage()->replaceCharactersInRange({0, 1}, "xyz");
    EXPECT_EQ(storage.paragraphs()[2], third);
    EXPECT_EQ(third->elementRange()->nsRange(), (NSRange{8, 2}));
}

TEST(NSTextContentStorage, ATransactionReachesTheLayoutManagersOnce)
{
    NSTextContentStorage storage;
    auto layoutManager = std::make_shared<NSTextLayoutManager>();
    storage.addTextLayoutManager(layoutManager);
    storage.textStorage()->replaceCharactersInRange({0, 0}, "ab\ncd");
    auto first = layoutManager->textLayoutFragmentForLocation(NSTextLocation(0));
    storage.performEditingTransaction([&] {
        storage.textStorage()->replaceCharactersInRange({3, 0}, "x");
        // Position 4 counts the "x" just inserted at 3: the text changes at once to "ab\nxycd",
        // while the paragraphs wait for the transaction to end.
        storage.textStorage()->replaceCharactersInRange({4, 0}, "y");
        EXPECT_TRUE(storage.hasEditingTransaction());
        // Not yet told: the layout manager still answers the old paragraphs.
        EXPECT_EQ(storage.paragraphs()[1]->attributedString().string(), NSString("cd"));
    });
    EXPECT_FALSE(storage.hasEditingTransaction());
    EXPECT_EQ(storage.paragraphs()[1]->attributedString().string(), NSString("xycd"));
    // The edits touch only the second paragraph, so the first one's layout fragment must still be
    // the same object.
    EXPECT_EQ(layoutManager->textLayoutFragmentForLocation(NSTextLocation(0)), first);
}

TEST(NSTextContentStorage, TheDelegateMakesTheParagraphs)
{
    class Upper : public NSTextContentStorageDelegate {
    public:
        std::shared_ptr<NSTextParagraph> textContentStorageTextParagraphWithRange(NSTextContentStorage& storage,
                                                                                 NSRange range) override
        {
            ranges.push_back(range);
            // No element range is given to the new paragraph here, yet {3, 2} is expected below,
            // so the storage has to assign it.
            return std::make_shared<NSTextParagraph>(
                NSAttributedString(storage.textStorage()->string().substringWithRange(range).uppercased()));
        }
        std::vector<NSRange> ranges;
    };
    Upper delegate;
    NSTextContentStorage storage;
    storage.textStorage()->replaceCharactersInRange({0, 0}, "ab\ncd");
    // The text is already in place at this point, so reading "CD" next shows that paragraphs made
    // before the delegate was set are replaced.
    storage.setDelegate(&delegate);
    EXPECT_EQ(storage.paragraphs()[1]->attributedString().string(), NSString("CD"));
    EXPECT_EQ(storage.paragraphs()[1]->elementRange()->nsRange(), (NSRange{3, 2}));
    // Dropping the earlier requests leaves only those of the edit: inserting at 4 grows {3, 2} to
    // {3, 3}, and the first paragraph is not asked for again.
    delegate.ranges.clear();
    storage.textStorage()->replaceCharactersInRange({4, 0}, "x");
    EXPECT_EQ(delegate.ranges, (std::vector<NSRange>{{3, 3}}));
}
