/*
 * Runs each shared timing function through the same table-driven checks of identity and shape.
 * Only points 1 and 2 are compared, because a cubic timing curve has its ends fixed at (0,0) and
 * (1,1).
 */
#include "vynGraphicsExtensions/TimingFunctions.h"

#include <gtest/gtest.h>

#include <functional>

TEST(TimingFunction, EachIsOneSharedObjectWithThePlatformCurve) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<CAMediaTimingFunction>()> function;
        std::array<float, 2> first, second;
    };
    for (const auto& c : {Case{"easeIn", qo::TimingFunction::easeIn, {0.42f, 0}, {1, 1}},
                          Case{"easeOut", qo::TimingFunction::easeOut, {0, 0}, {0.58f, 1}},
                          Case{"easeInEaseOut", qo::TimingFunction::easeInEaseOut, {0.42f, 0}, {0.58f, 1}}}) {
        SCOPED_TRACE(c.name);
        auto function = c.function();
        ASSERT_TRUE(function);
        // Compares addresses: a function that built an equal curve on each call would fail here.
        EXPECT_EQ(function, c.function());
        EXPECT_EQ(function->controlPointAtIndex(1), c.first);
        EXPECT_EQ(function->controlPointAtIndex(2), c.second);
    }
    EXPECT_NE(qo::TimingFunction::easeIn(), qo::TimingFunction::easeInEaseOut());
}
