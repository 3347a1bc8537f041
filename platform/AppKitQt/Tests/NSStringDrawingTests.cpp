/*
 * Draws short white texts into small black views, grabs each view as an image and finds the bounds
 * of the light pixels, which are then compared with the text rectangle. This avoids reference
 * images, though pixel positions are read as points, one to one. The application object is created
 * first because Qt widgets need it.
 */
#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSGraphicsContext.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSStringDrawing.h"
#include "AppKitQt/NSView.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Black, with the text drawn in white into one rectangle.
class TextView : public NSView {
public:
    TextView(bool flipped, CGRect textRect, std::string text)
        : NSView(CGRect(0, 0, 120, 60)), flipped_(flipped), textRect_(textRect), text_(std::move(text))
    {
    }
    bool isFlipped() const override { return flipped_; }
    void drawRect(const CGRect& dirtyRect) override
    {
        // The background is filled first, so that light pixels can come from the text alone.
        NSColor::blackColor()->setFill();
        NSGraphicsContext::currentContext()->cgContext().fillRect(dirtyRect);
        NSAttributedString::Attributes attributes;
        attributes[NSFontAttributeName] = Any(NSFont::systemFontOfSize(14));
        attributes[NSForegroundColorAttributeName] = Any(NSColor::whiteColor());
        drawInRect(NSString(text_), textRect_, attributes);
    }

private:
    bool flipped_;
    CGRect textRect_;
    std::string text_;
};

// The rows (top down) and columns that hold light pixels.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
};

// Rows are scanned from the top, so the first light pixel settles the top and the latest one the
// bottom. With no light pixel all four stay at -1, which the lower bound checks in the tests
// reject.
Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Half brightness is the limit, so faint antialiased edges do not count as ink.
            if (qGray(image.pixel(x, y)) < 128) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

QImage grabbed(NSView& view)
{
    // Grabbing renders the widget directly, so the view need not be in a shown window.
    return view.grab().toImage();
}

TEST(NSStringDrawing, TextRunsDownFromTheRectanglesTopInFlippedAndUnflippedViews)
{
    NSApplication::shared();
    // The same rectangle on screen: 10 points from the left and from the top, 100 by 30.
    TextView flipped(true, CGRect(10, 10, 100, 30), "Running");
    // In a view 60 high with y growing upwards, the top edge is at 20 + 30 = 50, which is 10 below
    // the view's top.
    TextView unflipped(false, CGRect(10, 20, 100, 30), "Running");
    QImage a = grabbed(flipped), b = grabbed(unflipped);
    Ink ink = inkOf(a);
    ASSERT_GE(ink.top, 10) << "nothing drawn above the rectangle";
    EXPECT_LT(ink.top, 18) << "the first line starts at the rectangle's top";
    EXPECT_GE(ink.left, 10);
    EXPECT_EQ(a, b) << "upright in both";
}

TEST(NSStringDrawing, LongTextWrapsWithinTheWidthAndIsClippedToTheRectangle)
{
    NSApplication::shared();
    TextView wide(true, CGRect(10, 10, 100, 40), "one two");
    TextView narrow(true, CGRect(10, 10, 40, 40), "one two");
    Ink oneLine = inkOf(grabbed(wide)), twoLines = inkOf(grabbed(narrow));
    EXPECT_GT(twoLines.bottom, oneLine.bottom + 5) << "the second word went to a second line";

    TextView clipped(true, CGRect(10, 10, 30, 12), "clipped clipped clipped clipped");
    Ink ink = inkOf(grabbed(clipped));
    EXPECT_GE(ink.left, 10);
    // The last column inside is 10 + 30 - 1 = 39, and the last row 10 + 12 - 1 = 21.
    EXPECT_LE(ink.right, 39);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 21);
}

TEST(NSStringDrawing, OutsideDrawingNothingHappens)
{
    ASSERT_EQ(NSGraphicsContext::currentContext(), nullptr);
    // Passing means returning without a crash. The assertion above makes sure that there really is
    // no current context.
    drawInRect(NSAttributedString(NSString("text")), CGRect(0, 0, 10, 10));
}

}  // namespace
