/*
 * Checks the lifetime rules of the timer factories: what a timer keeps alive, when it lets go, and
 * whether it stays valid. Shared pointers watched through weak ones show the moment of release.
 * The timers fire only while the test runs the main loop, so each test alternates between running
 * it and checking.
 */
#include "vynFoundationLogging/TimerExtensions.h"

#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

using namespace qo;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace {

TEST(TimerFactories, ScheduledTimerHoldsItsTargetWeakly)
{
    int calls = 0;
    auto owner = std::make_shared<int>(0);
    auto timer = scheduledTimer<int>(0.005, owner, [&](int& value) { ++value, ++calls; });
    ASSERT_TRUE(MainLoop::runUntil([&] { return calls >= 2; }));
    EXPECT_EQ(*owner, calls);

    std::weak_ptr<int> gone = owner;
    // The timer must not keep the target alive. Once the target is gone the timer stays valid, but
    // its closure is no longer called.
    owner.reset();
    EXPECT_TRUE(gone.expired());
    const int before = calls;
    MainLoop::runFor(std::chrono::milliseconds(30));
    EXPECT_EQ(calls, before);
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
}

TEST(TimerFactories, InvalidationReleasesTargetAndCaptures)
{
    for (std::optional<std::string> id : {std::optional<std::string>("blink"), std::optional<std::string>()}) {
        auto captured = std::make_shared<int>(0);
        std::weak_ptr<int> watch = captured;
        CaptureStdout();
        // Each firing adds the user info of 7, so the wait for 14 below needs two firings.
        auto timer = id ? makeTimer(*id, 0.005, true, 7, [captured](Timer& t) { *captured += std::any_cast<int>(t.userInfo()); })
                        : makeTimer(0.005, true, 7, [captured](Timer& t) { *captured += std::any_cast<int>(t.userInfo()); });
        // From here the timer's closure holds the only strong reference, so watch tells whether
        // the closure still exists.
        captured.reset();
        RunLoop::current().addTimer(timer);
        ASSERT_TRUE(MainLoop::runUntil([&] { return *watch.lock() >= 14; }));
        EXPECT_FALSE(watch.expired());
        timer->invalidate();
        const auto printed = GetCapturedStdout();
        // The timer itself is still held, so the release comes from invalidate() and not from the
        // timer's destruction.
        EXPECT_TRUE(watch.expired());
        const std::string suffix = id ? " " + *id : "";
        EXPECT_NE(printed.find("(Memory) +++" + suffix + "\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("(Memory) ~~~" + suffix + "\n"), std::string::npos) << printed;
    }
}

TEST(TimerFactories, OneShotTimerIsInvalidatedAfterFiring)
{
    int calls = 0;
    auto timer = makeTimer(0.001, false, {}, [&](Timer&) { ++calls; });
    RunLoop::current().addTimer(timer);
    ASSERT_TRUE(MainLoop::runUntil([&] { return calls == 1; }));
    EXPECT_FALSE(timer->isValid());
    MainLoop::runFor(std::chrono::milliseconds(10));
    // Running the loop for longer than the interval shows that no second call follows.
    EXPECT_EQ(calls, 1);
}

} // namespace
