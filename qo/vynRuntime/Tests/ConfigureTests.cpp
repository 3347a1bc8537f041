/*
 * Checks that configure runs its body once and returns the changed value.
 */
#include "vynRuntime/Configure.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qo;

namespace {

TEST(ConfigureTest, CallsTheBodyOnceAndReturnsTheValue)
{
    int calls = 0;
    auto values = configure(std::vector<int>{1}, [&](std::vector<int>& v) {
        ++calls;
        v.push_back(2);
    });
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_EQ(calls, 1);

    // A shared pointer comes back as the same pointer, with its target changed from 3 to 4.
    auto object = std::make_shared<int>(3);
    auto same = configure(object, [](const std::shared_ptr<int>& p) { *p = 4; });
    EXPECT_EQ(same, object);
    EXPECT_EQ(*object, 4);
}

} // namespace
