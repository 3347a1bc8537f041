#include "vynFoundationExtensions/ArrayExtensions.h"

#include "Foundation/NSRegularExpression.h"
#include "Foundation/NSString.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qo {
namespace {

struct IntRange {
    NSInteger lowerBound, upperBound;
    IntRange(NSInteger lower, NSInteger upper) : lowerBound(lower), upperBound(upper) {}
    friend bool operator==(const IntRange&, const IntRange&) = default;
};

TEST(ArrayExtensionsTests, SafeAccessAndRemoval) {
    std::vector<int> one = {7};
    for (NSInteger bad : {NSInteger(-1), NSInteger(1)}) {
        EXPECT_FALSE(subscriptSafe(one, bad));
        EXPECT_FALSE(removeSafeAt(one, bad));
    }
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(subscriptSafe(one, 0), 7);
    EXPECT_EQ(removeSafeAt(one, 0), 7);
    EXPECT_TRUE(one.empty());
}

TEST(ArrayExtensionsTests, ChunksAndDictionaries) {
    const auto chunks = chunked(std::vector<int>{1, 2, 3, 4, 5, 6, 7}, 3);
    EXPECT_EQ(chunks, (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}, {7}}));
    EXPECT_TRUE(chunked(std::vector<int>{}, 3).empty());
    EXPECT_TRUE(chunked(std::vector<int>{1}, -2).empty());

    const std::vector<std::string> words = {"apple", "avocado", "banana"};
    const auto byInitial = dictionaryKeyedBy(words, [](const std::string& w) { return w.front(); });
    EXPECT_EQ(byInitial.size(), 2u);
    EXPECT_EQ(byInitial.at('a'), "avocado");
}

TEST(ArrayExtensionsTests, UniqueDuplicatesAndDifferences) {
    EXPECT_EQ(unique(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(unique(std::string("banana")), (std::vector<char>{'b', 'a', 'n'}));
    EXPECT_EQ(duplicates(std::vector<int>{1, 2, 2, 3, 3, 3}), (std::vector<int>{2, 3}));
    EXPECT_FALSE(hasDuplicates(std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(hasDuplicates(std::vector<std::string>{"x", "y", "x"}));
    EXPECT_EQ(subtracting(std::vector<int>{4, 1, 4, 2, 3}, {2, 9}), (std::vector<int>{4, 1, 3}));
}

TEST(ArrayExtensionsTests, SortedByReferenceOrderIsStable) {
    const std::vector<std::string> sorted = sortedByOrderOf<std::string>({"c", "x", "a", "y"}, {"a", "b", "c"});
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "c", "x", "y"}));
}

TEST(ArrayExtensionsTests, RemoveWhereLeavesTheArrayOnError) {
    std::vector<int> values = {1, 2, 3, 4};
    removeWhere(values, [](int v) { return v % 2 == 0; });
    EXPECT_EQ(values, (std::vector<int>{1, 3}));
    EXPECT_THROW(removeWhere(values, [](int v) -> bool { if (v == 3) throw std::runtime_error("no"); return true; }),
                 std::runtime_error);
    EXPECT_EQ(values, (std::vector<int>{1, 3}));
}

TEST(ArrayExtensionsTests, ConsecutiveRuns) {
    EXPECT_EQ(consecutiveRuns(std::vector<int>{5, 1, 2, 3, 7, 8}), (std::vector<std::vector<int>>{{1, 2, 3}, {5}, {7, 8}}));
    EXPECT_EQ(consecutiveRuns(std::vector<int>{1, 1, 2}), (std::vector<std::vector<int>>{{1}, {1, 2}}));
    EXPECT_TRUE(consecutiveRuns(std::vector<int>{}).empty());
}

TEST(ArrayExtensionsTests, MergedRangesJoinOverlappingAndTouchingRanges) {
    struct Case {
        std::vector<IntRange> input, merged;
    };
    const std::vector<Case> cases = {
        {{{5, 7}, {0, 3}, {2, 4}, {4, 5}, {9, 10}}, {{0, 7}, {9, 10}}},
        {{{0, 0}, {6, 6}}, {{6, 6}}},
        {{{0, 3}, {3, 5}}, {{0, 5}}},
        {{{1, 9}, {2, 3}}, {{1, 9}}},
        {{{3, 3}, {5, 6}}, {{3, 3}, {5, 6}}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(mergedRanges(c.input), c.merged);
}

TEST(ArrayExtensionsTests, FiltersByRegularExpressions) {
    const std::vector<std::string> texts = {"NSButton", "UIButton", "NSView", "label"};
    const auto ns = std::make_shared<NSRegularExpression>("^NS");
    const auto button = std::make_shared<NSRegularExpression>("Button$");
    EXPECT_EQ(filterMatchingAll(texts, {ns, button}), (std::vector<std::string>{"NSButton"}));
    EXPECT_EQ(filterMatchingNone(texts, {ns, button}), (std::vector<std::string>{"label"}));
    EXPECT_EQ(filterMatchingAll(texts, {}), texts);
    EXPECT_EQ(filterMatchingNone(texts, {}), texts);
    // Options reach the count: an anchored match must start at the beginning.
    const auto view = std::make_shared<NSRegularExpression>("View");
    EXPECT_EQ(filterMatchingAll(texts, {view}, NSRegularExpression::anchored), (std::vector<std::string>{}));
}

TEST(ArrayExtensionsTests, CStringsBecomeTexts) {
    const char* const cStrings[] = {"one", "caf\xC3\xA9", "bad\xFF"};
    EXPECT_EQ(arrayWithCStrings(cStrings, 3), (std::vector<std::string>{"one", "caf\xC3\xA9", "bad\xEF\xBF\xBD"}));
    EXPECT_TRUE(arrayWithCStrings(cStrings, 0).empty());
}

}  // namespace
}  // namespace qo
