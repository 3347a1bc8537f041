/*
 * Builds small paths and compares their elements, covering point order, calls without a current
 * point, and appending. Element equality looks just at the points a type uses, so the expected
 * values leave the rest unset.
 */
#include "CoreGraphics/CGPath.h"

#include <gtest/gtest.h>

using Type = CGPathElementType;

TEST(CGPath, KeepsElementsInOrderWithThePlatformsPointOrder) {
    CGMutablePath path;
    path.moveTo({0, 0});
    path.addLineTo({10, 0});
    // The call names the end (10, 10) before the control (15, 5); the element below holds them the
    // other way round.
    path.addQuadCurveTo({10, 10}, {15, 5});
    path.addCurveTo({0, 10}, {8, 12}, {2, 12});
    path.closeSubpath();

    const auto& elements = path.elements();
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0], (CGPathElement{Type::moveToPoint, {CGPoint{0, 0}}}));
    EXPECT_EQ(elements[1], (CGPathElement{Type::addLineToPoint, {CGPoint{10, 0}}}));
    EXPECT_EQ(elements[2], (CGPathElement{Type::addQuadCurveToPoint, {CGPoint{15, 5}, CGPoint{10, 10}}}));
    EXPECT_EQ(elements[3], (CGPathElement{Type::addCurveToPoint, {CGPoint{8, 12}, CGPoint{2, 12}, CGPoint{0, 10}}}));
    EXPECT_EQ(elements[4].type, Type::closeSubpath);
    EXPECT_EQ(path.currentPoint(), (CGPoint{0, 0}));
}

TEST(CGPath, SegmentsWithoutACurrentPointAreIgnored) {
    CGPath path;
    path.addLineTo({1, 1});
    path.addCurveTo({1, 1}, {0, 0}, {0, 0});
    // Closing needs a current point as well, so it adds no element here.
    path.closeSubpath();
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(path.currentPoint(), std::nullopt);
}

TEST(CGPath, RectanglesAndAppendedPaths) {
    CGPath rect;
    // The negative width spans x 5 to 10, so the path starts at (5, 20) and its third element
    // reaches (10, 25).
    rect.addRect(CGRect(10, 20, -5, 5));
    ASSERT_EQ(rect.elements().size(), 5u);
    EXPECT_EQ(rect.elements()[0].points[0], (CGPoint{5, 20}));
    EXPECT_EQ(rect.elements()[2].points[0], (CGPoint{10, 25}));

    CGPath path;
    path.moveTo({0, 0});
    path.addPath(rect);
    // One move and five rectangle elements make 6; appending the path to itself doubles them to
    // 12, which puts the rectangle's second copy at index 7.
    path.addPath(path);
    EXPECT_EQ(path.elements().size(), 12u);
    EXPECT_EQ(path.elements()[1], rect.elements()[0]);
    EXPECT_EQ(path.elements()[7], rect.elements()[0]);
}
