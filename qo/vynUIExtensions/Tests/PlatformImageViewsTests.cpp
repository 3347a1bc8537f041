/*
 * Shows system images in image views on a white window and counts the pixels that were drawn, then
 * checks the lookup behind them, including cases that have no image.
 */
#include "vynUIExtensions/AppKit/Images/PlatformImageViews.h"

#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace qo;

namespace {

// Pixels that are neither the white background nor transparent.
int drawnPixels(const QImage& image, const QRect& area)
{
    int drawn = 0;
    // QRect's bottom() and right() are inclusive, so the loops need <=: a top of 16 with height 48
    // covers rows 16 to 63.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            QColor color = image.pixelColor(x, y);
            if (color.alpha() > 0 && color != Qt::white) ++drawn;
        }
    return drawn;
}

}  // namespace

// The preference window's tab images, as a new user first sees them.
TEST(PlatformImageViews, PreferenceTabImagesShowInImageViews)
{
    NSWindow window(CGRect(100, 100, 240, 80), NSWindow::StyleMask::titled);
    auto* content = window.contentView();
    // The layer has to exist before it can take a colour. White is what drawnPixels counts as
    // empty.
    content->setWantsLayer(true);
    content->layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
    NSImageView* views[] = {imageView(SystemImage::preferencesGeneral), imageView(SystemImage::colorPanel),
                            imageView(CarbonIcon::locked)};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(views[i]->image(), nullptr) << i;
        EXPECT_TRUE(views[i]->image()->isValid()) << i;
        // The images start at x = 16, 88 and 160, leaving 24 between them. With 16 above and below
        // in a height of 80, the same rectangle fits the grab whichever edge y is measured from.
        views[i]->setFrame(CGRect(16 + 72 * i, 16, 48, 48));
        content->addSubview(views[i]);
    }
    window.makeKeyAndOrderFront();
    QImage grab = testsupport::grabToArtifact(*content, "preference-tab-images.png");
    // Each area has 48 × 48 = 2304 pixels. Asking for just over 200 proves that something was
    // drawn without fixing how the image looks.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(drawnPixels(grab, QRect(16 + 72 * i, 16, 48, 48)), 200) << i;
    window.close();
}

TEST(PlatformImageViews, ImagesAreAskedForAgainAndUnmappedCasesHaveNone)
{
    auto first = image(CarbonIcon::locked), second = image(CarbonIcon::locked);
    ASSERT_TRUE(first && second);
    // Compares pointers: each call answers a separate image object, not a shared one.
    EXPECT_NE(first, second);
    EXPECT_NE(image(SystemImage::folder), image(SystemImage::folder));
    EXPECT_EQ(image(SystemImage::bonjour), nullptr);
    EXPECT_EQ(image(CarbonIcon::aFPServer), nullptr);
    EXPECT_EQ(image(CarbonIcon::helpFolder), nullptr);
    // A case without an image still gives a view, with no image and a zero frame. It was never
    // added to a superview, so the test deletes it.
    NSImageView* empty = imageView(SystemImage::bonjour);
    EXPECT_EQ(empty->image(), nullptr);
    EXPECT_EQ(empty->frame(), CGRect());
    delete empty;
}
