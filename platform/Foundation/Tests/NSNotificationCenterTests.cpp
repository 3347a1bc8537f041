/*
 * Tests the delivery of notifications to blocks, and the operation queues that blocks may run on.
 * A post matches on name and sender address. A block without a queue has run by the time the post
 * returns; one given the main queue runs on the main thread and holds up a poster on another
 * thread until it is done. That wait shapes the threaded tests: the main thread has to run its
 * loop until the posters are finished, and only then join them.
 */
#include "Foundation/NSNotificationCenter.h"
#include "Foundation/NSOperationQueue.h"

#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Only the addresses of these two matter, as senders to tell apart.
int senderA, senderB;

struct MatchCase {
    const char* name;
    // Null accepts a post from any sender, while a set address does not match a post that has no
    // sender.
    const void* registeredObject;
    const char* postedName;
    const void* postedObject;
    bool delivered;
};

class NotificationMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(NotificationMatchTest, DeliversToMatchingNameAndSender)
{
    NSNotificationCenter center;
    int calls = 0;
    auto token = center.addObserverForName("changed", GetParam().registeredObject, nullptr,
                                           [&](const NSNotification&) { ++calls; });
    center.postNotificationName(GetParam().postedName, GetParam().postedObject);
    EXPECT_EQ(calls, GetParam().delivered ? 1 : 0);
    center.removeObserver(token);
}

INSTANTIATE_TEST_SUITE_P(Matching, NotificationMatchTest,
                         ::testing::Values(MatchCase{"AnySenderNoObject", nullptr, "changed", nullptr, true},
                                           MatchCase{"AnySenderSomeObject", nullptr, "changed", &senderA, true},
                                           MatchCase{"SameSender", &senderA, "changed", &senderA, true},
                                           MatchCase{"OtherSender", &senderA, "changed", &senderB, false},
                                           MatchCase{"NoSender", &senderA, "changed", nullptr, false},
                                           MatchCase{"OtherName", nullptr, "other", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotificationCenterTest, BlocksRunInRegistrationOrderWithTheNotification)
{
    NSNotificationCenter center;
    std::vector<int> order;
    std::optional<NSNotification> received;
    auto first = center.addObserverForName("n", nullptr, nullptr, [&](const NSNotification& notification) {
        order.push_back(1);
        received = notification;
    });
    auto second = center.addObserverForName("n", nullptr, nullptr, [&](const NSNotification&) { order.push_back(2); });
    center.postNotificationName("n", &senderA, NSNotification::UserInfo{{"k", 7}});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->object(), &senderA);
    EXPECT_EQ(received->userInfo()->at("k").as<int>(), 7);
}

TEST(NotificationCenterTest, RemovedBlocksRunNoMoreEvenWithinTheSamePost)
{
    NSNotificationCenter center;
    int firstCalls = 0, secondCalls = 0;
    // Declared ahead of the first block so that the block can capture it by reference; it gets its
    // value when the second block is registered, still before the post.
    NSNotificationCenter::Token second;
    auto first = center.addObserverForName("n", nullptr, nullptr, [&](const NSNotification&) {
        ++firstCalls;
        // The post is already under way here, so the center cannot simply run through a list of
        // blocks taken at its start.
        center.removeObserver(second);
    });
    second = center.addObserverForName("n", nullptr, nullptr, [&](const NSNotification&) { ++secondCalls; });
    center.postNotificationName("n", nullptr);
    center.removeObserver(first);
    // Removing the same token twice is allowed and changes nothing.
    center.removeObserver(first);
    center.postNotificationName("n", nullptr);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenterTest, MainQueueBlocksRunAtOnceOnTheMainThreadAndMakeOtherPostersWait)
{
    NSNotificationCenter center;
    std::vector<bool> onMainThread;
    // Both calls of this block happen on the main thread, so the plain vector needs no lock.
    auto token = center.addObserverForName("n", nullptr, NSOperationQueue::mainQueue(),
                                           [&](const NSNotification&) { onMainThread.push_back(MainLoop::isMainThread()); });
    center.postNotificationName("n", nullptr);
    // The test itself is on the main thread, so the block runs inside the post. Had it been queued
    // for later, the count would still be 0 here.
    EXPECT_EQ(onMainThread.size(), 1u);

    std::atomic<bool> posted = false;
    std::thread poster([&] {
        center.postNotificationName("n", nullptr);
        posted = true;
    });
    // Joining before this would hang: the poster waits for its block, and the block needs this
    // thread to run the loop.
    EXPECT_TRUE(MainLoop::runUntil([&] { return posted.load(); }));
    poster.join();
    EXPECT_EQ(onMainThread, (std::vector<bool>{true, true}));
    center.removeObserver(token);
}

TEST(NotificationCenterTest, TwoThreadsPostWhileObserversComeAndGo)
{
    auto center = std::make_shared<NSNotificationCenter>();
    std::atomic<int> syncCalls = 0;
    std::atomic<int> mainCalls = 0;
    auto sync = center->addObserverForName("n", nullptr, nullptr, [&](const NSNotification&) { ++syncCalls; });
    auto main = center->addObserverForName("n", nullptr, NSOperationQueue::mainQueue(),
                                           [&](const NSNotification&) { ++mainCalls; });
    std::atomic<int> finished = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 2; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Each round adds and removes an observer of its own while the other thread may be
                // posting, so the list changes during delivery.
                auto transient = center->addObserverForName("n", nullptr, nullptr, [](const NSNotification&) {});
                center->postNotificationName("n", nullptr);
                center->removeObserver(transient);
            }
            ++finished;
        });
    EXPECT_TRUE(MainLoop::runUntil([&] { return finished.load() == 2; }, std::chrono::seconds(30)));
    for (auto& poster : posters)
        poster.join();
    // Two threads post 200 times each, so both lasting blocks run 400 times. The main queue count
    // is complete as well, because each post waited for its block.
    EXPECT_EQ(syncCalls, 400);
    EXPECT_EQ(mainCalls, 400);
}

TEST(NotificationCenterTest, TheDefaultCenterIsOneCenter)
{
    EXPECT_EQ(NSNotificationCenter::defaultCenter(), NSNotificationCenter::defaultCenter());
}

TEST(OperationQueueTest, OperationsSeeTheirQueueAsCurrent)
{
    EXPECT_EQ(NSOperationQueue::currentQueue(), NSOperationQueue::mainQueue().get());
    NSOperationQueue queue;
    std::atomic<NSOperationQueue*> current = nullptr;
    queue.addOperationWithBlock([&] { current = NSOperationQueue::currentQueue(); });
    // The operation need not have run when the call that adds it returns, so the test waits for
    // the pointer before comparing it.
    EXPECT_TRUE(MainLoop::runUntil([&] { return current.load() != nullptr; }));
    EXPECT_EQ(current.load(), &queue);

    bool ranOnMain = false;
    NSOperationQueue::mainQueue()->addOperationWithBlock([&] { ranOnMain = MainLoop::isMainThread(); });
    // Runs what is waiting for the main thread, so that the flag is set before it is read.
    MainLoop::drain();
    EXPECT_TRUE(ranOnMain);
}

} // namespace
