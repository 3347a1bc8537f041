/*
 * Checks where an image view places its image, first as rectangles and then as pixels. The
 * geometry tests ask imageRectForBounds for a given size, scaling and alignment, while the drawing
 * tests put the view on a white background, grab it and sample colours inside and just outside the
 * image. Most images come from a black drawing handler, which makes a tint or a misplaced edge
 * visible against the white.
 */
#include "Artifacts.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSImageView.h"
#include "AppKit/NSGraphicsContext.h"
#include "TestSupportGui/Grabs.h"

#include <gtest/gtest.h>

namespace {

// A drawn image filled black, opaque everywhere.
std::shared_ptr<NSImage> blackImage(CGSize size)
{
    // The handler runs when the image is drawn and needs a current graphics context; without one
    // it reports failure by returning false.
    return NSImage::imageWithSize(size, true, [](CGRect rect) {
        NSGraphicsContext* context = NSGraphicsContext::currentContext();
        if (!context) return false;
        context->cgContext().setFillColor(CGColor::sRGB(0, 0, 0, 1));
        context->cgContext().fillRect(rect);
        return true;
    });
}

} // namespace

// The view starts at the image's 6 × 10 size. Once the image is gone, it reports no intrinsic size
// in either direction instead of zero, so layout gets no preferred size from it.
TEST(NSImageView, ImageViewWithImageTakesTheImagesSize)
{
    std::unique_ptr<NSImageView> view(NSImageView::imageViewWithImage(blackImage({6, 10})));
    EXPECT_EQ(view->frame().size, CGSize(6, 10));
    EXPECT_EQ(view->intrinsicContentSize(), CGSize(6, 10));
    EXPECT_FALSE(view->isEditable());

    view->setImage(nullptr);
    EXPECT_EQ(view->intrinsicContentSize(), CGSize(NSView::noIntrinsicMetric, NSView::noIntrinsicMetric));
}

TEST(NSImageView, ScalingAndAlignmentPlaceTheImage)
{
    using A = NSImageAlignment;
    using S = NSImageScaling;
    // Scaling comes first, then alignment. An 80 × 20 image scaled down takes the smaller ratio,
    // 40 / 80, and becomes 40 × 10, centred at y = (20 - 10) / 2 = 5. Unscaled, an 80 × 40 image
    // aligned top right keeps its right edge at 40, so it starts at 40 - 80 = -40 and overhangs
    // the bounds.
    struct Case {
        CGSize image;
        S scaling;
        A alignment;
        CGRect expected;
    } cases[] = {
        // Bounds are 40 × 20, y down.
        {{10, 10}, S::proportionallyDown, A::center, {15, 5, 10, 10}},
        {{10, 10}, S::proportionallyDown, A::right, {30, 5, 10, 10}},
        {{10, 10}, S::proportionallyDown, A::topLeft, {0, 0, 10, 10}},
        {{10, 10}, S::proportionallyDown, A::bottomRight, {30, 10, 10, 10}},
        {{10, 10}, S::proportionallyDown, A::bottom, {15, 10, 10, 10}},
        {{80, 20}, S::proportionallyDown, A::center, {0, 5, 40, 10}},
        {{10, 10}, S::proportionallyUpOrDown, A::left, {0, 0, 20, 20}},
        {{10, 10}, S::axesIndependently, A::center, {0, 0, 40, 20}},
        {{80, 40}, S::none, A::topRight, {-40, 0, 80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.width << "x" << c.image.height << " scaling " << long(c.scaling)
                                        << " alignment " << long(c.alignment));
        // Each case gets a fresh view, so no scaling or alignment carries over from the one
        // before.
        NSImageView view(CGRect(0, 0, 40, 20));
        view.setImage(blackImage(c.image));
        view.setImageScaling(c.scaling);
        view.setImageAlignment(c.alignment);
        EXPECT_EQ(view.imageRectForBounds(view.bounds()), c.expected);
    }
}

TEST(NSImageViewDrawing, ATintedTemplateImageShowsTheTintAtTheRightEdge)
{
    std::unique_ptr<NSView> background(whiteBackground(CGRect(0, 0, 30, 30)));
    auto image = blackImage({6, 10});
    image->setTemplate(true);
    NSImageView* view = NSImageView::imageViewWithImage(image);
    // The frame is made larger than the image so that alignment matters: the image starts at x = 5
    // + 20 - 6 = 19 and y = 5 + (20 - 10) / 2 = 10.
    view->setFrame(CGRect(5, 5, 20, 20));
    view->setImageAlignment(NSImageAlignment::right);
    view->setContentTintColor(NSColor::colorWithRed(0x78 / 255.0, 0x78 / 255.0, 0x78 / 255.0, 1));
    background->addSubview(view);

    QImage grab = testsupport::grabToArtifact(*background, "imageview-template-tint.png");
    // The image covers widget columns 19..24 and rows 10..19.
    EXPECT_EQ(grab.pixelColor(22, 15), QColor(0x78, 0x78, 0x78));
    // This is the image's top right pixel. The white samples that follow lie one column to its
    // left edge's left, one column past its right edge, and inside the view but above the image.
    EXPECT_EQ(grab.pixelColor(24, 10), QColor(0x78, 0x78, 0x78));
    EXPECT_EQ(grab.pixelColor(18, 15), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(25, 15), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(22, 8), QColor(Qt::white));

    // The tint is for templates only: a plain image keeps its own colour.
    image->setTemplate(false);
    // The template flag was changed on the image and not through the view, so the view is asked to
    // repaint.
    view->update();
    EXPECT_EQ(background->grab().toImage().pixelColor(22, 15), QColor(Qt::black));
}

TEST(NSImageViewDrawing, ABitmapIsDrawnFromItsPixels)
{
    std::unique_ptr<NSView> background(whiteBackground(CGRect(0, 0, 20, 20)));
    auto bitmap = std::make_shared<NSBitmapImageRep>(2, 2);
    std::uint8_t* pixels = bitmap->bitmapData();
    // Top row red, bottom row blue.
    const std::uint8_t colours[4][4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}};
    // Pixels are four bytes each, red first, in rows packed without gaps: the bottom row starts at
    // byte 4 * 2 = 8.
    for (int i = 0; i < 4; ++i) std::copy_n(colours[i], 4, pixels + 4 * i);
    // The image's size is set apart from its pixel count, so a 2 × 2 bitmap stands for a 10 × 10
    // image.
    auto image = std::make_shared<NSImage>(CGSize{10, 10});
    image->addRepresentation(bitmap);
    auto* view = new NSImageView(CGRect(0, 0, 20, 20));
    view->setImage(image);
    background->addSubview(view);

    QImage grab = background->grab().toImage();
    EXPECT_EQ(grab.pixelColor(10, 6).red(), 255);
    EXPECT_EQ(grab.pixelColor(10, 13).blue(), 255);
}
