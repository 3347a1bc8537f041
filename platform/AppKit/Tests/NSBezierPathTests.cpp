/*
 * Builds paths, reads their elements back, and strokes one into a recording context. The first
 * three tests cover the element list: point order, the need for a current point, and the shape of
 * rounded rectangles. The last one checks the exact sequence of drawing calls a stroke makes on
 * the current graphics context.
 */
#include "AppKit/NSBezierPath.h"
#include "AppKit/NSGraphicsContext.h"
#include "Foundation/NSException.h"
#include "TestSupport/RecordingCGContext.h"

#include <gtest/gtest.h>

using Element = NSBezierPath::Element;

TEST(NSBezierPath, ElementsComeBackWithTheirPoints) {
    auto path = NSBezierPath::bezierPath();
    EXPECT_TRUE(path->isEmpty());
    path->moveToPoint({1, 2});
    path->lineToPoint({3, 4});
    path->curveToPoint({9, 9}, {5, 6}, {7, 8});
    // The two-argument form takes the end point and one control point, and is stored as a
    // quadratic curve.
    path->curveToPoint({0, 0}, {4, 4});
    path->closePath();
    ASSERT_EQ(path->elementCount(), 5u);

    std::array<CGPoint, 3> points{};
    EXPECT_EQ(path->elementAtIndex(0, &points), Element::moveTo);
    EXPECT_EQ(points[0], (CGPoint{1, 2}));
    EXPECT_EQ(path->elementAtIndex(2, &points), Element::cubicCurveTo);
    // The end point is passed first but read back last, after both control points.
    EXPECT_EQ(points, (std::array<CGPoint, 3>{CGPoint{5, 6}, CGPoint{7, 8}, CGPoint{9, 9}}));
    EXPECT_EQ(path->elementAtIndex(3, &points), Element::quadraticCurveTo);
    EXPECT_EQ(points[0], (CGPoint{4, 4}));
    EXPECT_EQ(points[1], (CGPoint{0, 0}));
    EXPECT_EQ(path->elementAtIndex(4), Element::closePath);
    // The path has five elements, so index 5 is the first one out of range.
    EXPECT_THROW(path->elementAtIndex(5), NSException);
}

TEST(NSBezierPath, SegmentsNeedACurrentPoint) {
    auto path = NSBezierPath::bezierPath();
    EXPECT_THROW(path->lineToPoint({1, 1}), NSException);
    EXPECT_THROW(path->curveToPoint({1, 1}, {0, 0}), NSException);
    // The rejected calls must leave no partial element behind.
    EXPECT_TRUE(path->isEmpty());
}

TEST(NSBezierPath, RoundedRectanglesClampTheirRadii) {
    auto rounded = NSBezierPath::bezierPathWithRoundedRect(CGRect(0, 0, 100, 20), 15, 15);
    // One move, four pairs of line and curve, and one close: 1 + 8 + 1 = 10.
    ASSERT_EQ(rounded->elementCount(), 10u);
    std::array<CGPoint, 3> points{};
    // Each radius is limited to half its side: x stays 15, y becomes 10.
    EXPECT_EQ(rounded->elementAtIndex(0, &points), Element::moveTo);
    EXPECT_EQ(points[0], (CGPoint{15, 0}));
    EXPECT_EQ(rounded->elementAtIndex(1, &points), Element::lineTo);
    EXPECT_EQ(points[0], (CGPoint{85, 0}));
    EXPECT_EQ(rounded->elementAtIndex(2, &points), Element::cubicCurveTo);
    EXPECT_EQ(points[2], (CGPoint{100, 10}));
    EXPECT_EQ(rounded->elementAtIndex(7, &points), Element::lineTo);
    // The two vertical radii use up the full height of 20, so this side has zero length. Its line
    // is kept nevertheless, and the element count does not depend on the radii being clamped.
    EXPECT_EQ(points[0], (CGPoint{0, 10}));
    EXPECT_EQ(rounded->elementAtIndex(8, &points), Element::cubicCurveTo);
    EXPECT_EQ(points[2], (CGPoint{15, 0}));
    EXPECT_EQ(rounded->elementAtIndex(9), Element::closePath);

    // One zero radius is enough to make the corners square, even though the other is 4; the curves
    // disappear and five elements remain.
    auto square = NSBezierPath::bezierPathWithRoundedRect(CGRect(0, 0, 10, 10), 0, 4);
    EXPECT_EQ(square->elementCount(), 5u);
    EXPECT_EQ(square->elementAtIndex(1, &points), Element::lineTo);
    EXPECT_EQ(points[0], (CGPoint{10, 0}));
}

TEST(NSBezierPath, StrokesWithItsOwnWidthCapsAndDashInsideOneSavedState) {
    auto path = NSBezierPath::bezierPath();
    path->moveToPoint({1, 2});
    path->lineToPoint({9, 2});
    path->setLineWidth(2.5);
    path->setLineCapStyle(NSLineCapStyle::round);
    path->setLineDash({0, 3.75}, 0.5);
    path->stroke();  // outside drawing: nothing, and no crash

    // The context takes ownership through the unique_ptr. The raw pointer is kept for reading the
    // calls and is valid as long as context lives.
    auto* recorder = new ondrix::testing::RecordingCGContext;
    NSGraphicsContext context{std::unique_ptr<CGContext>(recorder)};
    NSGraphicsContext::setCurrentContext(&context);
    path->stroke();
    // Cleared before the local context is destroyed, so that no pointer to it remains as the
    // current one.
    NSGraphicsContext::setCurrentContext(nullptr);
    // The path's width, cap and dash are set between save and restore, so they do not leak into
    // later drawing. In the dash entry the phase 0.5 comes before the pattern 0 3.75.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"save", "line width 2.5", "line cap round", "line dash 0.5 0 3.75",
                                                         "begin path", "add path move (1, 2) line (9, 2)", "stroke",
                                                         "restore"}));
}
