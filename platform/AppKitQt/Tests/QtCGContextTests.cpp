/*
 * Paints small scenes through a QtCGContext onto a white image and reads single pixels back, so an
 * expectation names a colour at a place. A helper owns the image and the painter for the length of
 * one drawing callback; the tests pass it lambdas that set state first and then fill or stroke.
 * The last test goes in by the application instead: starting it installs the graphics backend, and
 * an NSImage supplies the context between locking and unlocking focus.
 */
#include "AppKit/NSImage.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSGraphicsContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Alpha comes after the three colour components, which makes the four values the colour's
// constructor demands for an RGB space.
CGColor rgb(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1)
{
    const CGFloat components[] = {red, green, blue, alpha};
    return CGColor(CGColorSpace::deviceRGB(), components);
}

// A white image painted through a context over it.
QImage paintOnWhite(QSize size, const std::function<void(QtCGContext&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // On white, the green channel tells how much red was laid down: 255 for none, about 128 for
    // half, 0 for full.
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCGContext context(painter);
    draw(context);
    // Painting ends here so that no painter is still active on the image when it is returned.
    painter.end();
    return image;
}

} // namespace

TEST(QtCGContext, ATransparencyLayerCompositesOnceWithTheAlphaOfItsBeginning)
{
    auto twoSquares = [](QtCGContext& context) {
        context.setFillColor(rgb(1, 0, 0));
        context.fillRect(CGRect(0, 0, 20, 20));
        context.fillRect(CGRect(10, 0, 20, 20));
    };
    QImage grouped = paintOnWhite({40, 20}, [&](QtCGContext& context) {
        // The alpha is set before the layer begins, so it applies once to the finished group;
        // inside, the second square simply covers the first.
        context.setAlpha(0.5);
        context.beginTransparencyLayer(nullptr);
        twoSquares(context);
        context.endTransparencyLayer();
    });
    QImage separate = paintOnWhite({40, 20}, [&](QtCGContext& context) {
        context.setAlpha(0.5);
        twoSquares(context);
    });

    QColor alone = grouped.pixelColor(5, 10), overlap = grouped.pixelColor(15, 10);
    EXPECT_NEAR(alone.green(), 128, 1);
    EXPECT_EQ(overlap, alone);
    EXPECT_EQ(grouped.pixelColor(35, 10), QColor(Qt::white));
    EXPECT_EQ(separate.pixelColor(5, 10), alone);
    // Without a layer the overlap, x from 10 to 20, is blended twice: 255 to 128, then 128 to 64.
    EXPECT_NEAR(separate.pixelColor(15, 10).green(), 64, 1);
}

TEST(QtCGContext, AShadowPaintsAnOffsetCopyUnderEachFillAndGoesWithTheSavedState)
{
    QImage image = paintOnWhite({60, 30}, [](QtCGContext& context) {
        context.setFillColor(rgb(1, 0, 0));
        context.saveGState();
        // Offsets are y up.
        context.setShadow(CGSize{5, -5}, 0, rgb(0, 0, 0));
        // The square covers 5 to 15 both ways and its shadow 10 to 20, to the right and down. So
        // (17, 17) lies in the shadow alone, while (7, 17) and (17, 7) lie in neither.
        context.fillRect(CGRect(5, 5, 10, 10));
        context.restoreGState();
        context.fillRect(CGRect(35, 5, 10, 10));
    });
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(17, 17), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(7, 17), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(17, 7), QColor(Qt::white));
    // After the restore, no shadow.
    EXPECT_EQ(image.pixelColor(40, 10), QColor(Qt::red));
    // A shadow left over from the saved state would cover x 40 to 50 and y 10 to 20, and blacken
    // this pixel.
    EXPECT_EQ(image.pixelColor(47, 17), QColor(Qt::white));

    // A blurred shadow fades out past the copy's edge.
    QImage blurred = paintOnWhite({40, 40}, [](QtCGContext& context) {
        context.setShadow(CGSize{0, 0}, 6, rgb(0, 0, 0));
        context.setFillColor(rgb(1, 0, 0));
        context.fillRect(CGRect(10, 10, 20, 20));
    });
    // The square begins at x 10, so these pixels lie 2 and 6 outside it; the nearer one must be
    // darker.
    int nearEdge = blurred.pixelColor(8, 20).red(), further = blurred.pixelColor(4, 20).red();
    EXPECT_LT(nearEdge, further);
    EXPECT_GT(nearEdge, 0);
    EXPECT_LT(further, 255);
    EXPECT_EQ(blurred.pixelColor(20, 20), QColor(Qt::red));
}

TEST(QtCGContext, DashesOfNoLengthAreDotsWithRoundCapsAndNothingWithButtCaps)
{
    auto dots = [](CGLineCap cap) {
        QImage image = paintOnWhite({80, 10}, [&](QtCGContext& context) {
            context.setStrokeColor(rgb(1, 0, 0));
            context.setLineWidth(4);
            context.setLineDash(0, {0, 10});
            context.setLineCap(cap);
            CGPath path;
            path.moveTo(CGPoint(5, 5));
            // The path stops short of 75, where an eighth dot would be due.
            path.addLineTo(CGPoint(73, 5));
            context.addPath(path);
            context.strokePath();
        });
        std::vector<int> painted;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, 5).green() < 128) painted.push_back(x);
        return painted;
    };
    // One dot every 10 points from the start: 4 points wide, centred on 5, 15, …, 65.
    std::vector<int> round = dots(CGLineCap::round);
    std::vector<int> expected;
    for (int centre = 5; centre <= 65; centre += 10)
        for (int x = centre - 2; x < centre + 2; ++x) expected.push_back(x);
    EXPECT_EQ(round, expected);
    EXPECT_TRUE(dots(CGLineCap::butt).empty());
}

TEST(QtGraphicsBackend, TheApplicationInstallsItAndImagesDrawIntoTheirBitmapYUp)
{
    NSApplication::shared();
    auto backend = NSGraphicsContext::backend();
    ASSERT_NE(backend, nullptr);
    // With a scale of 1 the image of 4 by 2 points has 4 by 2 pixels, which the byte offsets below
    // rely on.
    EXPECT_EQ(backend->mainScreenBackingScaleFactor(), 1);

    NSImage image(CGSize{4, 2});
    image.lockFocus();
    auto* context = NSGraphicsContext::currentContext();
    ASSERT_NE(context, nullptr);
    context->cgContext().setFillColor(rgb(1, 0, 0, 0.5));
    context->cgContext().fillRect(CGRect(0, 0, 1, 1));
    image.unlockFocus();

    ASSERT_EQ(image.representations().size(), 1u);
    auto* bitmap = dynamic_cast<const NSBitmapImageRep*>(image.representations()[0].get());
    ASSERT_NE(bitmap, nullptr);
    // The bottom-left point is the first pixel of the last row, not premultiplied.
    const std::uint8_t* bottomLeft = bitmap->bitmapData() + bitmap->bytesPerRow();
    EXPECT_EQ((std::vector<int>(bottomLeft, bottomLeft + 4)), (std::vector<int>{255, 0, 0, 128}));
    // The alpha of the top-left pixel, still clear: had the fill been placed with y down, it would
    // be 128.
    EXPECT_EQ(bitmap->bitmapData()[3], 0);
}
