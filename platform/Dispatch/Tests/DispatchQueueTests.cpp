/*
 * Checks the order, timing and threading rules of the dispatch queues, the main loop, semaphores
 * and times. The main-queue cases queue blocks from the test's own thread, and nothing runs until
 * they call a MainLoop function, so they can look at the state before and after each run. The main
 * queue and its executor are shared by the whole process, so a test that installs an executor
 * removes it again. The cases for other queues wait on a sync or a semaphore before they read what
 * a block wrote.
 */
#include "Dispatch/DispatchQueue.h"
#include "Dispatch/DispatchSemaphore.h"
#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

class MainQueueTest : public ::testing::Test {
protected:
    // Runs what is still due, so that it does not add to the counts of the next test. Timers with
    // a later deadline stay queued, since drain does not wait for them. The test body's locals are
    // gone by now, so a block left for this call must not use them.
    void TearDown() override { MainLoop::drain(); }
};

TEST_F(MainQueueTest, AsyncWorkWaitsForTheLoopAndRunsInOrderOnTheMainThread)
{
    std::vector<int> order;
    bool onMainThread = true;
    // The index is captured by value because the loop variable is gone when the blocks run. The
    // rest can go by reference, as drain below runs the blocks while those locals are alive.
    for (int i = 0; i < 3; ++i)
        DispatchQueue::main().async([&, i] {
            order.push_back(i);
            onMainThread = onMainThread && MainLoop::isMainThread();
        });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(MainLoop::drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMainThread);
}

TEST_F(MainQueueTest, DrainRunsWorkQueuedByWorkButRunPendingOnlyTheCurrentBatch)
{
    int ran = 0;
    DispatchQueue::main().async([&] {
        ++ran;
        DispatchQueue::main().async([&] { ++ran; });
    });
    // The outer block queues the inner one during this run, too late for the batch already taken,
    // so one block runs and the inner one is left for drain.
    EXPECT_EQ(MainLoop::runPending(), 1u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(MainLoop::drain(), 1u);
    EXPECT_EQ(ran, 2);
}

TEST_F(MainQueueTest, DelayedWorkRunsInDeadlineOrderOnlyOnceDue)
{
    std::vector<int> order;
    auto now = DispatchTime::now();
    // Queued latest first, so the expected order cannot come from submission order alone. The two
    // timers with equal deadlines keep theirs, which puts 1 before 11.
    DispatchQueue::main().asyncAfter(now + 0.06, [&] { order.push_back(2); });
    DispatchQueue::main().asyncAfter(now + 0.03, [&] { order.push_back(1); });
    DispatchQueue::main().asyncAfter(now + 0.03, [&] { order.push_back(11); });
    MainLoop::drain();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(MainLoop::runUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));
    EXPECT_GE(DispatchTime::now(), now + 0.06);
}

// An executor's timer runs the delayed work that is due and leaves queued work to the run asked for it: two
// blocks queued one after the other never share one stretch of the loop because a deadline came between.
TEST_F(MainQueueTest, ARunOfDueTimersLeavesQueuedWorkForItsOwnRun)
{
    std::vector<std::string> order;
    // This deadline has come by the time of the run, so the timer counts as due without a sleep.
    DispatchQueue::main().asyncAfter(DispatchTime::now(), [&] { order.push_back("due"); });
    DispatchQueue::main().async([&] { order.push_back("queued"); });
    EXPECT_EQ(MainLoop::runDueTimers(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"due"}));
    EXPECT_EQ(MainLoop::runPending(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"due", "queued"}));
}

TEST_F(MainQueueTest, RunUntilGivesUpAtTheTimeout)
{
    auto start = DispatchTime::now();
    EXPECT_FALSE(MainLoop::runUntil([] { return false; }, 20ms));
    // Only the lower bound is checked, because a busy machine may return well after the timeout.
    EXPECT_GE(DispatchTime::now(), start + 20ms);
}

TEST_F(MainQueueTest, RunUntilSeesConditionsSetByOtherThreads)
{
    std::atomic<bool> done = false;
    // Setting the flag queues nothing on the main queue, so runUntil cannot count on new work to
    // notice it. The flag is atomic because another thread writes it.
    DispatchQueue::global().asyncAfter(DispatchTime::now() + 0.01, [&] { done = true; });
    EXPECT_TRUE(MainLoop::runUntil([&] { return done.load(); }));
}

TEST_F(MainQueueTest, SyncFromAnotherThreadRunsOnTheMainThreadAndReturnsItsValue)
{
    std::atomic<int> result = 0;
    std::atomic<bool> ranOnMain = false;
    std::thread caller([&] {
        result = DispatchQueue::main().sync([&] {
            ranOnMain = MainLoop::isMainThread();
            return 42;
        });
    });
    // The caller stays blocked in sync until this loop runs its block, so joining before the loop
    // would deadlock. The result is stored after sync returns, hence ranOnMain is already set once
    // 42 is seen.
    EXPECT_TRUE(MainLoop::runUntil([&] { return result.load() == 42; }));
    caller.join();
    EXPECT_TRUE(ranOnMain);
}

// Stands in for a foreign event loop: it records the requests but runs nothing, so each test
// decides when a run happens. The fields have no lock, as the tests using it queue their work from
// one thread.
class RecordingExecutor : public MainQueueExecutor {
public:
    void scheduleRun() override { ++immediate; }
    void scheduleRun(DispatchTime deadline) override { deadlines.push_back(deadline); }
    int immediate = 0;
    std::vector<DispatchTime> deadlines;
};

TEST_F(MainQueueTest, AnInstalledExecutorIsAskedToRunTheQueue)
{
    auto executor = std::make_shared<RecordingExecutor>();
    MainLoop::setExecutor(executor);
    auto deadline = DispatchTime::now() + 0.01;
    DispatchQueue::main().async([] {});
    DispatchQueue::main().asyncAfter(deadline, [] {});
    MainLoop::setExecutor(nullptr);
    // Queued after the removal, so the executor's count stays at 1 although two blocks were
    // queued.
    DispatchQueue::main().async([] {});
    EXPECT_EQ(executor->immediate, 1);
    ASSERT_EQ(executor->deadlines.size(), 1u);
    EXPECT_EQ(executor->deadlines[0], deadline);
    // Lasts longer than the 10 ms deadline, so the timer runs here and is not left over for a
    // later test.
    MainLoop::runFor(20ms);
}

// An executor's run that comes before the deadline, or that takes only the first of two delayed blocks, is
// followed by a request for the earliest deadline left, so that nothing waits for unrelated work.
TEST_F(MainQueueTest, ARunThatLeavesDelayedWorkAsksForTheEarliestDeadlineLeft)
{
    auto executor = std::make_shared<RecordingExecutor>();
    MainLoop::setExecutor(executor);
    auto first = DispatchTime::now() + 0.03, second = first + 0.03;
    std::vector<int> ran;
    DispatchQueue::main().asyncAfter(second, [&] { ran.push_back(2); });
    DispatchQueue::main().asyncAfter(first, [&] { ran.push_back(1); });
    // Drops the requests made while queueing, so that the checks below see just those made by the
    // runs.
    executor->deadlines.clear();

    MainLoop::runPending();  // woken early
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(executor->deadlines, std::vector<DispatchTime>{first});
    // Sleeps instead of using runUntil, which would run the loop itself and add requests. The
    // second deadline is 30 ms further on, so the next run should find only the first timer due.
    std::this_thread::sleep_until(first.uptime);
    MainLoop::runPending();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(executor->deadlines, (std::vector<DispatchTime>{first, second}));
    std::this_thread::sleep_until(second.uptime);
    MainLoop::runPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(executor->deadlines.size(), 2u) << "nothing left to ask for";
    MainLoop::setExecutor(nullptr);
}

// A run with a budget stops after the block that spends it; the blocks left run in their order in the runs that
// follow, before those queued meanwhile, with the timers that fell due first, as in any run.
TEST_F(MainQueueTest, ARunWithABudgetLeavesTheRestInOrderForTheNextRun)
{
    auto executor = std::make_shared<RecordingExecutor>();
    MainLoop::setExecutor(executor);
    std::vector<std::string> ran;
    const auto timerDeadline = DispatchTime::now() + 0.005;
    DispatchQueue::main().async([&] {
        ran.push_back("long");
        // Sleeping to the 5 ms deadline both spends the 1 ms budget and makes the timer due before
        // the next run starts.
        std::this_thread::sleep_until(timerDeadline.uptime);
        DispatchQueue::main().async([&] { ran.push_back("queued by long"); });
    });
    DispatchQueue::main().async([&] { ran.push_back("second"); });
    DispatchQueue::main().async([&] { ran.push_back("third"); });
    DispatchQueue::main().asyncAfter(timerDeadline, [&] { ran.push_back("timer"); });
    executor->immediate = 0;

    EXPECT_EQ(MainLoop::runPendingFor(std::chrono::milliseconds(1)), 1u);
    EXPECT_EQ(ran, std::vector<std::string>{"long"});
    // One request comes from the async call inside the long block, the other from the run that
    // stopped with blocks left.
    EXPECT_EQ(executor->immediate, 2) << "another run is asked for, besides the one for the block queued";
    EXPECT_EQ(MainLoop::runPendingFor(std::chrono::seconds(10)), 4u);
    EXPECT_EQ(ran, (std::vector<std::string>{"long", "timer", "second", "third", "queued by long"}));
    EXPECT_EQ(MainLoop::runPendingFor(std::chrono::seconds(10)), 0u);
    MainLoop::setExecutor(nullptr);
}

TEST(DispatchQueueTest, SerialQueueRunsOneTaskAtATimeInSubmissionOrder)
{
    DispatchQueue queue("test.serial");
    std::vector<int> order;
    std::atomic<int> running = 0;
    std::atomic<bool> overlapped = false;
    for (int i = 0; i < 200; ++i)
        queue.async([&, i] {
            // fetch_add returns the count before the addition, so anything but 0 means another
            // task was inside at the same time.
            if (running.fetch_add(1) != 0)
                overlapped = true;
            order.push_back(i);
            running.fetch_sub(1);
        });
    // Acts as a barrier: on a serial queue it returns after the 200 blocks queued before it, so
    // their results can be read and the captured locals may go out of scope.
    queue.sync([] {});
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(DispatchQueueTest, SyncOnASerialQueueRunsOnTheCallingThreadAndPassesErrorsOn)
{
    DispatchQueue queue("test.serial");
    auto caller = std::this_thread::get_id();
    EXPECT_EQ(queue.sync([] { return std::this_thread::get_id(); }), caller);
    EXPECT_THROW(queue.sync([] { throw std::runtime_error("failed"); }), std::runtime_error);
    // The queue must still work after a block has thrown.
    EXPECT_EQ(queue.sync([] { return 7; }), 7);
}

TEST(DispatchQueueTest, ConcurrentQueuesRunTasksSideBySide)
{
    // Each task waits for the other one: on a serial queue this never ends.
    for (auto queue : {DispatchQueue::global(DispatchQoS::QoSClass::userInitiated),
                       DispatchQueue("test.concurrent", DispatchQoS::utility(), DispatchQueue::Attributes::concurrent)}) {
        // The blocks capture copies, and the test relies on copies sharing one count. Should a
        // wait below time out, the blocks still hold semaphores of their own and no dangling
        // references.
        DispatchSemaphore first(0), second(0), done(0);
        queue.async([=] {
            first.signal();
            second.wait();
            done.signal();
        });
        queue.async([=] {
            first.wait();
            second.signal();
            done.signal();
        });
        // One wait for each task. The limit turns a deadlock into a failed check instead of a
        // hang.
        EXPECT_EQ(done.wait(DispatchTime::now() + 5.0), DispatchTimeoutResult::success) << queue.label();
        EXPECT_EQ(done.wait(DispatchTime::now() + 5.0), DispatchTimeoutResult::success) << queue.label();
    }
}

TEST(DispatchQueueTest, QueuesAreReferences)
{
    DispatchQueue queue("test.serial");
    DispatchQueue copy = queue;
    EXPECT_EQ(copy, queue);
    EXPECT_EQ(DispatchQueue::main(), DispatchQueue::main());
    EXPECT_EQ(DispatchQueue::global(), DispatchQueue::global(DispatchQoS::QoSClass::default_));
    EXPECT_FALSE(DispatchQueue::global() == DispatchQueue::global(DispatchQoS::QoSClass::background));
    // Equality is identity: a new queue with the same label is a different queue.
    EXPECT_FALSE(DispatchQueue("test.serial") == queue);
    EXPECT_EQ(queue.label(), "test.serial");
    EXPECT_FALSE(queue.isConcurrent());
    EXPECT_TRUE(DispatchQueue::global().isConcurrent());
}

TEST(DispatchQueueTest, DelayedWorkOnOtherQueuesWaitsForItsDeadline)
{
    DispatchQueue queue("test.serial");
    DispatchSemaphore ran(0);
    auto deadline = DispatchTime::now() + 0.03;
    std::atomic<bool> early = false;
    queue.asyncAfter(deadline, [&] {
        // Written before the signal, so the test reads it only after the wait has succeeded or
        // given up.
        early = DispatchTime::now() < deadline;
        ran.signal();
    });
    EXPECT_EQ(ran.wait(DispatchTime::now() + 5.0), DispatchTimeoutResult::success);
    EXPECT_FALSE(early);
}

TEST(DispatchSemaphoreTest, WaitTimesOutWithoutSignalAndCountsSignals)
{
    // The count goes from 1 to 0 with the first wait, so the second times out. Two signals raise
    // it to 2, and the last two waits take one each; a deadline of now still succeeds when the
    // count is positive.
    DispatchSemaphore semaphore(1);
    EXPECT_EQ(semaphore.wait(DispatchTime::now()), DispatchTimeoutResult::success);
    EXPECT_EQ(semaphore.wait(DispatchTime::now() + 0.01), DispatchTimeoutResult::timedOut);
    semaphore.signal();
    semaphore.signal();
    semaphore.wait();
    EXPECT_EQ(semaphore.wait(DispatchTime::now()), DispatchTimeoutResult::success);
}

TEST(DispatchTimeTest, AddingSaturatesAtTheDistantFuture)
{
    // Without saturation, adding to the largest time could wrap round and turn a far deadline into
    // one already past.
    EXPECT_EQ(DispatchTime::distantFuture() + 1.0, DispatchTime::distantFuture());
    EXPECT_LT(DispatchTime::now(), DispatchTime::now() + 0.5);
}

using DispatchDeathTest = ::testing::Test;

TEST(DispatchDeathTest, SyncFromAQueuesOwnWorkStopsTheProcess)
{
    // This style runs the test program afresh for the child process instead of continuing after a
    // plain fork, which matters when earlier tests have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(DispatchQueue::main().sync([] {}), "never ends");
    // The queue is created inside the statement, so it exists in the child process only. The
    // expected text is matched against the child's error output, which must name the queue's
    // label.
    EXPECT_DEATH(
        {
            DispatchQueue queue("test.serial");
            queue.sync([&] { queue.sync([] {}); });
        },
        "test.serial");
}

} // namespace
