/*
 * Covers activities, which run closures only when given an image handle, and taskSleep, which
 * suspends a coroutine without blocking its thread. The sleep tests use a worker thread with its
 * own run loop and record each step with its thread id. That order of steps shows whether other
 * work ran during the sleep and where the task resumed.
 */
#include "vynFoundationLogging/Activity.h"
#include "vynFoundationLogging/TaskSleep.h"

#include "Foundation/Date.h"
#include "Foundation/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace qo;

namespace {

TEST(ActivityTest, AbsentImageHandleRunsNothing)
{
    int runs = 0;
    Activity absent("work", nullptr);
    EXPECT_FALSE(absent.activity().has_value());
    absent.apply([&] { ++runs; });
    // A null image skips the closure altogether instead of running it outside an activity, so runs
    // stays at 0.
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
    // Leaving a second time is part of the contract and must do no harm.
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
    // 1e-10 seconds is a tenth of a nanosecond, which becomes 0.
    EXPECT_EQ(sleepNanoseconds(1e-10), 0u);
}

// Every step of a worker thread's own run loop, in order, with the thread it ran on.
struct Steps {
    std::mutex mutex;
    std::vector<std::string> names;
    // Entry i is the thread that added names[i]; both lists grow under the same lock to stay in
    // step.
    std::vector<std::thread::id> threads;

    void add(std::string name)
    {
        std::lock_guard lock(mutex);
        names.push_back(std::move(name));
        threads.push_back(std::this_thread::get_id());
    }
};

// Cancellation reaches the coroutine as an exception from co_await. It is caught here, so the task
// ends normally and reports no failure. The steps are held by reference and must outlive the task.
Task sleeper(Steps& steps, double seconds)
{
    steps.add("sleeps");
    try {
        co_await taskSleep(seconds);
        steps.add("wakes");
    } catch (const CancellationError&) {
        steps.add("cancelled");
    }
}

// Runs the calling thread's loop until the task is done, for at most five seconds from the start.
void runLoopUntilDone(const Task& task, std::chrono::steady_clock::time_point start)
{
    // The loop runs in slices of 0.01 seconds, so that completion and the time limit are checked
    // again between them.
    while (!task.isDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        RunLoop::current().runUntilDate(Date::fromTimeIntervalSince1970(Date::now().timeIntervalSince1970() + 0.01));
}

TEST(TaskSleepTest, ASleepingTaskLetsOtherWorkRunOnItsThread)
{
    Steps steps;
    std::chrono::steady_clock::duration slept{};
    std::thread worker([&] {
        auto start = std::chrono::steady_clock::now();
        auto task = sleeper(steps, 0.1);
        RunLoop::current().perform([&] { steps.add("other work"); });
        runLoopUntilDone(task, start);
        slept = std::chrono::steady_clock::now() - start;
        steps.add("done");
    });
    worker.join();
    EXPECT_EQ(steps.names, (std::vector<std::string>{"sleeps", "other work", "wakes", "done"}));
    // The last step is added by the worker itself, so equality with it proves that the task also
    // woke on that thread.
    for (auto thread : steps.threads)
        EXPECT_EQ(thread, steps.threads.back());
    EXPECT_GE(slept, std::chrono::milliseconds(100));
}

TEST(TaskSleepTest, CancellingEndsTheSleepAtOnce)
{
    Steps steps;
    std::chrono::steady_clock::duration slept{};
    std::thread worker([&] {
        auto start = std::chrono::steady_clock::now();
        // Sixty seconds is far beyond the five-second limit, so only the cancellation can finish
        // the task in time.
        auto task = sleeper(steps, 60);
        // Joining at once keeps the reference to task valid and puts the cancel, made from another
        // thread, before the first run of the loop.
        std::thread([&task] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            task.cancel();
        }).join();
        runLoopUntilDone(task, start);
        slept = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(task.isCancelled());
        EXPECT_FALSE(task.failure());
    });
    worker.join();
    EXPECT_EQ(steps.names, (std::vector<std::string>{"sleeps", "cancelled"}));
    EXPECT_LT(slept, std::chrono::seconds(5));
}

} // namespace
