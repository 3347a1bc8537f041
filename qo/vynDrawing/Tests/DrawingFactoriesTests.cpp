/*
 * Checks triangle geometry, the conversion of Bezier paths to CGPath, and what the image factories
 * draw. Drawing is tested by making a recording context current, calling the image's handler
 * directly and comparing the calls it logged as text. The current context is global, so each test
 * that sets one clears it again before that context is destroyed.
 */
#include "vynDrawing/BezierPathFactory.h"
#include "vynDrawing/ImageFactory.h"

#include "TestSupport/RecordingCGContext.h"

#include "AppKit/NSGraphicsContext.h"
#include "vynGraphicsExtensions/NSBezierPath+CGPath.h"

#include <gtest/gtest.h>

using namespace qo;
using ondrix::testing::RecordingCGContext;
using Orientation = BezierPathFactory::TriangleOrientation;

namespace {

// Collects the first point of each element except the closing one. That is enough for straight
// lines, whose elements carry a single point.
std::vector<CGPoint> corners(const NSBezierPath& path) {
    std::vector<CGPoint> points;
    std::array<CGPoint, 3> p{};
    for (size_t i = 0; i < path.elementCount(); ++i) {
        if (path.elementAtIndex(i, &p) != NSBezierPath::Element::closePath) points.push_back(p[0]);
    }
    return points;
}

// Whether the image drew, and what it drew.
bool drawImage(const NSImage& image, std::vector<std::string>& calls) {
    auto owned = std::make_unique<RecordingCGContext>();
    // The graphics context takes ownership below, so this plain pointer is valid just as long as
    // that context lives.
    auto* recorder = owned.get();
    NSGraphicsContext context(std::move(owned));
    NSGraphicsContext::setCurrentContext(&context);
    auto* rep = dynamic_cast<NSCustomImageRep*>(image.representations().front().get());
    // Calls the handler directly with a fixed 4 by 4 rectangle, whatever the size of the image.
    bool drew = rep->drawingHandler()(CGRect(0, 0, 4, 4));
    NSGraphicsContext::setCurrentContext(nullptr);
    // The calls are copied out before the context, and the recorder with it, is destroyed on
    // return.
    calls = recorder->calls;
    return drew;
}

}  // namespace

TEST(BezierPathFactory, TrianglesFillTheirSize) {
    struct Case {
        Orientation orientation;
        std::vector<CGPoint> points;
    };
    // A size with unequal sides shows up swapped width and height; each tip lies at half of 10 or
    // half of 20.
    for (const auto& c : {Case{Orientation::up, {{5, 0}, {10, 20}, {0, 20}}}, Case{Orientation::down, {{0, 0}, {10, 0}, {5, 20}}},
                          Case{Orientation::left, {{0, 10}, {10, 0}, {10, 20}}},
                          Case{Orientation::right, {{0, 0}, {10, 10}, {0, 20}}}}) {
        auto path = BezierPathFactory::triangle(c.orientation, CGSize{10, 20});
        EXPECT_EQ(corners(*path), c.points) << int(c.orientation);
        // The corners helper skips the closing element, so it is checked separately.
        EXPECT_EQ(path->elementAtIndex(path->elementCount() - 1), NSBezierPath::Element::closePath);
    }
}

TEST(BezierPathFactory, CGPathKeepsEveryElement) {
    EXPECT_TRUE(cgPath(NSBezierPath()).isEmpty());
    NSBezierPath path;
    path.moveToPoint({0, 0});
    path.lineToPoint({1, 0});
    // The end point comes first and the control points after it, in both path types.
    path.curveToPoint({4, 4}, {2, 0}, {3, 1});
    // With a single control point the segment is quadratic and must stay so, not be raised to a
    // cubic.
    path.curveToPoint({5, 5}, {4, 5});
    path.closePath();
    CGMutablePath expected;
    expected.moveTo({0, 0});
    expected.addLineTo({1, 0});
    expected.addCurveTo({4, 4}, {2, 0}, {3, 1});
    expected.addQuadCurveTo({5, 5}, {4, 5});
    expected.closeSubpath();
    EXPECT_EQ(cgPath(path), expected);
}

TEST(ImageFactory, ImagesDrawOnlyIntoACurrentContext) {
    auto dot = ImageFactory::image(NSColor::colorWithRed(1, 0, 0, 1), true, CGSize{4, 4});
    EXPECT_EQ(dot->size().width, 4);
    auto* rep = dynamic_cast<NSCustomImageRep*>(dot->representations().front().get());
    ASSERT_NE(rep, nullptr);
    EXPECT_TRUE(rep->isFlipped());
    // No context is current yet, so the handler has to report that it did not draw.
    EXPECT_FALSE(rep->drawingHandler()(CGRect(0, 0, 4, 4)));

    std::vector<std::string> calls;
    EXPECT_TRUE(drawImage(*dot, calls));
    // The four calls are the rounded path, the clip, the colour and the rectangle. The clip must
    // come before the fill for the corners to be cut off; the text of the path itself is not
    // compared.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1], "clip");
    EXPECT_EQ((std::vector<std::string>(calls.begin() + 2, calls.end())),
              (std::vector<std::string>{"fill colour 1 0 0 1", "fill rect (0, 0, 4, 4)"}));

    auto square = ImageFactory::image(NSColor::colorWithRed(0, 1, 0, 1), false, CGSize{4, 4});
    EXPECT_TRUE(drawImage(*square, calls));
    // Without rounding there is neither a path nor a clip.
    EXPECT_EQ(calls, (std::vector<std::string>{"fill colour 0 1 0 1", "fill rect (0, 0, 4, 4)"}));

    auto triangle = ImageFactory::triangleImage(Orientation::right, NSColor::colorWithRed(0, 0, 1, 1), CGSize{10, 20});
    EXPECT_TRUE(drawImage(*triangle, calls));
    // The corners follow the 10 by 20 image size although the handler was given a 4 by 4
    // rectangle.
    EXPECT_EQ(calls, (std::vector<std::string>{"fill colour 0 0 1 1", "begin path",
                                                         "add path move (0, 0) line (10, 10) line (0, 20) close", "fill"}));
}

TEST(ImageFactory, ARenderedImageNeedsAGraphicsBackend) {
    auto owned = std::make_unique<RecordingCGContext>();
    auto* outer = owned.get();
    NSGraphicsContext context(std::move(owned));
    NSGraphicsContext::setCurrentContext(&context);
    // Locking focus on the image yields no context here, even though an outer one is current, so
    // the result is null.
    EXPECT_EQ(ImageFactory::renderedImage(NSColor::colorWithRed(1, 0, 0, 1), true, CGSize{10, 10}), nullptr);
    // Nothing leaks into the context that was current.
    EXPECT_TRUE(outer->calls.empty());
    // Unlocking focus must bring back the context that was current before.
    EXPECT_EQ(NSGraphicsContext::currentContext(), &context);
    NSGraphicsContext::setCurrentContext(nullptr);
}
