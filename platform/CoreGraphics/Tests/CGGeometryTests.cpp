/*
 * Pins down rectangle edge cases and the text form of geometry values.
 */
#include "CoreGraphics/CGGeometry.h"

#include <gtest/gtest.h>

TEST(CGRect, NegativeSizesAreNormalisedByTheAccessors) {
    // Runs from x 10 back to x 6.
    CGRect rect(10, 10, -4, 6);
    EXPECT_EQ(rect.minX(), 6);
    EXPECT_EQ(rect.maxX(), 10);
    EXPECT_EQ(rect.width(), 4);
    EXPECT_EQ(rect.standardized(), CGRect(6, 10, 4, 6));
}

TEST(CGRect, IntersectionOfDisjointRectsIsNull) {
    EXPECT_TRUE(CGRect(0, 0, 10, 10).intersection(CGRect(20, 20, 5, 5)).isNull());
    EXPECT_EQ(CGRect(0, 0, 10, 10).intersection(CGRect(5, 5, 10, 10)), CGRect(5, 5, 5, 5));
    // Null is the neutral element of a union.
    EXPECT_EQ(CGRect::null().unionWith(CGRect(1, 2, 3, 4)), CGRect(1, 2, 3, 4));
}

TEST(CGRect, ContainsIsHalfOpen) {
    CGRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.contains(CGPoint{0, 0}));
    EXPECT_FALSE(rect.contains(CGPoint{10, 5}));
    // The half-open rule is for points; a rectangle may reach the maximum edges.
    EXPECT_TRUE(rect.contains(CGRect(0, 0, 10, 10)));
}

TEST(CGRect, IntegralGrowsToWholeNumbers) {
    // The maximum edges 10.5 and 10.25 both go up to 11, while the minimum edges go down to 0.
    EXPECT_EQ(CGRect(0.5, 0.25, 10, 10).integral(), CGRect(0, 0, 11, 11));
}

TEST(CGGeometry, TextsUseTheShortestRoundTrippingForm) {
    EXPECT_EQ(toString(CGRect(1, 2.5, 0.1, -3)), "(1.0, 2.5, 0.1, -3.0)");
    EXPECT_EQ(toString(CGSize{100, 200}), "(100.0, 200.0)");
}
