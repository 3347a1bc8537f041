/*
 * Measures attributed strings, first with the built-in estimate and then with a measurer installed
 * in its place. The shared measurer is process-wide, so the test that sets it also takes it away.
 */
#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSStringDrawing.h"

#include <gtest/gtest.h>

TEST(NSStringDrawing, TheBuiltInEstimateWrapsAtTheWidthAndAtLineFeeds) {
    auto font = NSFont::systemFontOfSize(10);
    // The descender is negative below the baseline, so subtracting it adds to the height of a
    // line.
    CGFloat line = font.ascender() - font.descender() + font.leading();
    struct Case {
        const char16_t* text;
        CGFloat width;
        CGFloat lines;
    };
    const Case cases[] = {
        {u"abcd", 100, 1},
        {u"abcd", 12, 2},
        {u"ab\ncd", 100, 2},
        {u"", 100, 0},
    };
    for (const auto& c : cases) {
        NSAttributedString text(NSString(c.text), {{NSFontAttributeName, font}});
        // The height is as good as unlimited, so only the width and line feeds decide the number
        // of lines; empty text has none.
        auto rect = boundingRectWithSize(text, {c.width, 1e9}, NSStringDrawingOptions::usesLineFragmentOrigin);
        EXPECT_DOUBLE_EQ(rect.size.height, c.lines * line) << NSString(c.text).utf8() << " in " << c.width;
        EXPECT_LE(rect.size.width, c.width);
    }
}

TEST(NSStringDrawing, AnInstalledMeasurerAnswers) {
    struct Fixed : NSTextMeasurer {
        CGRect boundingRect(const NSAttributedString&, CGSize, NSStringDrawingOptions) const override {
            return CGRect(0, 0, 1, 2);
        }
    };
    NSTextMeasurer::setShared(std::make_shared<Fixed>());
    auto rect = boundingRectWithSize(NSAttributedString(NSString("x")), {10, 10}, NSStringDrawingOptions::none);
    // Null brings the built-in estimate back, as the last check confirms. Without it, later
    // measurements in this process would get the fixed answer.
    NSTextMeasurer::setShared(nullptr);
    EXPECT_EQ(rect.size.height, 2);
    EXPECT_NE(boundingRectWithSize(NSAttributedString(NSString("x")), {10, 10}, NSStringDrawingOptions::none).size.height, 2);
}
