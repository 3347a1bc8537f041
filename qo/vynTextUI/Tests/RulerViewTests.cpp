/*
 * Checks the vertical ruler in two ways: by the widths it reports and by the pixels of a grabbed
 * image. RulerFixture puts a themed ruler into a shown scroll view, and the tests work out pixel
 * columns from the ruler's laid-out width. Line rectangles and theme changes have to be set before
 * grab(), which lays out the view and then takes the picture. Digits are found by searching a
 * rectangle for dark pixels.
 */
#include "vynTextUI/RulerView.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSStringDrawing.h"
#include "AppKitQt/NSScrollView.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace qo;

namespace {

// A ruler beside the clip view of a 200 × 120 scroll view, with a light grey ground, blue separators and black
// numbers.
struct RulerFixture {
    RulerFixture() : scrollView(CGRect(0, 0, 200, 120))
    {
        ruler = new RulerView(&scrollView, NSRulerOrientation::verticalRuler);
        RulerView::Appearance appearance;
        appearance.backgroundColor = NSColor::colorWithRed(240 / 255.0, 240 / 255.0, 240 / 255.0, 1);
        appearance.verticalSeparatorsColor = NSColor::colorWithRed(0, 0, 1, 1);
        appearance.lineNumbers.foreground = NSColor::blackColor();
        ruler->setColorTheme(appearance);
        scrollView.setVerticalRulerView(ruler);
        scrollView.setHasVerticalRuler(true);
        scrollView.setRulersVisible(true);
        scrollView.setDocumentView(new NSView(CGRect(0, 0, 180, 400)));
        scrollView.show();
    }

    QImage grab(const char* fileName)
    {
        // Without this the picture could still show the frames from before the latest change.
        scrollView.layoutSubtreeIfNeeded();
        return testsupport::grabToArtifact(scrollView, fileName, QImage::Format_ARGB32);
    }
    int width() const { return int(ruler->frame().size.width); }

    NSScrollView scrollView;
    RulerView* ruler;
};

const QColor ground(240, 240, 240);

// The ground has a lightness of 240 and passes as light. The pure blue of the separators has one
// of about 127 and counts as dark, so searched rectangles must stop short of them.
bool isDark(QColor color) { return color.lightness() < 160; }

// The rightmost and the topmost dark pixel within the rectangle; -1 when there is none.
int rightmostDark(const QImage& image, const QRect& rect)
{
    // Columns run from left to right and a later hit overwrites an earlier one, so the largest x
    // remains.
    int found = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (isDark(image.pixelColor(x, y))) found = x;
    return found;
}

int topmostDark(const QImage& image, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (isDark(image.pixelColor(x, y))) return y;
    return -1;
}

}  // namespace

TEST(RulerView, IsAsThickAsAThreeDigitNumberWithItsSpaces)
{
    RulerFixture fixture;
    NSAttributedString::Attributes label{{NSFontAttributeName, NSFont::monospacedDigitSystemFontOfSize(10, NSFontWeightRegular)}};
    // The text width plus 14 is rounded up as a whole: a width of 18.4 would give 32.4 and so 33.
    CGFloat expected = std::ceil(sizeWithAttributes(NSString("100"), label).width + 14);
    EXPECT_EQ(fixture.ruler->width(), expected);
    EXPECT_EQ(fixture.ruler->requiredThickness(), expected);
    EXPECT_EQ(fixture.ruler->ruleThickness(), expected);
    EXPECT_EQ(fixture.ruler->widthForLineCount(50, false), expected);
    EXPECT_GT(fixture.ruler->widthForLineCount(123456, false), expected);
    // With true as the second argument, even six digits leave the width at three.
    EXPECT_EQ(fixture.ruler->widthForLineCount(123456, true), expected);
    // The frames are compared after layout; the clip view must begin exactly where the ruler ends.
    fixture.scrollView.layoutSubtreeIfNeeded();
    EXPECT_EQ(fixture.ruler->frame().size.width, expected);
    EXPECT_EQ(fixture.scrollView.contentView()->frame().minX(), expected);
}

TEST(RulerView, WithoutLinesDrawsTheGroundAndTheTwoSeparators)
{
    RulerFixture fixture;
    QImage image = fixture.grab("ruler-empty.png");
    int w = fixture.width();
    for (int y : {2, 60, 117}) {
        for (int x = 0; x < w; ++x) {
            // For a ruler 33 wide the blue columns are 25 and 32; every other column must match
            // the ground exactly.
            QColor expected = x == w - 8 || x == w - 1 ? QColor(Qt::blue) : ground;
            EXPECT_EQ(image.pixelColor(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(RulerView, NumbersEndAtOneEdgeAndMoveDownOnlyForALargerDocumentFont)
{
    RulerFixture fixture;
    fixture.ruler->setLinesRects({{7, CGRect(0, 10, 40, 16)}, {1000, CGRect(0, 40, 40, 16)}});
    QImage image = fixture.grab("ruler-numbers.png");
    int w = fixture.width();
    // QRect::right() is x + width - 1, so the search ends at w - 10, left of the separator at w -
    // 8.
    QRect seven(0, 10, w - 9, 16), thousand(0, 40, w - 9, 16);
    int sevenEnd = rightmostDark(image, seven);
    ASSERT_GE(sevenEnd, 0);
    EXPECT_NEAR(sevenEnd, rightmostDark(image, thousand), 1);
    // Together with the next check this keeps the last digit's edge between w - 14 and w - 11.
    EXPECT_LE(sevenEnd, w - 11);
    EXPECT_GE(sevenEnd, w - 14);
    // All four digits of "1000" show.
    auto leftmostDark = [&](const QRect& rect) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                if (isDark(image.pixelColor(x, y))) return x;
        return -1;
    };
    // Three more digits must push the start of "1000" at least 16 pixels further left than that of
    // "7".
    EXPECT_LT(leftmostDark(thousand), leftmostDark(seven) - 15);
    int top = topmostDark(image, seven);

    struct Case {
        CGFloat documentFontSize;
        int down;
    };
    // The expected shifts fit half of what the document font has over 10 points: (20 - 10) / 2 =
    // 5. Size 4 gives 0, not -3, so a smaller font does not move the numbers up.
    for (Case c : {Case{4, 0}, Case{10, 0}, Case{20, 5}}) {
        // Starting from the current theme keeps the colours, so that the font size is all that
        // changes.
        RulerView::Appearance appearance = fixture.ruler->colorTheme();
        appearance.documentFontSize = c.documentFontSize;
        fixture.ruler->setColorTheme(appearance);
        fixture.ruler->setNeedsDisplay(true);
        QImage moved = fixture.grab("ruler-numbers-moved.png");
        EXPECT_EQ(topmostDark(moved, seven), top + c.down) << c.documentFontSize;
    }
}
