/*
 * Runs block operations on real queues and checks dependencies across queues, the concurrency
 * limit and the current queue seen from inside a block. Results pass through captured variables
 * that are read after waiting for the operations.
 */
#include "Foundation/NSOperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

TEST(NSOperationQueue, AnOperationWaitsForADependencyOnAnotherQueue) {
    NSOperationQueue first, second;
    std::atomic<bool> dependencyDone = false, sawDependencyDone = false;
    auto dependency = NSBlockOperation::blockOperationWithBlock([&] {
        std::this_thread::sleep_for(10ms);
        dependencyDone = true;
    });
    auto dependent = NSBlockOperation::blockOperationWithBlock([&] { sawDependencyDone = dependencyDone.load(); });
    dependent->addDependency(dependency);
    // The dependent is queued before its dependency has been given to a queue, and must stay
    // unready until that one finishes.
    second.addOperation(dependent);
    EXPECT_FALSE(dependent->isReady());
    // Suspending before the add keeps the dependency from starting, so the dependent has a real
    // chance to run too early during the sleep below.
    first.setSuspended(true);
    first.addOperation(dependency);
    std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(dependent->isFinished());
    first.setSuspended(false);
    dependent->waitUntilFinished();
    EXPECT_TRUE(sawDependencyDone);
}

TEST(NSOperationQueue, ALimitOfOneNeverOverlapsOperations) {
    NSOperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    std::atomic<int> running = 0, most = 0;
    std::vector<std::shared_ptr<NSOperation>> operations;
    for (int i = 0; i < 6; ++i) {
        operations.push_back(NSBlockOperation::blockOperationWithBlock([&] {
            // Counts this operation in on entry and out at the end, so most keeps the highest
            // overlap seen; the sleep widens the window in which a second operation would show up.
            int now = ++running;
            most = std::max(most.load(), now);
            std::this_thread::sleep_for(2ms);
            --running;
        }));
    }
    queue.addOperations(operations, true);
    EXPECT_EQ(most, 1);
    for (const auto& operation : operations) EXPECT_TRUE(operation->isFinished());
}

TEST(NSOperationQueue, OperationsKnowTheirQueue) {
    NSOperationQueue queue;
    NSOperationQueue* seen = nullptr;
    auto operation = NSBlockOperation::blockOperationWithBlock([&] { seen = NSOperationQueue::currentQueue(); });
    queue.addOperations({operation}, true);
    EXPECT_EQ(seen, &queue);
}
