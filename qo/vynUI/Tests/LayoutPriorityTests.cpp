/*
 * Checks that the named layout priorities sit one point above or below a base level, and that
 * adding to or subtracting from a priority gives the plain result.
 */
#include "vynUI/Extensions/LayoutPriority.h"

#include <gtest/gtest.h>

namespace P = qo::LayoutPriority;
using Priority = NSLayoutConstraint::Priority;

TEST(LayoutPriority, NamedLevelsLieOneStepFromThePlatformLevels) {
    struct Case {
        const char* name;
        Priority priority;
        float platformLevel;
        // Signed: `almostRequired` must be 1000 - 1 = 999, `aboveMedium` 500 + 1 = 501.
        float step;
    };
    for (const auto& c : {Case{"almostRequired", P::almostRequired, 1000, -1},
                          Case{"aboveDefaultHigh", P::aboveDefaultHigh, 750, 1},
                          Case{"belowDefaultHigh", P::belowDefaultHigh, 750, -1},
                          Case{"aboveMediumHigh", P::aboveMediumHigh, 510, 1},
                          Case{"belowMediumHigh", P::belowMediumHigh, 510, -1},
                          Case{"aboveMedium", P::aboveMedium, 500, 1},
                          Case{"belowMedium", P::belowMedium, 500, -1},
                          Case{"aboveMediumLow", P::aboveMediumLow, 490, 1},
                          Case{"belowMediumLow", P::belowMediumLow, 490, -1},
                          Case{"aboveDefaultLow", P::aboveDefaultLow, 250, 1},
                          Case{"belowDefaultLow", P::belowDefaultLow, 250, -1},
                          Case{"aboveFittingSizeLevel", P::aboveFittingSizeLevel, 50, 1},
                          Case{"belowFittingSizeLevel", P::belowFittingSizeLevel, 50, -1}}) {
        SCOPED_TRACE(c.name);
        // Whole numbers of this size are exact in a float, so plain equality is enough.
        EXPECT_EQ(c.priority.rawValue, c.platformLevel + c.step);
    }
    // Ties the literal levels above to the platform's constants and the shared step.
    EXPECT_EQ(P::belowDefaultLow, Priority::defaultLow - P::unit);
    EXPECT_EQ(P::aboveDefaultHigh, Priority::defaultHigh + P::unit);
}

// 1000 + 5 stays 1005 and 50 - 60.5 becomes -10.5, so code that computes a priority has to keep it
// in range itself.
TEST(LayoutPriority, ArithmeticDoesNotClamp) {
    EXPECT_EQ((Priority::required + 5).rawValue, 1005);
    EXPECT_EQ((Priority::fittingSizeCompression - 60.5f).rawValue, -10.5f);
}
