#include "vynTextUI/TextKit2/TextView/CTextStackTextView.h"
#include "vynTextUI/TextKit2/TextView/CustomTextLayoutFragment.h"

#include "TextStackViewsFixture.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSParagraphStyle.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"

#include <gtest/gtest.h>

using namespace qo;
using namespace qo::testing;

namespace {

std::vector<std::shared_ptr<NSTextLayoutFragment>> laidOut(CTextStack& stack)
{
    std::vector<std::shared_ptr<NSTextLayoutFragment>> fragments;
    stack.textLayoutManager->enumerateTextLayoutFragmentsFromLocation(
        std::nullopt, NSTextLayoutFragmentEnumerationOptions::ensuresLayout, [&](const auto& fragment) {
            fragments.push_back(fragment);
            return true;
        });
    return fragments;
}

// How much of the band's green a pixel shows: 0 on the bare ground, 1 inside the band.
double bandCoverage(QColor pixel, QColor ground, QColor band)
{
    return double(pixel.green() - ground.green()) / double(band.green() - ground.green());
}

} // namespace

TEST(CTextStackTextView, EveryFragmentIsCustomAndSitsOnARoundedGreenBandHalfAPointInside)
{
    auto stack = makeStack("one\ntwo\nthree");
    auto* view = new CTextStackTextView(stack, CGRect(0, 0, 160, 80));
    EXPECT_EQ(stack->textLayoutManager->delegate(), view);
    // Drawn on the scale-2 screen, half a point is one whole pixel.
    auto window = windowOn("Retina", view, {160, 80});
    view->t_performViewPortLayout();
    const auto fragments = laidOut(*stack);
    ASSERT_EQ(fragments.size(), 3u);
    for (const auto& fragment : fragments) EXPECT_NE(dynamic_cast<CustomTextLayoutFragment*>(fragment.get()), nullptr);
    const CGColor fill = static_cast<const CustomTextLayoutFragment&>(*fragments[0]).fillColor();
    EXPECT_EQ(toQColor(fill), QColor::fromRgbF(0, 1, 0, 0.2));

    QImage image = saveGrab(view->grab().toImage(), "custom-fragment-bands.png");
    ASSERT_EQ(image.height(), 160);
    const QColor ground = image.pixelColor(300, 0);
    const QColor band = blended(ground, QColor(0, 255, 0), 0.2);
    // A column right of the text and of the corners.
    const int column = 300;
    for (const auto& fragment : fragments) {
        const CGRect frame = fragment->layoutFragmentFrame();
        EXPECT_EQ(frame.width(), 160);
        double covered = 0, start = -1;
        for (int row = int(2 * frame.minY()); row < std::min(160, int(std::ceil(2 * frame.maxY()))); ++row) {
            // Rows the fragment shares with its neighbour only count the part that lies in it.
            const double inside = std::min<double>(row + 1, 2 * frame.maxY()) - std::max<double>(row, 2 * frame.minY());
            const double coverage = bandCoverage(image.pixelColor(column, row), ground, band);
            if (start < 0 && coverage > 0.05) start = row + 1 - coverage;
            covered += std::min(coverage, inside);
        }
        // One point shorter than the fragment, in pixels of scale 2, starting half a point below its top.
        EXPECT_NEAR(covered, 2 * (frame.height() - 1), 0.35) << toString(frame);
        EXPECT_NEAR(start, 2 * frame.minY() + 1, 0.35) << toString(frame);
    }
    // The corners are rounded: the first pixel of the band's top row is fainter than its middle.
    const int firstBandRow = 1;
    EXPECT_LT(bandCoverage(image.pixelColor(0, firstBandRow), ground, band),
              bandCoverage(image.pixelColor(column, firstBandRow), ground, band) - 0.3);
}

TEST(CTextStackTextView, AsTheContentStoragesDelegateItRestylesEachParagraph)
{
    const NSString text = "Wrapped paragraph with words enough to fill three lines of a narrow view.\nShort.\n";
    auto stack = makeStack(text);
    auto* view = new CTextStackTextView(stack, CGRect(0, 0, 200, 140));
    stack->textContentStorage->setDelegate(view);
    auto window = windowOn("Built-in", view, {200, 140});
    view->t_performViewPortLayout();

    const auto& paragraphs = stack->textContentStorage->paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    for (const auto& paragraph : paragraphs) {
        const NSAttributedString& string = paragraph->attributedString();
        const auto first = string.attributesAtIndex(0);
        EXPECT_EQ(first.size(), 2u);
        EXPECT_EQ(colorAttribute(first, NSForegroundColorAttributeName), QColor(Qt::red));
        auto style = paragraphStyleAttribute(first);
        ASSERT_TRUE(style);
        EXPECT_EQ(style->headIndent(), 20);
        // The rest keeps its font, with the same indent added.
        const auto second = string.attributesAtIndex(1);
        EXPECT_TRUE(second.find(NSFontAttributeName));
        ASSERT_TRUE(paragraphStyleAttribute(second));
        EXPECT_EQ(paragraphStyleAttribute(second)->headIndent(), 20);
    }
    // The storage's own text is untouched.
    EXPECT_EQ(stack->textStorage->attributesAtIndex(0).find(NSForegroundColorAttributeName), nullptr);

    const auto fragments = laidOut(*stack);
    ASSERT_EQ(fragments.size(), 2u);
    const auto& wrapped = fragments[0]->textLineFragments();
    ASSERT_GE(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[0]->typographicBounds().minX(), 0);
    for (std::size_t line = 1; line < wrapped.size(); ++line) EXPECT_EQ(wrapped[line]->typographicBounds().minX(), 20) << line;
    // The short paragraph's one line (and the empty line after the final break) starts at the edge.
    for (const auto& line : fragments[1]->textLineFragments()) EXPECT_EQ(line->typographicBounds().minX(), 0);
    EXPECT_EQ(fragments[1]->textLineFragments()[0]->characterRange().length, 7);

    // By pixels: a red first letter, the next lines' ink 20 points in.
    QImage image = saveGrab(view->grab().toImage(), "custom-fragment-restyled.png");
    auto inkLeft = [&](const CGRect& line, CGFloat top, bool red) {
        for (int x = 0; x < image.width(); ++x)
            for (int y = int(top + line.minY()) + 1; y < int(top + line.maxY()) - 1; ++y) {
                QColor pixel = image.pixelColor(x, y);
                bool isRed = pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90;
                bool isDark = pixel.red() < 70 && pixel.green() < 90 && pixel.blue() < 70;
                if (red ? isRed : isDark) return x;
            }
        return -1;
    };
    const CGFloat top = fragments[0]->layoutFragmentFrame().minY();
    int redLeft = inkLeft(wrapped[0]->typographicBounds(), top, true);
    EXPECT_GE(redLeft, 0);
    EXPECT_LT(redLeft, 4);
    EXPECT_GE(inkLeft(wrapped[1]->typographicBounds(), top, false), 20);
    EXPECT_LT(inkLeft(wrapped[1]->typographicBounds(), top, false), 24);
    EXPECT_LT(inkLeft(wrapped[1]->typographicBounds(), top, true), 0);
    stack->textContentStorage->setDelegate(nullptr);
}
