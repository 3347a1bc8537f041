#include "vynFoundationExtensions/CGGeometryExtensions.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

struct RectCase {
    const char* name;
    CGRect actual;
    CGRect expected;
};

TEST(CGGeometryExtensionsTests, RectangleOperations) {
    const CGRect r(10, 20, 30, 40);
    const RectCase cases[] = {
        {"side", rectWithSide(5), CGRect(0, 0, 5, 5)},
        {"width", rectWithWidth(5), CGRect(0, 0, 5, 0)},
        {"width and height", rectWithWidth(5, 6), CGRect(0, 0, 5, 6)},
        {"size", rectWithSize({7, 8}), CGRect(0, 0, 7, 8)},
        {"origin", rectWithOrigin({7, 8}), CGRect(7, 8, 0, 0)},
        {"from before to", rectFrom({5, 5}, {2, 3}), CGRect(5, 5, -3, -2)},
        {"with x", withX(r, 1), CGRect(1, 20, 30, 40)},
        {"with y", withY(r, 1), CGRect(10, 1, 30, 40)},
        {"with width", withWidth(r, 1), CGRect(10, 20, 1, 40)},
        {"with height", withHeight(r, 1), CGRect(10, 20, 30, 1)},
        {"with origin", withOrigin(r, {1, 2}), CGRect(1, 2, 30, 40)},
        {"with size", withSize(r, {1, 2}), CGRect(10, 20, 1, 2)},
        {"inset by", insetBy(r, {1, 2, 3, 4}), CGRect(12, 21, 24, 36)},
        {"inset all", insetAll(r, 5), CGRect(15, 25, 20, 30)},
        {"inset past the size", insetAll(CGRect(0, 0, 15, 100), 10), CGRect(10, 10, -5, 80)},
        {"inset left", insetLeft(r, 5), CGRect(15, 20, 25, 40)},
        {"inset right", insetRight(r, 5), CGRect(10, 20, 25, 40)},
        {"inset top", insetTop(r, 5), CGRect(10, 25, 30, 35)},
        {"inset bottom", insetBottom(r, 5), CGRect(10, 20, 30, 35)},
        {"centred", centeredIn(CGRect(0, 0, 20, 10), CGRect(0, 0, 100, 100)), CGRect(40, 45, 20, 10)},
        // The standardised sizes measure; the origins and r's own negative width stay as stored.
        {"centred negative", centeredIn(CGRect(0, 0, -20, 10), CGRect(0, 0, 100, -100)), CGRect(40, 45, -20, 10)},
        {"integral", integral(CGRect(0.5, 0.5, 1, 1), NSAlignAllEdgesOutward), CGRect(0, 0, 2, 2)},
        {"fixed", rect320x240(), CGRect(0, 0, 320, 240)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected) << toString(c.actual);
    }
}

TEST(CGGeometryExtensionsTests, PrintBoundsWritesTheEdges) {
    const std::pair<CGRect, const char*> cases[] = {
        {CGRect(0, 0, 100, 50), "{minX=0.0; minY=0.0; maxX=100.0; maxY=50.0}\n"},
        {CGRect(10, 10, -2.5, -20), "{minX=7.5; minY=-10.0; maxX=10.0; maxY=10.0}\n"},
        {CGRect(0.1, 0, 0.2, 1e16), "{minX=0.1; minY=0.0; maxX=0.30000000000000004; maxY=1e+16}\n"},
    };
    for (const auto& [rect, line] : cases) {
        ::testing::internal::CaptureStdout();
        printBounds(rect);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), line);
    }
}

TEST(CGGeometryExtensionsTests, SizeOperations) {
    const std::pair<CGSize, CGSize> cases[] = {
        {sizeWithSide(3), {3, 3}},
        {sizeWithWidth(3), {3, 0}},
        {sizeWithHeight(3), {0, 3}},
        {sizeWithIntrinsicWidth(20), {20, -1}},
        {sizeWithIntrinsicHeight(20), {-1, 20}},
        {sizeFrom({1, 1}, {4, 0}), {3, -1}},
        {withWidth(CGSize{1, 2}, 5), {5, 2}},
        {withNoIntrinsicWidth(CGSize{1, 2}), {-1, 2}},
        {transposed(CGSize{1, 2}), {2, 1}},
        {swapped(CGSize{1, 2}), {2, 1}},
        {integral(CGSize{1.2, 2.7}, NSAlignAllEdgesNearest), {1, 3}},
        {defaultWindowSize, {640, 420}},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected) << toString(actual);
}

TEST(CGGeometryExtensionsTests, EmptyAndZeroSizes) {
    struct Case {
        CGSize size;
        bool empty, zero;
    };
    const Case cases[] = {
        {{0, 0}, true, true}, {{-1, 0}, true, true}, {{0, 5}, true, false},
        {{3, 4}, false, false}, {{-1, -2}, false, true}, {{4.9e-324, 0}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.size));
        EXPECT_EQ(isEmpty(c.size), c.empty);
        EXPECT_EQ(isZero(c.size), c.zero);
    }
}

TEST(CGGeometryExtensionsTests, SizeDictionaryForm) {
    AnyDictionary form = dictionaryRepresentation({3.5, 4});
    EXPECT_EQ(form, (AnyDictionary{{"Width", 3.5}, {"Height", 4.0}}));
    EXPECT_EQ(sizeWithDictionary(form), (CGSize{3.5, 4}));
    EXPECT_EQ(sizeWithDictionary({{"Width", 1}, {"Height", 2}}), (CGSize{1, 2}));
    EXPECT_EQ(sizeWithDictionary({{"Width", 1}}), std::nullopt);
    EXPECT_EQ(sizeWithDictionary({{"Width", 1}, {"Height", "2"}}), std::nullopt);
}

TEST(CGGeometryExtensionsTests, SizeOrderingIsNotTotal) {
    const CGSize a{1, 5}, b{2, 3};
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < a);
    EXPECT_FALSE(a <= b);
    EXPECT_FALSE(b <= a);
    EXPECT_TRUE(a > b);
    EXPECT_FALSE(a >= b);
    EXPECT_TRUE((CGSize{1, 1} <= CGSize{1, 1}));
    EXPECT_TRUE((CGSize{2, 2} >= CGSize{1, 1}));

    std::vector<CGSize> sorted = sortedByWidthThenHeight({{2, 1}, {1, 5}, {1, 3}, {1, 5}});
    EXPECT_EQ(sorted, (std::vector<CGSize>{{1, 3}, {1, 5}, {1, 5}, {2, 1}}));
}

}  // namespace
}  // namespace qo
