/*
 * Measures strings with the text measurer that starting the application installs. Sizes are
 * compared with one another, not with fixed numbers, so the expectations do not hang on the
 * metrics of the system font. A zero in the size passed in stands for no limit in that direction.
 */
#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/QtTextMeasurer.h"

#include <gtest/gtest.h>

namespace {

NSAttributedString text(const std::string& string, CGFloat size)
{
    NSAttributedString::Attributes attributes;
    attributes[NSFontAttributeName] = Any(NSFont::systemFontOfSize(size));
    return NSAttributedString(NSString(string), attributes);
}

TEST(QtTextMeasurer, IsInstalledWithTheApplicationAndGrowsWithTheText)
{
    // Has to come before the first measurement, since the application brings the measurer with it.
    NSApplication::shared();
    auto measurer = NSTextMeasurer::shared();
    ASSERT_NE(dynamic_cast<QtTextMeasurer*>(measurer.get()), nullptr);

    CGRect small = boundingRectWithSize(text("Generated code", 12), CGSize(0, 0), NSStringDrawingOptions::none);
    CGRect larger = boundingRectWithSize(text("Generated code", 12.6), CGSize(0, 0), NSStringDrawingOptions::none);
    CGRect longer = boundingRectWithSize(text("Generated code beside XML", 12), CGSize(0, 0), NSStringDrawingOptions::none);
    EXPECT_GT(small.size.width, 0);
    EXPECT_GT(small.size.height, 0);
    EXPECT_GT(larger.size.width, small.size.width) << "fractional sizes must measure apart";
    EXPECT_GT(longer.size.width, small.size.width);
    EXPECT_EQ(boundingRectWithSize(text("", 12), CGSize(0, 0), NSStringDrawingOptions::none).size.width, 0);
}

TEST(QtTextMeasurer, WrapsWithinTheWidthAndBreaksAtLineFeeds)
{
    NSApplication::shared();
    CGRect oneLine = boundingRectWithSize(text("one two three four", 12), CGSize(0, 0), NSStringDrawingOptions::none);
    // Half the width of the whole line forces at least one break; the height stays open.
    CGRect wrapped = boundingRectWithSize(text("one two three four", 12), CGSize(oneLine.size.width / 2, 0),
                                          NSStringDrawingOptions::usesLineFragmentOrigin);
    EXPECT_LE(wrapped.size.width, oneLine.size.width / 2 + 0.5);
    EXPECT_GT(oneLine.size.height, 0);
    // A lower bound, because words of uneven length may need a third line.
    EXPECT_GE(wrapped.size.height, 2 * oneLine.size.height - 0.5);

    CGRect twoLines = boundingRectWithSize(text("one\ntwo", 12), CGSize(0, 0), NSStringDrawingOptions::none);
    // The line feed breaks the text although no width was given.
    EXPECT_NEAR(twoLines.size.height, 2 * oneLine.size.height, 1.0);
}

}  // namespace
