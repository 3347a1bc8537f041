/*
 * Runs posting, key changes and disposal from two threads at once and checks that nothing is lost
 * or done twice. Counters are atomic because handlers run on the threads that cause them, except
 * for the main-queue observer, which needs the main loop to run.
 */
#include "ObservedStore.h"

#include "vynFoundationObservables/BlockDisposable.h"
#include "vynFoundationObservables/GenericNotification.h"
#include "vynFoundationObservables/KeyValueObserver.h"

#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qo {
namespace {

TEST(ThreadingTest, TwoThreadsPostingReachEveryObserver)
{
    std::atomic<int> direct = 0, onMain = 0;
    auto directObserver = GenericNotification<int>::observe("test.threads", nullptr, nullptr,
                                                            [&](const int& payload) { direct += payload; });
    NotificationObserver mainObserver("test.threads", nullptr, NSOperationQueue::mainQueue(),
                                      [&](const NSNotification&) { ++onMain; });
    std::atomic<int> finished = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 2; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                GenericNotification<int>("test.threads", nullptr, 1).post(*NSNotificationCenter::defaultCenter());
            ++finished;
        });
    // Keeps the main loop running until both threads are done. Joining straight away would block
    // the thread that the main-queue observer needs.
    EXPECT_TRUE(MainLoop::runUntil([&] { return finished.load() == 2; }, std::chrono::seconds(30)));
    for (auto& poster : posters)
        poster.join();
    EXPECT_EQ(direct, 200);
    // No further drain comes before this, so the count of 2 times 100 relies on the main-queue
    // handlers having run by the time the posters finish.
    EXPECT_EQ(onMain, 200);
}

TEST(ThreadingTest, TwoThreadsChangingObservedKeysDeliverOnTheirOwnThreads)
{
    auto store = std::make_shared<test::ObservedStore>();
    std::atomic<int> calls = 0;
    // Each key has one writing thread, and each of its 200 changes gives one call, 400 in total.
    // The main loop is never run here, so joining the writers must be enough.
    auto a = KeyValueObserver::observe<int>(store, "a", [&](const int&) { ++calls; });
    auto b = KeyValueObserver::observe<int>(store, "b", [&](const int&) { ++calls; });
    std::thread first([&] {
        for (int i = 0; i < 200; ++i)
            store->set("a", i);
    });
    std::thread second([&] {
        for (int i = 0; i < 200; ++i)
            store->set("b", i);
    });
    first.join();
    second.join();
    EXPECT_EQ(calls, 400);
}

TEST(ThreadingTest, ConcurrentDisposalRunsTheClosureOnce)
{
    // Repeated with a fresh counter and disposable so that the two threads meet in varying orders.
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> calls = 0;
        auto disposable = std::make_shared<BlockDisposable>([&] { ++calls; });
        std::thread first([&] { disposable->dispose(); });
        std::thread second([&] { disposable->dispose(); });
        first.join();
        second.join();
        ASSERT_EQ(calls, 1);
        ASSERT_TRUE(disposable->isDisposed());
    }
}

} // namespace
} // namespace qo
