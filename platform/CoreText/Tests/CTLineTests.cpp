/*
 * Compares a line's measurements with Qt's font metrics, then draws lines into images and examines
 * the pixels. The helpers go from line to image to ink bounds, and the drawing tests set those
 * bounds against the ascent, descent and text position. Most pixel checks allow some slack for
 * antialiased edges and the space beside a glyph.
 */
#include "CoreText/CTLine.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSFont.h"
#include "AppKitGui/QtCGContext.h"
#include "AppKitGui/QtConversions.h"
#include "TestSupportGui/Grabs.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The rows and columns that hold a pixel darker than the white ground, as (top, bottom, left, right).
struct Ink {
    // -1 means no ink has been found; real rows and columns start at 0.
    int top = -1, bottom = -1, left = -1, right = -1;
    bool any() const { return top >= 0; }
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Faint antialiased edge pixels, with a grey above 160, count as ground.
            if (qGray(image.pixel(x, y)) > 160) continue;
            // The first dark pixel sets all four bounds; starting from -1, the minimums would
            // never move.
            if (!ink.any()) ink = {y, y, x, x};
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

// Draws the line into a white image whose painter is y down, as a flipped view's is.
QImage drawn(const CTLine& line, const CGAffineTransform& matrix, CGPoint position, const char* artifact)
{
    QImage image(200, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved and returned.
        QPainter painter(&image);
        QtCGContext context(painter);
        context.setTextMatrix(matrix);
        // Must follow setTextMatrix, which replaces the whole matrix and with it the translation
        // that holds the position.
        context.setTextPosition(position.x, position.y);
        line.draw(context);
    }
    testsupport::saveArtifact(image, artifact);
    return image;
}

} // namespace

TEST(CTLine, TypographicBoundsAreThoseOfTheStringsFont)
{
    struct Case {
        const char* label;
        NSAttributedString string;
        NSFont font;
    };
    const NSFont big = NSFont::systemFontOfSize(30);
    const Case cases[] = {
        {"no attributes: the 12-point system font", NSAttributedString("12"), NSFont::systemFontOfSize(12)},
        {"the font of the text", NSAttributedString("12", {{NSFontAttributeName, Any(big)}}), big},
    };
    for (const auto& c : cases) {
        // Leading starts at -1, a value the check below cannot accept, so a call that failed to
        // write it would show.
        CGFloat ascent = 0, descent = 0, leading = -1;
        CGFloat width = CTLine(c.string).typographicBounds(&ascent, &descent, &leading);
        QFontMetricsF metrics(toQFont(c.font));
        EXPECT_NEAR(ascent, metrics.ascent(), 0.01) << c.label;
        EXPECT_NEAR(descent, metrics.descent(), 0.01) << c.label;
        // The font may report a negative leading, for which the line is expected to give 0.
        EXPECT_NEAR(leading, std::max<qreal>(0, metrics.leading()), 0.01) << c.label;
        EXPECT_NEAR(width, metrics.horizontalAdvance("12"), 0.5) << c.label;
    }
    // Also takes the constructor through its empty-string case.
    EXPECT_EQ(CTLine(NSAttributedString("")).typographicBounds(), 0);
    EXPECT_GT(CTLine(NSAttributedString("1234")).typographicBounds(), CTLine(NSAttributedString("12")).typographicBounds());
}

TEST(CTLine, DrawsItsBaselineAtTheTextPositionThroughTheTextMatrix)
{
    const CTLine line(NSAttributedString("Hy", {{NSFontAttributeName, Any(NSFont::systemFontOfSize(30))}}));
    // The line's own measurements serve as limits, so the checks below do not depend on which
    // system font is installed.
    CGFloat ascent = 0, descent = 0;
    line.typographicBounds(&ascent, &descent);

    // Flipped by the matrix, the glyphs stand upright on the baseline at y 50: "H" reaches well above it,
    // and only the descender of "y" goes below.
    Ink upright = inkOf(drawn(line, CGAffineTransform::makeScale(1, -1), {20, 50}, "ctline-flipped.png"));
    ASSERT_TRUE(upright.any());
    // The text starts at x 20: one pixel of slack to the left, and a few to the right for the
    // blank space before the "H".
    EXPECT_GE(upright.left, 19);
    EXPECT_LT(upright.left, 26);
    EXPECT_LT(upright.top, 50 - ascent / 2);
    // The ink may reach up to the ascent above y 50, with one pixel to spare for antialiasing.
    EXPECT_GE(upright.top, 50 - ascent - 1);
    EXPECT_GT(upright.bottom, 52);
    EXPECT_LE(upright.bottom, 50 + descent + 1);

    // Without it, a y-down context shows them upside down: the capital hangs below the baseline.
    Ink mirrored = inkOf(drawn(line, CGAffineTransform::identity(), {20, 20}, "ctline-identity.png"));
    ASSERT_TRUE(mirrored.any());
    EXPECT_GT(mirrored.bottom, 20 + ascent / 2);
    // Upside down, it is the descender of "y" that rises above the baseline at y 20, by no more
    // than the descent.
    EXPECT_GE(mirrored.top, 20 - descent - 1);

    // The position moves the text and nothing else.
    Ink moved = inkOf(drawn(line, CGAffineTransform::makeScale(1, -1), {60, 60}, "ctline-moved.png"));
    // From (20, 50) to (60, 60) is 40 across and 10 down. Whole-pixel steps leave the antialiasing
    // alike, so the differences can be checked exactly.
    EXPECT_EQ(moved.left - upright.left, 40);
    EXPECT_EQ(moved.top - upright.top, 10);
}

TEST(CTLine, RunsKeepTheirColourAndTextWithoutOneIsBlack)
{
    NSMutableAttributedString string(NSAttributedString("88", {{NSFontAttributeName, Any(NSFont::systemFontOfSize(30))}}));
    // Location 1 and length 1 colour the second "8" and leave the first without a colour.
    string.addAttribute(NSForegroundColorAttributeName, Any(NSColor::redColor()), {1, 1});
    QImage image = drawn(CTLine(string), CGAffineTransform::makeScale(1, -1), {10, 50}, "ctline-colours.png");
    int dark = 0, red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor pixel = image.pixelColor(x, y);
            // Blended edge pixels fall between the two tests and are not counted, so a count above
            // 20 stands for solid strokes.
            if (pixel.red() < 60 && pixel.green() < 60 && pixel.blue() < 60) ++dark;
            if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60) ++red;
        }
    EXPECT_GT(dark, 20);
    EXPECT_GT(red, 20);
}
