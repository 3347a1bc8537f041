/*
 * Checks the helpers for operation queues, paragraph styles and optional user defaults. The queue
 * tests share Recorder, whose operations sleep for less time the later they were made, so a
 * finishing order of 0, 1, 2 has to come from dependencies or from a serial queue. They wait on
 * operations before reading what was recorded. The other tests check that a copied style is
 * independent of its source, and that storing an empty optional removes the key.
 */
#include "vynFoundationExtensions/OperationQueueExtensions.h"
#include "vynFoundationExtensions/ParagraphStyleExtensions.h"
#include "vynFoundationExtensions/UserDefaultsExtensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Operations that record their index when they run; the earlier ones take longer, so that a concurrent queue
// without dependencies would finish them out of order.
struct Recorder {
    // Guards order, because operations on a concurrent queue may append at the same time.
    std::mutex mutex;
    std::vector<int> order;

    // The blocks keep a pointer to this recorder, so it must stay alive until they have all run.
    std::vector<std::shared_ptr<NSOperation>> operations(int count) {
        std::vector<std::shared_ptr<NSOperation>> result;
        for (int i = 0; i < count; ++i) {
            result.push_back(NSBlockOperation::blockOperationWithBlock([this, i, count] {
                // With count 8, operation 0 sleeps 16 ms and operation 7 only 2 ms. The sleep
                // comes before the lock; holding the lock while sleeping would make the operations
                // take turns and hide a wrong order.
                std::this_thread::sleep_for(std::chrono::milliseconds(2 * (count - i)));
                std::lock_guard lock(mutex);
                order.push_back(i);
            }));
        }
        return result;
    }
};

}  // namespace

TEST(OperationQueue, OperationsAddedInSequenceRunInOrder) {
    auto queue = qo::OperationQueue::named(NSQualityOfService::utility, "sequence");
    // The queue may run several operations at once, so only the dependencies can explain the order
    // checked below.
    ASSERT_EQ(queue->maxConcurrentOperationCount(), NSOperationQueueDefaultMaxConcurrentOperationCount);
    Recorder recorder;
    auto operations = recorder.operations(8);
    qo::addOperationsInSequence(*queue, operations);

    // The first operation waits for nothing, and each later one depends on just its direct
    // predecessor.
    EXPECT_TRUE(operations[0]->dependencies().empty());
    for (std::size_t i = 1; i < operations.size(); ++i) {
        ASSERT_EQ(operations[i]->dependencies().size(), 1u);
        EXPECT_EQ(operations[i]->dependencies()[0], operations[i - 1]);
    }
    // Waiting for the last one is enough, since it cannot start until the whole chain before it
    // has finished.
    operations.back()->waitUntilFinished();
    EXPECT_EQ(recorder.order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(OperationQueue, OperationsAddedTogetherHaveNoDependencies) {
    auto queue = qo::OperationQueue::withQualityOfService(NSQualityOfService::background);
    Recorder recorder;
    auto operations = recorder.operations(3);
    qo::addOperations(*queue, operations);
    // Without a chain, no single operation marks the end, so each one is waited for. Only the
    // count is checked afterwards, as the order is open.
    for (const auto& operation : operations) {
        EXPECT_TRUE(operation->dependencies().empty());
        operation->waitUntilFinished();
    }
    EXPECT_EQ(recorder.order.size(), 3u);
}

TEST(OperationQueue, FactoriesSetNameQualityAndLimit) {
    auto serial = qo::OperationQueue::serial(NSQualityOfService::userInitiated, "one");
    EXPECT_EQ(serial->name(), "one");
    EXPECT_EQ(serial->qualityOfService(), NSQualityOfService::userInitiated);
    EXPECT_EQ(serial->maxConcurrentOperationCount(), 1);
    // A queue made without a name reports no name, not an empty string.
    EXPECT_EQ(qo::OperationQueue::serial(NSQualityOfService::utility)->name(), std::nullopt);

    // A serial queue runs later operations after earlier ones even without dependencies.
    Recorder recorder;
    auto operations = recorder.operations(5);
    qo::addOperations(*serial, operations);
    operations.back()->waitUntilFinished();
    EXPECT_EQ(recorder.order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(OperationQueue, PerformSuspendedHoldsBackNewOperations) {
    auto queue = qo::OperationQueue::named(NSQualityOfService::utility);
    EXPECT_TRUE(qo::isEmpty(*queue));
    auto operation = NSBlockOperation::blockOperationWithBlock([] {});
    // The block runs before performSuspended returns, so the checks inside it see the suspended
    // queue.
    qo::performSuspended(*queue, [&] {
        EXPECT_TRUE(queue->isSuspended());
        queue->addOperation(operation);
        // Gives the operation time to run if the suspension did not hold; without the pause the
        // next check could pass by luck.
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(operation->isFinished());
        EXPECT_FALSE(qo::isEmpty(*queue));
    });
    EXPECT_FALSE(queue->isSuspended());
    operation->waitUntilFinished();
    // A finished operation may still be in the queue for a moment, so emptiness is polled up to
    // 100 times with 1 ms between tries.
    for (int i = 0; i < 100 && !qo::isEmpty(*queue); ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(qo::isEmpty(*queue));
}

TEST(ParagraphStyle, ConstructorsSetOneThingOrCopyEverything) {
    auto spaced = qo::paragraphStyleWithLineSpacing(3);
    EXPECT_EQ(spaced->lineSpacing(), 3);
    EXPECT_EQ(spaced->paragraphSpacing(), 0);
    auto paragraphs = qo::paragraphStyleWithParagraphSpacing(5);
    EXPECT_EQ(paragraphs->paragraphSpacing(), 5);
    EXPECT_EQ(paragraphs->lineSpacing(), 0);

    // Two properties now differ from the defaults, so the comparison shows that the copy takes
    // over more than the line spacing.
    spaced->setParagraphSpacing(7);
    auto copy = qo::paragraphStyleWithParagraphStyle(*spaced);
    EXPECT_EQ(*copy, *spaced);
    // Changing the copy must leave the source at 3, which shows that they are separate objects.
    copy->setLineSpacing(1);
    EXPECT_EQ(spaced->lineSpacing(), 3);
}

TEST(UserDefaultsOptionals, NothingRemovesTheKeyAndReadsAsNothing) {
    NSUserDefaults defaults(std::nullopt);
    // Zero, and false further down, are stored values and must stay distinct from a missing key.
    qo::set(defaults, std::optional<std::int64_t>(0), "count");
    EXPECT_EQ(qo::optionalInteger(defaults, "count"), 0);
    qo::set(defaults, std::optional<std::int64_t>(), "count");
    EXPECT_TRUE(defaults.objectForKey("count").isNull());
    EXPECT_EQ(qo::optionalInteger(defaults, "count"), std::nullopt);

    qo::set(defaults, std::optional<bool>(false), "flag");
    EXPECT_EQ(qo::optionalBool(defaults, "flag"), false);
    qo::set(defaults, std::optional<bool>(), "flag");
    EXPECT_EQ(qo::optionalBool(defaults, "flag"), std::nullopt);

    qo::set(defaults, std::optional<std::string>("text"), "name");
    EXPECT_EQ(qo::optionalString(defaults, "name"), "text");
    // A stored string read as a date gives nothing, not an error.
    EXPECT_EQ(qo::date(defaults, "name"), std::nullopt);
    qo::set(defaults, std::optional<std::string>(), "name");
    EXPECT_EQ(qo::optionalString(defaults, "name"), std::nullopt);

    qo::set(defaults, std::optional<std::int64_t>(42), "number");
    // Reading as a string does convert numbers, unlike the date read above.
    EXPECT_EQ(qo::optionalString(defaults, "number"), "42");

    Date when(1000);
    qo::set(defaults, std::optional<Date>(when), "when");
    EXPECT_EQ(qo::date(defaults, "when"), when);
    qo::set(defaults, std::optional<Date>(), "when");
    EXPECT_EQ(qo::date(defaults, "when"), std::nullopt);
}
