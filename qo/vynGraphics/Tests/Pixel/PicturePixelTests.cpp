/*
 * Draws into real bitmaps and reads single pixels back, to check what the recorded calls of a
 * drawing cannot show: coverage, clipping and blending. Each test makes an image, takes its one
 * bitmap through onlyBitmap and samples it with pixel in drawing coordinates. The results are also
 * saved as pictures for looking at.
 */
#include "TestSupportGui/Grabs.h"
#include "vynDrawing/ImageFactory.h"
#include "vynGraphics/Drawing.h"
#include "vynGraphicsExtensions/CGContext+Helpers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>

using namespace qo;

namespace {

using RGBA = std::array<int, 4>;

// The reference points into the image's own representation, so the image has to outlive it.
const NSBitmapImageRep& onlyBitmap(const NSImage& image)
{
    EXPECT_EQ(image.representations().size(), 1u);
    auto* bitmap = dynamic_cast<const NSBitmapImageRep*>(image.representations().front().get());
    EXPECT_NE(bitmap, nullptr);
    EXPECT_NE(bitmap->bitmapData(), nullptr);
    return *bitmap;
}

// The pixel under a point, y up from the bottom left as the image was drawn.
RGBA pixel(const NSBitmapImageRep& bitmap, CGFloat x, CGFloat y)
{
    // Coordinates are points, and an image may hold more than one pixel per point. The bitmap's
    // first row is the top, so y is flipped: in a 10 point image at scale 2, y = 9.5 gives 20 - 1
    // - 19 = row 0. The point must lie below the width and height, or the index leaves the bitmap.
    CGFloat scale = CGFloat(bitmap.pixelsWide()) / bitmap.size().width;
    auto column = std::int64_t(x * scale), row = bitmap.pixelsHigh() - 1 - std::int64_t(y * scale);
    const std::uint8_t* p = bitmap.bitmapData() + row * bitmap.bytesPerRow() + column * 4;
    return {p[0], p[1], p[2], p[3]};
}

void save(const NSBitmapImageRep& bitmap, const QString& name)
{
    // QImage wraps these bytes without copying them, so the bitmap has to stay alive until the
    // file is written.
    QImage image(bitmap.bitmapData(), int(bitmap.pixelsWide()), int(bitmap.pixelsHigh()), qsizetype(bitmap.bytesPerRow()),
                 QImage::Format_RGBA8888);
    EXPECT_TRUE(testsupport::saveArtifact(image, name.toStdString()));
}

CGColor gray(CGFloat white, CGFloat alpha)
{
    const CGFloat components[] = {white, alpha};
    return CGColor(CGColorSpace::deviceGray(), components);
}

} // namespace

TEST(RenderedImage, IsOneBitmapFilledWithTheColourRoundedOrNot)
{
    auto red = NSColor::colorWithRed(1, 0, 0, 1);
    auto dot = ImageFactory::renderedImage(red, true, CGSize{10, 10});
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->size(), (CGSize{10, 10}));
    const auto& rounded = onlyBitmap(*dot);
    EXPECT_EQ(pixel(rounded, 5, 5), (RGBA{255, 0, 0, 255}));
    // The corner pixel lies more than the radius of 5 from the centre (5, 5), so the dot leaves it
    // fully transparent.
    EXPECT_EQ(pixel(rounded, 0, 0)[3], 0);
    EXPECT_EQ(pixel(rounded, 9.5, 9.5)[3], 0);
    save(rounded, "rendered-dot.png");

    auto square = ImageFactory::renderedImage(red, false, CGSize{10, 10});
    ASSERT_NE(square, nullptr);
    const auto& filled = onlyBitmap(*square);
    EXPECT_EQ(pixel(filled, 0, 0), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixel(filled, 9.5, 9.5), (RGBA{255, 0, 0, 255}));
}

TEST(InnerShadow, DarkensInsideTheEdgeTheOffsetPointsAwayFrom)
{
    NSImage image(CGSize{120, 70});
    image.lockFocus();
    // Locking the focus is what makes the image's context the current one.
    CGContext* context = GraphicsContext::current();
    ASSERT_NE(context, nullptr);
    context->setFillColor(gray(1, 1));
    context->fillRect(CGRect(0, 0, 120, 70));
    CGMutablePath path;
    // The path covers x 10 to 110 and y 10 to 60, which leaves a white margin to show any spill.
    path.addRect(CGRect(10, 10, 100, 50));
    Drawing::drawInnerShadow(*context, path, gray(0, 0.5), CGSize{0, -3}, 4);
    image.unlockFocus();

    const auto& bitmap = onlyBitmap(image);
    save(bitmap, "inner-shadow.png");
    // The offset points down, away from the top edge.
    RGBA top = pixel(bitmap, 60, 59), bottom = pixel(bitmap, 60, 11), centre = pixel(bitmap, 60, 35);
    // The shadow moves down by 3 and uncovers a strip under the top edge. Half transparent black
    // over white tends to 255 * 0.5, about 128, so 200 leaves room for the blur.
    EXPECT_LT(top[0], 200) << "top";
    EXPECT_LT(top[0], bottom[0] - 40) << "bottom";
    EXPECT_EQ(centre, (RGBA{255, 255, 255, 255}));
    // The last point is only 2 above the top edge, within reach of the blur, so it stays white
    // only because of the clip.
    for (auto [x, y] : {std::pair{5.0, 5.0}, {60, 65}, {60, 5}, {115, 35}, {60, 62}}) {
        EXPECT_EQ(pixel(bitmap, x, y), (RGBA{255, 255, 255, 255})) << x << ", " << y;
    }
}
