#include "vynUIReusable/AppKit/Custom/ToolStripe/ToolStripeDropGeometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace qo;

namespace {

using Orientation = EToolStripeOrientation;

} // namespace

TEST(ToolStripeDropGeometry, TheNearestStartEdgeNamesTheGapAndTiesGoToTheLowerIndex)
{
    const std::vector<CGRect> leading = {CGRect(0, 0, 50, 24), CGRect(50, 0, 60, 24), CGRect(110, 0, 70, 24)};
    const std::vector<CGRect> trailing = {CGRect(250, 0, 50, 24), CGRect(190, 0, 60, 24), CGRect(120, 0, 70, 24)};
    const std::vector<CGRect> top = {CGRect(0, 350, 24, 50), CGRect(0, 300, 24, 50)};
    struct Case {
        const char* name;
        Orientation orientation;
        std::vector<CGRect> tabs;
        std::optional<CGRect> dragged;
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {"nearest start", Orientation::horizontalLeading, leading, CGRect(100, 0, 50, 24), 2},
        {"past the last", Orientation::horizontalLeading, leading, CGRect(160, 0, 50, 24), 3},
        {"tie", Orientation::horizontalLeading, leading, CGRect(25, 0, 50, 24), 0},
        {"last, nearer its start", Orientation::horizontalLeading, leading, CGRect(130, 0, 50, 24), 2},
        {"no frame", Orientation::horizontalLeading, leading, std::nullopt, std::nullopt},
        {"no tabs", Orientation::horizontalLeading, {}, CGRect(70, 0, 50, 24), 0},
        {"trailing", Orientation::horizontalTrailing, trailing, CGRect(190, 0, 50, 24), 1},
        {"trailing, past the last", Orientation::horizontalTrailing, trailing, CGRect(20, 0, 50, 24), 3},
        {"top", Orientation::rotatedClockwiseTopAlligned, top, CGRect(0, 290, 24, 50), 1},
        {"top, past the last", Orientation::rotatedCounterClockwiseTopAlligned, top, CGRect(0, 200, 24, 50), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toolStripeDropIndex(c.orientation, c.tabs, c.dragged), c.index);
    }
}

TEST(ToolStripeDropGeometry, TheIndicatorStandsInsideTheGapItMarks)
{
    const std::vector<CGRect> leading = {CGRect(0, 0, 50, 24), CGRect(50, 0, 60, 24), CGRect(110, 0, 70, 24)};
    const std::vector<CGRect> trailing = {CGRect(250, 0, 50, 24), CGRect(190, 0, 60, 24)};
    const std::vector<CGRect> top = {CGRect(0, 350, 24, 50), CGRect(0, 300, 24, 50)};
    const std::vector<CGRect> bottom = {CGRect(0, 0, 24, 50), CGRect(0, 50, 24, 50)};
    struct Case {
        const char* name;
        Orientation orientation;
        std::vector<CGRect> tabs;
        CGRect document;
        std::size_t index;
        CGPoint origin;
    };
    const Case cases[] = {
        {"leading, before", Orientation::horizontalLeading, leading, CGRect(0, 0, 300, 24), 1, {50, 0}},
        {"leading, after the last", Orientation::horizontalLeading, leading, CGRect(0, 0, 300, 24), 3, {174, 0}},
        {"leading, empty", Orientation::horizontalLeading, {}, CGRect(12, 0, 300, 24), 0, {12, 0}},
        {"trailing, before", Orientation::horizontalTrailing, trailing, CGRect(0, 0, 300, 24), 0, {294, 0}},
        {"trailing, after the last", Orientation::horizontalTrailing, trailing, CGRect(0, 0, 300, 24), 2, {190, 0}},
        {"trailing, empty", Orientation::horizontalTrailing, {}, CGRect(0, 0, 300, 24), 0, {294, 0}},
        {"top, before", Orientation::rotatedClockwiseTopAlligned, top, CGRect(0, 0, 24, 400), 1, {0, 344}},
        {"top, after the last", Orientation::rotatedCounterClockwiseTopAlligned, top, CGRect(0, 0, 24, 400), 2, {0, 300}},
        {"top, empty", Orientation::rotatedClockwiseTopAlligned, {}, CGRect(0, 0, 24, 400), 0, {0, 394}},
        {"bottom, before", Orientation::rotatedClockwiseBottomAlligned, bottom, CGRect(0, 0, 24, 400), 1, {0, 50}},
        {"bottom, after the last", Orientation::rotatedCounterClockwiseBottomAlligned, bottom, CGRect(0, 0, 24, 400), 2,
         {0, 94}},
        {"bottom, empty", Orientation::rotatedCounterClockwiseBottomAlligned, {}, CGRect(0, 0, 24, 400), 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toolStripeDropIndicatorOrigin(c.orientation, c.tabs, c.document, c.index, 6), c.origin);
    }
}
