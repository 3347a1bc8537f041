/*
 * Checks that run loops belong to threads and that timers fire on the loop they were added to.
 * Worker threads run their loop in short slices with runUntilDate, while other threads hand them
 * blocks through perform or timers through addTimer. Deadlines end the waiting loops, so a timer
 * that is never served fails the test and does not hang it.
 */
#include "Foundation/Timer.h"

#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

Date secondsFromNow(double seconds) { return Date::fromTimeIntervalSince1970(Date::now().timeIntervalSince1970() + seconds); }

TEST(RunLoopTest, EachThreadHasItsOwnLoopAndTheMainThreadTheMainOne)
{
    EXPECT_EQ(&RunLoop::current(), &RunLoop::main());
    RunLoop* worker = nullptr;
    std::thread([&] { worker = &RunLoop::current(); }).join();
    // The worker has ended by now, so its pointer is compared as an address and not followed.
    EXPECT_NE(worker, &RunLoop::main());
}

// A timer scheduled on a worker thread fires there, while that thread runs its loop, and never on the
// main thread; blocks that other threads hand to the loop run there too.
TEST(RunLoopTest, ATimerScheduledOnAWorkerThreadFiresThere)
{
    // These plain variables need no lock: the worker is expected to write them, and the test reads
    // them after join.
    std::vector<std::thread::id> firedOn;
    std::thread::id workerID;
    std::thread::id performedOn;
    std::atomic<RunLoop*> workerLoop{nullptr};
    std::atomic<bool> performed{false};
    std::thread worker([&] {
        workerID = std::this_thread::get_id();
        auto timer = Timer::scheduledTimerWithTimeInterval(0.01, true, [&](Timer& fired) {
            firedOn.push_back(std::this_thread::get_id());
            // Stopping at the third firing makes the count exact: a timer that went on after
            // invalidate would leave more than three entries.
            if (firedOn.size() == 3)
                fired.invalidate();
        });
        workerLoop = &RunLoop::current();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Slices of 20 ms let the condition be looked at again. The loop has to go on after the
        // timer is done, until the handed-over block has run as well.
        while ((timer->isValid() || !performed) && std::chrono::steady_clock::now() < deadline)
            RunLoop::current().runUntilDate(secondsFromNow(0.02));
    });
    while (!workerLoop)
        std::this_thread::yield();
    workerLoop.load()->perform([&] {
        performedOn = std::this_thread::get_id();
        performed = true;
    });
    // The main loop has nothing of the worker's to run.
    MainLoop::runFor(std::chrono::milliseconds(50));
    worker.join();
    EXPECT_EQ(firedOn, (std::vector<std::thread::id>(3, workerID)));
    EXPECT_EQ(performedOn, workerID);
}

TEST(RunLoopTest, ATimerDueSoonerThanTheOneWaitedForIsNotLate)
{
    std::chrono::steady_clock::duration late = std::chrono::hours(1);  // never fired
    std::thread([&] {
        // Gives the loop a timer to wait for that is much later than the one the helper adds.
        auto far = Timer::scheduledTimerWithTimeInterval(10, false, [](Timer&) {});
        auto start = std::chrono::steady_clock::now();
        bool fired = false;
        // The capture is evaluated on the outer worker thread, so loop is that thread's loop.
        // Calling current() inside the helper would give the helper's own.
        std::thread helper([&, loop = &RunLoop::current()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            loop->addTimer(Timer::timerWithTimeInterval(0.01, false, {}, [&](Timer&) {
                fired = true;
                late = std::chrono::steady_clock::now() - start;
            }));
        });
        while (!fired && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
            RunLoop::current().runUntilDate(secondsFromNow(1));
        helper.join();
        far->invalidate();
    }).join();
    // The added timer is due about 20 ms after the start. A loop that noticed it only when its
    // one-second wait ended would exceed this limit.
    EXPECT_LT(late, std::chrono::milliseconds(900));
}

} // namespace
