/*
 * Exercises two index containers: a path, which is an ordered list of indexes compared and hashed
 * by content, and a set, which reports its members as sorted ranges. The set is checked through
 * its ranges as well as by count and iteration, since touching ranges have to merge into one.
 */
#include "Foundation/NSException.h"
#include "Foundation/NSIndexPath.h"
#include "Foundation/NSIndexSet.h"

#include <gtest/gtest.h>

#include <unordered_set>

TEST(NSIndexPath, SectionAndItemAreTheFirstTwoIndexes) {
    // The item comes first in the call but second in the path, which is {1, 3}.
    auto path = NSIndexPath::indexPathForItem(3, 1);
    EXPECT_EQ(path.section(), 1);
    EXPECT_EQ(path.item(), 3);
    EXPECT_EQ(path.length(), 2u);
    EXPECT_EQ(path.indexPathByAddingIndex(9).indexAtPosition(2), 9);
    EXPECT_EQ(path.indexPathByRemovingLastIndex(), NSIndexPath({1}));
    EXPECT_THROW(NSIndexPath({1}).item(), NSException);
    EXPECT_THROW(path.indexAtPosition(2), NSException);
}

TEST(NSIndexPath, OrdersIndexByIndexWithPrefixesFirst) {
    EXPECT_LT(NSIndexPath({0, 5}), NSIndexPath({1, 0}));
    EXPECT_LT(NSIndexPath({1, 2}), NSIndexPath({1, 10}));
    EXPECT_LT(NSIndexPath({1}), NSIndexPath({1, 0}));
    std::unordered_set<NSIndexPath> paths{NSIndexPath::indexPathForItem(1, 0), NSIndexPath::indexPathForItem(1, 0)};
    EXPECT_EQ(paths.size(), 1u);
}

TEST(NSIndexSet, MergesTouchingRangesAndSplitsOnRemoval) {
    // A range is a start and a length, so {1, 3} covers 1 to 3 and {5, 1} only 5.
    NSIndexSet set{5, 1, 2, 3};
    EXPECT_EQ(set.ranges(), (std::vector<NSIndexSet::Range>{{1, 3}, {5, 1}}));
    set.addIndex(4);
    EXPECT_EQ(set.ranges(), (std::vector<NSIndexSet::Range>{{1, 5}}));
    // This takes 2 and 3 out of the middle of 1 to 5, which leaves 1 alone and 4 to 5.
    set.removeIndexesInRange({2, 2});
    EXPECT_EQ(set.ranges(), (std::vector<NSIndexSet::Range>{{1, 1}, {4, 2}}));
    EXPECT_EQ(set.count(), 3u);
    EXPECT_EQ(std::vector<std::uint64_t>(set.begin(), set.end()), (std::vector<std::uint64_t>{1, 4, 5}));
}

TEST(NSIndexSet, Queries) {
    auto set = NSIndexSet::indexSetWithIndexesInRange({10, 5});
    set.addIndex(20);
    EXPECT_TRUE(set.containsIndex(10));
    EXPECT_TRUE(set.containsIndex(14));
    // The range starts at 10 with length 5, so 14 is its last index.
    EXPECT_FALSE(set.containsIndex(15));
    EXPECT_FALSE(set.containsIndex(9));
    EXPECT_TRUE(set.containsIndexes({11, 12, 20}));
    EXPECT_FALSE(set.containsIndexes({14, 15}));
    EXPECT_EQ(set.firstIndex(), 10u);
    EXPECT_EQ(set.lastIndex(), 20u);
    // The search crosses the gap between the ranges; past either end of the set it gives nullopt.
    EXPECT_EQ(set.indexGreaterThanIndex(14), 20u);
    EXPECT_EQ(set.indexGreaterThanIndex(20), std::nullopt);
    EXPECT_EQ(set.indexLessThanIndex(20), 14u);
    EXPECT_EQ(set.indexLessThanIndex(10), std::nullopt);

    NSIndexSet empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.firstIndex(), std::nullopt);
    EXPECT_EQ(empty.begin(), empty.end());

    set.removeIndexes({10, 11, 12, 13, 14});
    EXPECT_EQ(set, NSIndexSet{20});
}
