#include "vynFoundationLogging/Activity.h"
#include "vynFoundationLogging/TaskSleep.h"

#include <gtest/gtest.h>

#include <thread>

using namespace qo;

namespace {

TEST(ActivityTest, AbsentImageHandleRunsNothing)
{
    int runs = 0;
    Activity absent("work", nullptr);
    EXPECT_FALSE(absent.activity().has_value());
    absent.apply([&] { ++runs; });
    Activity::initiate("work", nullptr, {}, [&] { ++runs; });
    EXPECT_EQ(runs, 0);

    Activity present("work");
    ASSERT_TRUE(present.activity().has_value());
    present.apply([&] { ++runs; });
    Activity::initiate("work", QO_CALLER_IMAGE, Activity::Options::detached, [&] { ++runs; });
    Activity::current().apply([&] { ++runs; });
    EXPECT_EQ(runs, 3);

    Activity::Scope scope("stretch");
    scope.leave();
    scope.leave();
}

TEST(ActivityTest, OptionsCombine)
{
    const Activity::Options both{Activity::Options::detached, Activity::Options::ifNonePresent};
    EXPECT_EQ(both.rawValue, 3u);
    EXPECT_TRUE(both.contains(Activity::Options::detached));
    EXPECT_EQ(Activity::Options::default_.rawValue, 0u);
}

TEST(TaskSleepTest, SecondsBecomeNanoseconds)
{
    EXPECT_EQ(sleepNanoseconds(0.5), 500'000'000u);
    EXPECT_EQ(sleepNanoseconds(2), 2'000'000'000u);
    EXPECT_EQ(sleepNanoseconds(1e-10), 0u);
}

TEST(TaskSleepTest, StopEndsTheSleepWithCancellation)
{
    EXPECT_NO_THROW(taskSleep(0.001));
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.request_stop();
    });
    EXPECT_THROW(taskSleep(60, stop.get_token()), CancellationError);
    stopper.join();
}

} // namespace
