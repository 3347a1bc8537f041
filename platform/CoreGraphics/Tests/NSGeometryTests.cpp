/*
 * Runs NSIntegralRectWithOptions over a table of rectangles and options and compares the results
 * exactly. Exact comparison works because rounded values are whole and an axis without enough
 * options is left untouched.
 */
#include "CoreGraphics/NSGeometry.h"

#include <gtest/gtest.h>

namespace {

struct AlignmentCase {
    const char* name;
    CGRect rect;
    NSAlignmentOptions options;
    CGRect expected;
};

TEST(NSGeometryTests, IntegralRectRoundsEachEdgeAsAsked) {
    // The edges lie at about 0.4 and 10.6 in x and 0.6 and 10.8 in y, so nearest gives 0 to 11 and
    // 1 to 11.
    const CGRect r(0.4, 0.6, 10.2, 10.2);
    // Both axes run from 0.5 to 1.5, which rounds to 1 and 2 upwards or to 0 and 1 downwards.
    const CGRect halves(0.5, 0.5, 1, 1);
    const AlignmentCase cases[] = {
        {"outward", r, NSAlignAllEdgesOutward, CGRect(0, 0, 11, 11)},
        {"inward", r, NSAlignAllEdgesInward, CGRect(1, 1, 9, 9)},
        {"nearest", r, NSAlignAllEdgesNearest, CGRect(0, 1, 11, 10)},
        {"min and width", r, NSAlignMinXNearest | NSAlignWidthNearest, CGRect(0, 0.6, 10, 10.2)},
        {"max and width", r, NSAlignMaxXOutward | NSAlignWidthInward, CGRect(1, 0.6, 10, 10.2)},
        {"one option per axis changes nothing", r, NSAlignMinXInward | NSAlignHeightOutward, r},
        {"halves go up", halves, NSAlignAllEdgesNearest, CGRect(1, 1, 1, 1)},
        {"halves of y go down when flipped", halves, NSAlignAllEdgesNearest | NSAlignRectFlipped, CGRect(1, 0, 1, 1)},
        {"negative width is standardised", CGRect(10, 0, -5.5, 1), NSAlignAllEdgesOutward, CGRect(4, 0, 6, 1)},
        {"inward never gives a negative size", CGRect(0.2, 0.2, 0.5, 0.5), NSAlignAllEdgesInward, CGRect(1, 1, 0, 0)},
    };
    for (const auto& c : cases) {
        // Names the table row in a failure message.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSIntegralRectWithOptions(c.rect, c.options), c.expected) << toString(NSIntegralRectWithOptions(c.rect, c.options));
    }
}

}  // namespace
