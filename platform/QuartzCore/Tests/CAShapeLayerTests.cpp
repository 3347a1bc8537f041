/*
 * Checks CAShapeLayer by rendering it into a recording context and comparing the calls made, in
 * order, as strings. A second test counts the repaint requests that its setters send up to a root
 * layer, then checks what a copy keeps.
 */
#include "QuartzCore/CAShapeLayer.h"
#include "TestSupport/RecordingCGContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CGPath line() {
    CGPath path;
    path.moveTo({0, 0});
    path.addLineTo({10, 0});
    return path;
}

// A fresh context for each rendering, so the list holds the calls of that one alone.
std::vector<std::string> rendered(const CAShapeLayer& layer) {
    ondrix::testing::RecordingCGContext context;
    layer.renderContent(context);
    return context.calls;
}

}  // namespace

TEST(CAShapeLayer, PaintsItsPathFilledThenStrokedInsideOneSavedState) {
    CAShapeLayer layer;
    EXPECT_TRUE(rendered(layer).empty()) << "no path, nothing painted";
    layer.setPath(line());
    // Filled in opaque black and not stroked until told otherwise.
    EXPECT_EQ(rendered(layer), (std::vector<std::string>{"save", "fill colour 0 1", "begin path",
                                                         "add path move (0, 0) line (10, 0)", "fill", "restore"}));

    // With no fill colour the recorded list must go straight from "save" to the stroke settings.
    layer.setFillColor(std::nullopt);
    layer.setStrokeColor(CGColor::sRGB(1, 0, 0, 1));
    layer.setLineWidth(1.5);
    layer.setLineDashPattern({11, 11});
    layer.setLineCap(CGLineCap::round);
    EXPECT_EQ(rendered(layer),
              (std::vector<std::string>{"save", "stroke colour 1 0 0 1", "line width 1.5", "line cap round",
                                        "line dash 0 11 11", "begin path", "add path move (0, 0) line (10, 0)",
                                        "stroke", "restore"}));

    // The path is not empty, so the state is still saved and restored; just the painting between
    // is left out.
    layer.setLineWidth(0);
    EXPECT_EQ(rendered(layer), (std::vector<std::string>{"save", "restore"})) << "a line of no width is not stroked";
}

TEST(CAShapeLayer, ChangesAskForARepaintAndACopyKeepsTheShape) {
    auto root = CALayer::layer();
    auto shape = CAShapeLayer::layer();
    root->addSublayer(shape);
    int repaints = 0;
    // Set on the root after the shape was added, so adding it is not counted, and each of the four
    // setters below has to reach the observer from a sublayer.
    root->setDisplayObserver([&] { ++repaints; });
    shape->setPath(line());
    shape->setStrokeColor(CGColor::sRGB(0, 0, 1, 1));
    shape->setLineDashPattern({2, 3});
    shape->setLineDashPhase(1);
    EXPECT_EQ(repaints, 4);

    // Copied while the shape sits under the root, to show that the place in the tree is not
    // copied.
    CAShapeLayer copy(*shape);
    EXPECT_EQ(copy.path(), shape->path());
    EXPECT_EQ(copy.strokeColor(), shape->strokeColor());
    EXPECT_EQ(copy.lineDashPattern(), (std::vector<CGFloat>{2, 3}));
    EXPECT_EQ(copy.lineDashPhase(), 1);
    EXPECT_EQ(copy.superlayer(), nullptr);
}
