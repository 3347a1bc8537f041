/*
 * Checks what the source text view draws around its text: bands behind highlighted lines, the page
 * guide and the left margin. Offsets passed to highlightLines are turned into line rectangles,
 * which are compared with the layout's own and then looked for as pixels in grabbed images. The
 * samples are taken at places free of glyphs, so exact colours can be expected there.
 */
#include "SourceCodeViewsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qo;
using qo::testing::HostedSourceView;

namespace {

// Four lines ending in "\r\n", an emoji on the third: "first\r\n" 0-6, "second\r\n" 7-14, "😀 smile\r\n" 15-24,
// "end" 25-27.
const NSString crlfText(u"first\r\nsecond\r\n\U0001F600 smile\r\nend");

// Yellow at 20 % over white.
bool isBand(QColor color)
{
    // Yellow has no blue, so at 20 % over white blue falls to 255 * 0.8 = 204 while red and green
    // stay at 255. The tolerances absorb rounding.
    return std::abs(color.red() - 255) <= 2 && std::abs(color.green() - 255) <= 2 && std::abs(color.blue() - 204) <= 3;
}

// The rows of the column that show the band.
int bandRows(const QImage& image, int x, const CGRect& rect)
{
    int rows = 0;
    // Rounding the top up and the bottom down leaves out rows the line covers just in part, which
    // is why callers accept slightly fewer rows than the line's height.
    for (int y = int(std::ceil(rect.minY())); y < int(rect.maxY()); ++y) rows += isBand(image.pixelColor(x, y)) ? 1 : 0;
    return rows;
}

}  // namespace

TEST(QORSourceCodeTextView, HighlightedLinesAreTheBandsOfTheLinesHoldingTheOffsets)
{
    HostedSourceView source(CGSize(300, 120));
    source.attach();
    source.view->qor_setText(crlfText);
    QORSourceCodeTextView& text = source.textView();
    struct Case {
        const char* name;
        std::vector<NSInteger> offsets;
        std::vector<NSInteger> lines;  // a character of each line expected
    };
    const Case cases[] = {
        {"between the CR and the LF", {6}, {0}},
        {"the low half of the emoji", {16}, {15}},
        {"the last character and the length", {27, 28}, {25}},
        {"in order, past the end and negative skipped", {9, 40, -1, 0}, {7, 0}},
        {"none", {}, {}},
    };
    // Two offsets in one line give one rectangle, as for 27 and 28, where 28 is the text's length.
    // The rectangles follow the order of the offsets, not of the lines.
    for (const Case& c : cases) {
        text.highlightLines(c.offsets);
        std::vector<CGRect> expected;
        for (NSInteger line : c.lines) expected.push_back(source.lineRect(line));
        EXPECT_EQ(text.highlightedLinesRects(), expected) << c.name;
    }

    text.highlightLines({6, 16});
    QImage image = source.grab("source-text-view-highlighted-lines.png");
    EXPECT_GT(bandRows(image, 250, source.lineRect(0)), int(source.lineRect(0).size.height) - 2);
    EXPECT_GT(bandRows(image, 250, source.lineRect(15)), int(source.lineRect(15).size.height) - 2);
    // The line between the two highlighted ones must stay bare, so the bands may not be joined
    // into one.
    EXPECT_EQ(bandRows(image, 250, source.lineRect(7)), 0);
    // Behind the text: the glyphs stay dark.
    CGRect word = source.glyphBox({0, 5});
    bool dark = false;
    for (int x = int(word.minX()); x < int(word.maxX()); ++x)
        for (int y = int(word.minY()); y < int(word.maxY()); ++y) dark = dark || image.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(dark);

    text.removeLineHighlights();
    EXPECT_TRUE(text.highlightedLinesRects().empty());
    image = source.grab("source-text-view-no-highlights.png");
    EXPECT_EQ(bandRows(image, 250, source.lineRect(0)), 0);
}

TEST(QORSourceCodeTextView, ThePageGuideIsALineAtItsColumnWithBlackToItsRight)
{
    HostedSourceView source(CGSize(700, 80));
    source.attach();
    source.view->qor_setText(NSString("struct Page {}"));
    QORSourceCodeTextView& text = source.textView();
    EXPECT_EQ(text.qor_pageGuide(), 80);
    // With cells 7 points wide, column 80 falls at x = 560, the position the pixels below are
    // checked around.
    text.qor_setSymbolSize(CGSize(7, 14));
    QImage without = source.grab("source-text-view-no-page-guide.png");
    EXPECT_EQ(without.pixelColor(600, 40), QColor(Qt::white));

    text.qor_setPageGuideVisible(true);
    text.highlightLines({0});
    QImage image = source.grab("source-text-view-page-guide.png");
    // Ten points under the first line, clear of its highlight band, so the guide is seen by
    // itself.
    int y = int(source.lineRect(0).maxY()) + 10;
    EXPECT_EQ(image.pixelColor(559, y), QColor(Qt::white));
    QColor line = image.pixelColor(560, y);
    EXPECT_NEAR(line.red(), 220, 2);
    EXPECT_NEAR(line.green(), 219, 2);
    EXPECT_NEAR(line.blue(), 220, 2);
    EXPECT_EQ(image.pixelColor(561, y), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(640, y), QColor(Qt::black));
    // The bands lie over the guide.
    int bandY = int(source.lineRect(0).midY());
    // At the height of the highlighted line the same column is covered by the band, so it cannot
    // be plain black.
    EXPECT_FALSE(image.pixelColor(600, bandY) == QColor(Qt::black));

    // A negative column draws nothing.
    text.qor_setPageGuide(-1);
    text.qor_setPageGuideVisible(true);
    EXPECT_EQ(source.grab("source-text-view-negative-page-guide.png").pixelColor(600, y), QColor(Qt::white));
}

TEST(QORSourceCodeTextView, TheTextMarginStaysForAnEmptyText)
{
    HostedSourceView source;
    source.attach();
    source.view->qor_setText(NSString("x"));
    CGFloat margin = source.textView().textMargin();
    EXPECT_EQ(margin, source.glyphBox({0, 1}).minX());
    source.view->qor_setText(NSString());
    // With no glyph left to measure, the margin must still be the one found with text.
    EXPECT_EQ(source.textView().textMargin(), margin);
}
