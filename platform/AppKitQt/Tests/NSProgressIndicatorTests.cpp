/*
 * Checks the progress indicator both as a holder of values and as drawn pixels. Sizes and clamping
 * are read from indicators that are not shown, while the drawing tests place one on a white
 * background, grab it and count dark pixels or look for the end of the fill. The spinner test
 * depends on its order: stopped, animating, a wait for the timer, then stopped again.
 */
#include "Artifacts.h"

#include "AppKitQt/NSProgressIndicator.h"
#include "TestSupportGui/Grabs.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts pixels with a grey value below 200 of 255. An untouched white background gives 0, and
// faint blended edges are left out.
int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) ++count;
    return count;
}

} // namespace

TEST(NSProgressIndicator, SizesFollowStyleAndControlSize)
{
    NSProgressIndicator indicator;
    EXPECT_EQ(indicator.intrinsicContentSize(), CGSize(NSView::noIntrinsicMetric, 20));
    EXPECT_TRUE(indicator.isDisplayedWhenStopped());
    indicator.setStyle(NSProgressIndicator::Style::spinning);
    // Nothing set this flag directly: changing the style to spinning moved it from true to false.
    EXPECT_FALSE(indicator.isDisplayedWhenStopped());
    struct Case {
        NSControlSize size;
        CGFloat side;
    } cases[] = {{NSControlSize::regular, 32}, {NSControlSize::small, 16}, {NSControlSize::mini, 10}};
    for (const Case& c : cases) {
        indicator.setControlSize(c.size);
        EXPECT_EQ(indicator.intrinsicContentSize(), CGSize(c.side, c.side));
    }
}

TEST(NSProgressIndicator, ValuesStayInTheRange)
{
    NSProgressIndicator indicator;
    indicator.setMinValue(10);
    indicator.setMaxValue(20);
    indicator.setDoubleValue(25);
    EXPECT_EQ(indicator.doubleValue(), 20);
    indicator.setDoubleValue(-3);
    EXPECT_EQ(indicator.doubleValue(), 10);
    // Counts on from the clamped 10 and not from the -3 that was asked for, so the result is 14
    // and not 1.
    indicator.incrementBy(4);
    EXPECT_EQ(indicator.doubleValue(), 14);
}

TEST(NSProgressIndicatorDrawing, ASpinnerHiddenWhenStoppedShowsOnlyWhileAnimating)
{
    std::unique_ptr<NSView> background(whiteBackground(CGRect(0, 0, 24, 24)));
    auto* spinner = new NSProgressIndicator(CGRect(4, 4, 16, 16));
    spinner->setStyle(NSProgressIndicator::Style::spinning);
    spinner->setControlSize(NSControlSize::small);
    // Comes after the style, because setting the style changes this flag too.
    spinner->setDisplayedWhenStopped(false);
    background->addSubview(spinner);

    EXPECT_EQ(darkPixels(background->grab().toImage()), 0);
    spinner->startAnimation(nullptr);
    QImage first = testsupport::grabToArtifact(*background, "progress-spinner-small.png");
    EXPECT_GT(darkPixels(first), 10);
    // The timer turns the spokes.
    QTest::qWait(250);
    // The background stays the same between the two grabs, so a difference comes from the spinner.
    // The wait runs the event loop, without which its timer could not fire.
    EXPECT_NE(background->grab().toImage(), first);
    spinner->stopAnimation(nullptr);
    EXPECT_EQ(darkPixels(background->grab().toImage()), 0);

    // Shows the spinner again without restarting it.
    spinner->setDisplayedWhenStopped(true);
    EXPECT_GT(darkPixels(background->grab().toImage()), 10);
}

TEST(NSProgressIndicatorDrawing, ABarAtHalfItsRangeFillsHalf)
{
    std::unique_ptr<NSView> background(whiteBackground(CGRect(0, 0, 200, 20)));
    auto* bar = new NSProgressIndicator(CGRect(0, 0, 200, 20));
    bar->setIndeterminate(false);
    bar->setMinValue(10);
    bar->setMaxValue(30);
    // (20 - 10) / (30 - 10) is half, or 100 of 200 points. A bar that ignored the minimum would
    // fill 20 / 30, about 133.
    bar->setDoubleValue(20);
    background->addSubview(bar);

    QImage image = testsupport::grabToArtifact(*background, "progress-bar-half.png");
    int row = image.height() / 2;
    // Samples well inside the two halves, clear of the ends and of the boundary at 100.
    QColor filled = image.pixelColor(20, row);
    QColor empty = image.pixelColor(180, row);
    // If the colours were equal, the scan below would run to the end of the image and measure
    // nothing.
    ASSERT_NE(filled, empty);
    int edge = 20;
    while (edge < image.width() && image.pixelColor(edge, row) == filled) ++edge;
    // The scan stops at the first pixel of another colour; the 4 points leave room for a blended
    // or rounded end of the fill.
    EXPECT_NEAR(edge, 100, 4);
}
