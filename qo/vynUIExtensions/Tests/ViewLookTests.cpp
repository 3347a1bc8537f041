/*
 * Exercises the view helpers for borders, backgrounds, clipping, visibility, layout priorities,
 * unit scale, snapshots, immediate drawing and appearance. Property checks run on views without a
 * window. Where pixels or the screen's scale matter, the view goes into a window that must be
 * exposed before anything is grabbed. The colour helpers compare against thresholds, while
 * expectSize allows for rounding in scaled sizes.
 */
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSImageRep.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace qo;

namespace {

std::shared_ptr<NSColor> red() { return NSColor::colorWithRed(0.9, 0.1, 0.1, 1); }

// The fill used below has blue 0.9 and red 0.1, about 230 and 26 of 255, well clear of both
// limits.
bool isBlue(const QColor& color) { return color.blue() > 200 && color.red() < 100; }

void expectSize(CGSize actual, CGSize expected)
{
    EXPECT_DOUBLE_EQ(actual.width, expected.width);
    EXPECT_DOUBLE_EQ(actual.height, expected.height);
}

}  // namespace

// One window on each screen of the test environment: the 1× screen on the left, the 2× one right of it.
TEST(ViewLook, APixelBorderIsOneDevicePixelOfTheWindowsScreen)
{
    // pixel is the size of one device pixel in points: 1 on the 1× screen, 0.5 on the 2× one.
    struct Case {
        CGRect frame;
        CGFloat pixel;
        const char* grab;
    } cases[] = {{CGRect(100, 100, 160, 120), 1, "pixel-border-1x.png"},
                 {CGRect(1600, 0, 160, 120), 0.5, "pixel-border-2x.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grab);
        NSWindow window(c.frame, NSWindow::StyleMask::titled);
        auto* view = new NSView(CGRect(20, 20, 120, 80));
        usingLayer(*view);
        window.contentView()->addSubview(view);
        // With the last argument true the width of 3 gives way to one device pixel. The view is
        // already in the window, whose screen decides how large that is.
        setBorder(*view, 3, *red(), true);
        EXPECT_EQ(view->layer()->borderWidth(), c.pixel);
        EXPECT_EQ(pointsFromBacking(*view, 1), (CGSize{c.pixel, c.pixel}));
        // The reverse conversion: on the 2× screen one point is 1 / 0.5 = 2 pixels.
        EXPECT_EQ(backingFromPoints(*view, 1), (CGSize{1 / c.pixel, 1 / c.pixel}));

        window.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        QImage image = window.contentView()->grab().toImage();
        testsupport::saveArtifact(image, c.grab);
        // The border covers the view's outermost device pixel and nothing inside it.
        qreal scale = image.devicePixelRatio();
        EXPECT_EQ(scale, 1 / c.pixel);
        // The view starts at 20 points and its vertical middle is 20 + 80 / 2 = 60 points, which
        // gives pixels 40 and 120 on the 2× screen.
        int left = int(20 * scale), middle = int(60 * scale);
        EXPECT_GT(QColor(image.pixel(left, middle)).red(), 200);
        // Two pixels further in, the colour must equal the content's background at 5 points,
        // outside the view. This works because the view has no background of its own.
        EXPECT_EQ(image.pixelColor(left + 2, middle), image.pixelColor(int(5 * scale), middle));

        // Without the flag the width is taken as given, in points.
        setBorder(*view, 3, *red());
        EXPECT_EQ(view->layer()->borderWidth(), 3);
        window.close();
    }
}

TEST(ViewLook, LayerOperationsNeedALayer)
{
    // Border and background calls on a view without a layer must neither fail nor create one.
    NSView plain;
    setBorder(plain, 2, *red());
    setBorder(plain, 2);
    setLayerBackgroundColor(plain, red());
    removeBorder(plain);
    EXPECT_FALSE(plain.wantsLayer());
    EXPECT_EQ(plain.layer(), nullptr);

    NSView layered;
    usingLayer(layered);
    setBorder(layered, 2, *red());
    setLayerBackgroundColor(layered, red());
    EXPECT_EQ(layered.layer()->borderColor(), red()->cgColor());
    EXPECT_EQ(layered.layer()->backgroundColor(), red()->cgColor());
    // Removing the border clears its colour as well as its width, and a null colour clears the
    // background.
    removeBorder(layered);
    setLayerBackgroundColor(layered, nullptr);
    EXPECT_EQ(layered.layer()->borderWidth(), 0);
    EXPECT_EQ(layered.layer()->borderColor(), std::nullopt);
    EXPECT_EQ(layered.layer()->backgroundColor(), std::nullopt);
}

TEST(ViewLook, ClippingToBoundsIsOnlySwitchedOnForAViewThatWantsALayer)
{
    NSView plain;
    // Asking for clipping while there is no layer changes nothing.
    setClipsToBounds(plain, true);
    EXPECT_FALSE(plain.wantsLayer());
    EXPECT_EQ(plain.layer(), nullptr);

    // Passing false does give the view a layer, with masking off. That layer is what lets the next
    // call with true take effect.
    setClipsToBounds(plain, false);
    ASSERT_TRUE(plain.wantsLayer());
    EXPECT_FALSE(plain.layer()->masksToBounds());

    setClipsToBounds(plain, true);
    EXPECT_TRUE(plain.layer()->masksToBounds());
}

TEST(ViewLook, VisibilityAndAccessibilityIdentifier)
{
    NSView view;
    setVisible(view, false);
    EXPECT_TRUE(view.isHidden());
    EXPECT_FALSE(isVisible(view));
    setAccessibilityID(view, "documents.tabBar");
    EXPECT_EQ(accessibilityID(view), "documents.tabBar");
    // A missing identifier reads back as an empty string.
    setAccessibilityID(view, std::nullopt);
    EXPECT_EQ(accessibilityID(view), "");
}

TEST(ViewLook, PrioritiesByOrientation)
{
    NSView view;
    setVerticalHugging(view, NSLayoutConstraint::Priority(251));
    setHorizontalCompressionResistance(view, NSLayoutConstraint::Priority(749));
    EXPECT_EQ(verticalHugging(view).rawValue, 251);
    // 250 here and 750 below are the untouched defaults, which shows that each setter changes one
    // orientation.
    EXPECT_EQ(horizontalHugging(view).rawValue, 250);
    EXPECT_EQ(horizontalCompressionResistance(view).rawValue, 749);
    EXPECT_EQ(verticalCompressionResistance(view).rawValue, 750);
}

TEST(ViewLook, TheUnitScaleIsSetAgainstTheWindowAndReset)
{
    NSView root(CGRect(0, 0, 400, 300));
    auto* view = new NSView(CGRect(10, 10, 100, 50));
    root.addSubview(view);

    // With resizeFrame the frame grows to 100 × 2 by 50 × 2, while the bounds keep their 100 by 50
    // units.
    setUnitScale(*view, 2, SUnitScaleOperationOptions::resizeFrame);
    EXPECT_EQ(unitScale(*view), (CGSize{2, 2}));
    EXPECT_EQ(view->frame(), CGRect(10, 10, 200, 100));
    EXPECT_EQ(view->bounds().size, (CGSize{100, 50}));

    // Setting again starts from an unscaled square, not from the scale before.
    setUnitScale(*view, 3, 1.5, SUnitScaleOperationOptions::all);
    EXPECT_EQ(unitScale(*view), (CGSize{3, 1.5}));
    EXPECT_EQ(view->frame(), CGRect(10, 10, 300, 75));
    EXPECT_TRUE(view->needsDisplay());

    // Without resizeFrame the frame stays at 300 by 75, so at scale 1 the bounds must grow to that
    // size. Undoing a scale of 3 can leave rounding errors, hence expectSize.
    resetUnitScale(*view, SUnitScaleOperationOptions::needsDisplay);
    expectSize(unitScale(*view), {1, 1});
    expectSize(view->frame().size, {300, 75});
    expectSize(view->bounds().size, {300, 75});
}

TEST(ViewLook, ASnapshotIsABitmapOfTheBoundsAtTheirSize)
{
    NSWindow window(CGRect(100, 100, 200, 150), NSWindow::StyleMask::titled);
    auto* view = new NSView(CGRect(10, 10, 60, 40));
    usingLayer(*view);
    setLayerBackgroundColor(*view, red());
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

    auto image = snapshotImage(*view);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (CGSize{60, 40}));
    ASSERT_EQ(image->representations().size(), 1u);
    auto bitmap = std::dynamic_pointer_cast<NSBitmapImageRep>(image->representations()[0]);
    ASSERT_NE(bitmap, nullptr);
    // One pixel a point, so the 60-point width gives 60 pixels.
    EXPECT_EQ(bitmap->pixelsWide(), 60);
    // The centre pixel: row 20 of 40, column 30 of 60, at four bytes a pixel. Red 0.9 and green
    // 0.1 come to about 230 and 26.
    const std::uint8_t* pixel = bitmap->bitmapData() + 20 * bitmap->bytesPerRow() + 30 * 4;
    EXPECT_GT(pixel[0], 200);
    EXPECT_LT(pixel[1], 60);
    window.close();
}

// Drawing with the focus locked shows over the view until the view is next marked for display.
TEST(ViewLook, DrawingWithTheFocusLockedShowsUntilTheNextDisplay)
{
    NSWindow window(CGRect(100, 100, 200, 150), NSWindow::StyleMask::titled);
    auto* view = new NSView(CGRect(20, 20, 100, 80));
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

    withFocusLocked(*view, [] {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        context.setFillColor(CGColor::sRGB(0.1, 0.3, 0.9, 1));
        // The lower half, in the view's own y-up coordinates.
        context.fillRect(CGRect(0, 0, 100, 40));
    });
    // The graphics context is current during the closure alone, so drawing code must not keep it
    // for later.
    EXPECT_EQ(NSGraphicsContext::currentContext(), nullptr);
    QImage drawn = view->grab().toImage();
    testsupport::saveArtifact(window.contentView()->grab().toImage(), "focus-locked-drawing.png");
    // Image rows count from the top, so row 60 of 80 is in the painted lower half and row 20 in
    // the bare upper half.
    EXPECT_TRUE(isBlue(drawn.pixelColor(50, 60)));
    EXPECT_FALSE(isBlue(drawn.pixelColor(50, 20)));

    view->setNeedsDisplay(true);
    EXPECT_FALSE(isBlue(view->grab().toImage().pixelColor(50, 60)));
    window.close();
}

TEST(ViewLook, TheSystemAppearanceIsTheEffectiveOne)
{
    NSView root;
    auto* child = new NSView;
    root.addSubview(child);
    // The child has no appearance of its own and takes the root's, so changing the root is enough
    // to change the answer.
    root.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    EXPECT_EQ(systemAppearance(*child), SystemAppearance::dark);
    root.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
    EXPECT_EQ(systemAppearance(*child), SystemAppearance::light);
}
