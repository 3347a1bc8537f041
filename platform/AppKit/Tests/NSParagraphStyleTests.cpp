/*
 * Checks the defaults of a paragraph style and that a copy takes over the alignment and tab stops
 * but can then change without affecting its source.
 */
#include "AppKit/NSParagraphStyle.h"

#include <gtest/gtest.h>

TEST(NSParagraphStyle, StartsNaturalWithTwelveLeftStopsAndCopiesItsSettings)
{
    NSParagraphStyle plain;
    EXPECT_EQ(plain.alignment(), NSTextAlignment::natural);
    ASSERT_EQ(plain.tabStops().size(), 12u);
    EXPECT_EQ(plain.tabStops().front(), NSTextTab(NSTextAlignment::left, 28));
    // The default stops are 28 apart, so the twelfth lies at 12 * 28 = 336.
    EXPECT_EQ(plain.tabStops().back(), NSTextTab(NSTextAlignment::left, 336));

    // A two-column menu title: one left stop at the detail's place.
    NSMutableParagraphStyle columns;
    columns.setAlignment(NSTextAlignment::left);
    columns.setTabStops({NSTextTab(NSTextAlignment::left, 120)});
    NSMutableParagraphStyle copy(columns);
    EXPECT_EQ(copy, columns);
    EXPECT_EQ(copy.tabStops(), std::vector<NSTextTab>{NSTextTab(NSTextAlignment::left, 120)});
    copy.addTabStop(NSTextTab(NSTextAlignment::right, 200));
    EXPECT_FALSE(copy == columns);
    EXPECT_EQ(columns.tabStops().size(), 1u);
}
