#include "Artifacts.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "QuartzCore/CAShapeLayer.h"
#include "TestSupportGui/Grabs.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

bool near(QColor pixel, QColor expected, int tolerance = 8)
{
    return std::abs(pixel.red() - expected.red()) <= tolerance && std::abs(pixel.green() - expected.green()) <= tolerance &&
           std::abs(pixel.blue() - expected.blue()) <= tolerance;
}

} // namespace

// A dashed capsule as the welcome window's drop hint draws it: a shape layer whose line runs along the view's
// edge, half of it outside the layer's bounds, over a white view, with a fill layer inside the line.
TEST(CAShapeLayerPainting, ADashedOutlineIsPaintedWithItsViewsLayerTree)
{
    NSApplication::shared();
    NSWindow window(CGRect(100, 100, 300, 120), NSWindow::StyleMask::titled);
    NSView* view = whiteBackground(CGRect(20, 20, 240, 60));
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();

    constexpr CGFloat line = 4, width = 240, height = 60;
    auto shape = CAShapeLayer::layer();
    shape->setLineWidth(line);
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(CGColor::sRGB(1, 0, 0, 1));
    shape->setLineDashPattern({20, 20});
    shape->setLineCap(CGLineCap::round);
    shape->setAnchorPoint({0, 0});
    CGRect outline(0, 0, width - line, height - line);
    shape->setPath(CGPath::roundedRect(outline, outline.size.height / 2, outline.size.height / 2));
    shape->setBounds(outline);
    shape->setPosition({line / 2, line / 2});
    auto fill = CALayer::layer();
    fill->setAnchorPoint({0, 0});
    fill->setBounds(CGRect(0, 0, width - 2 * line, height - 2 * line));
    fill->setCornerRadius((height - 2 * line) / 2);
    fill->setPosition({line, line});
    fill->setBackgroundColor(CGColor::sRGB(0.2, 0.4, 0.8, 1));
    view->layer()->addSublayer(shape);
    view->layer()->addSublayer(fill);

    QImage image = testsupport::grabToArtifact(*view, "shape-layer-dashed-capsule.png");
    // The top edge's path starts where the left rounded end stops, 28 points in from the layer's left.
    const int top = 1, start = int(line / 2 + (height - line) / 2);
    QColor red(255, 0, 0), white(255, 255, 255), blue(51, 102, 204);
    EXPECT_TRUE(near(image.pixelColor(start + 10, top), red)) << "inside the first dash, outside the layer's bounds";
    EXPECT_TRUE(near(image.pixelColor(start + 30, top), white)) << "in the gap after it";
    EXPECT_TRUE(near(image.pixelColor(start + 50, top), red)) << "inside the second dash";
    EXPECT_TRUE(near(image.pixelColor(start + 20, top), red)) << "the round cap reaches past the dash's end";
    EXPECT_TRUE(near(image.pixelColor(120, 30), blue)) << "no fill of its own: the fill layer shows";
    EXPECT_TRUE(near(image.pixelColor(1, 1), white)) << "outside the rounded corner";

    // A new stroke colour shows at the next repaint.
    shape->setStrokeColor(CGColor::sRGB(0, 0.5, 0, 1));
    image = testsupport::grabToArtifact(*view, "shape-layer-dashed-capsule-green.png");
    EXPECT_TRUE(near(image.pixelColor(start + 10, top), QColor(0, 128, 0)));
    window.close();
}
