/*
 * Covers observer lists that hand the value itself to each handler, the property built on them,
 * and an array that reports changes by position. A notify works on the observers present when it
 * starts and gives queued handlers the value of that moment, unlike the notification-based
 * property, whose handlers read the latest value. Assignments go through one sequence, whether
 * made directly, by changing a copy or from a queue: will-set, observers, did-set.
 */
#include "vynFoundationObservables/ArrayContainer.h"
#include "vynFoundationObservables/CustomObservableProperty.h"

#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qo {
namespace {

class ObserversContainerTest : public ::testing::Test {
protected:
    // Queued handlers that capture test locals must be drained in the test itself, since those
    // locals are already destroyed here.
    void TearDown() override { MainLoop::drain(); }
};

TEST_F(ObserversContainerTest, ObserverNumbersCountUpAndAreNeverReused)
{
    ObserversContainer<int> container;
    std::vector<std::string> calls;
    auto zero = container.add(std::nullopt, [&](const int&) { calls.push_back("0"); });
    auto one = container.add(std::nullopt, [&](const int&) { calls.push_back("1"); });
    // Observers are numbered 0, 1, 2 in the order they are added. Removing 0 renumbers nothing, so
    // the next one added gets 2.
    container.remove(0);
    auto two = container.add(std::nullopt, [&](const int&) { calls.push_back("2"); });
    container.notify(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));

    calls.clear();
    // Removing the highest number does not free it: the next observer gets 3. The unknown number
    // 99 is ignored.
    container.remove(2);
    container.remove(99);
    auto three = container.add(std::nullopt, [&](const int&) { calls.push_back("3"); });
    container.notify(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "3"}));
}

TEST_F(ObserversContainerTest, ReleasingASubscriptionStopsDeliveriesAtOnce)
{
    ObserversContainer<int> container;
    int calls = 0;
    auto subscription = container.add(std::nullopt, [&](const int&) { ++calls; });
    container.notify(1);
    subscription.reset();
    container.notify(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ObserversContainerTest, ASubscriptionKeepsItsContainerUsable)
{
    int calls = 0;
    std::shared_ptr<Disposable> subscription;
    {
        CustomObservableProperty<int> property(0);
        subscription = property.observe(false, std::nullopt, [&](const int&) { ++calls; });
    }
    // The property is already gone; disposing must still work without it and without calling the
    // handler.
    subscription->dispose();
    EXPECT_TRUE(subscription->isDisposed());
    EXPECT_EQ(calls, 0);
}

TEST_F(ObserversContainerTest, ObserversAddedOrRemovedDuringANotifyWaitForTheNext)
{
    ObserversContainer<int> container;
    std::vector<std::string> calls;
    std::shared_ptr<Disposable> added, second;
    auto first = container.add(std::nullopt, [&](const int&) {
        calls.push_back("first");
        // Released in the middle of a round, the second observer is still called in that round,
        // and the one added below waits for the next. The second round therefore gives "first" and
        // "added".
        second.reset();
        // Adds one observer at most; without the check each round would replace it.
        if (!added)
            added = container.add(std::nullopt, [&](const int&) { calls.push_back("added"); });
    });
    second = container.add(std::nullopt, [&](const int&) { calls.push_back("second"); });
    container.notify(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    container.notify(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(ObserversContainerTest, AssignmentRunsWillSetObserversThenDidSetEveryTime)
{
    std::vector<std::string> calls;
    // Joins a label and two numbers, so "will12" means that the will-set handler saw 1 as current
    // and 2 as next.
    auto log = [&](std::string what, int a, int b) { calls.push_back(what + std::to_string(a) + std::to_string(b)); };
    CustomObservableProperty<int> property(
        1, [&](const int& current, const int& next) { log("will", current, next); },
        [&](const int& old, const int& next) { log("did", old, next); });
    auto a = property.observe(false, std::nullopt, [&](const int& v) { log("obs", v, v); });
    property.setValue(2);
    property.setValue(2);
    // Observers run between will-set and did-set. The repeated assignment of 2 goes through all
    // three steps again, with 2 on both sides.
    EXPECT_EQ(calls, (std::vector<std::string>{"will12", "obs22", "did12", "will22", "obs22", "did22"}));
}

TEST_F(ObserversContainerTest, InitialDeliveryRunsAtOnceOrReadsTheValueWhenQueued)
{
    CustomObservableProperty<int> property(1);
    std::vector<int> direct, queued;
    auto a = property.observe(true, std::nullopt, [&](const int& v) { direct.push_back(v); });
    EXPECT_EQ(direct, (std::vector<int>{1}));
    auto b = property.observe(true, DispatchQueue::main(), [&](const int& v) { queued.push_back(v); });
    // Queues a second call behind the initial one, which has not run yet.
    property.setValue(2);
    EXPECT_TRUE(queued.empty());
    MainLoop::drain();
    // The change's copy was taken at notify time; the initial call reads the value when it runs.
    EXPECT_EQ(queued, (std::vector<int>{2, 2}));
}

TEST_F(ObserversContainerTest, AQueuedObserverGetsTheValueOfItsNotify)
{
    CustomObservableProperty<int> property(0);
    std::vector<int> queued;
    auto subscription = property.observe(false, DispatchQueue::main(), [&](const int& v) { queued.push_back(v); });
    // Each assignment queues its own copy of the value, so the handler later gets 1 and then 2
    // rather than 2 twice.
    property.setValue(1);
    property.setValue(2);
    MainLoop::drain();
    EXPECT_EQ(queued, (std::vector<int>{1, 2}));
}

TEST_F(ObserversContainerTest, QueuedAssignmentsAndCopyChangesAssignThroughTheSameSteps)
{
    // Declared outside the inner scope because the last delivery happens in the drain, after the
    // property has gone out of scope.
    std::vector<int> seen;
    std::shared_ptr<Disposable> subscription;
    {
        CustomObservableProperty<int> property(0);
        subscription = property.observe(false, std::nullopt, [&](const int& v) { seen.push_back(v); });
        property.modifyValue([](int& v) { v += 5; });
        // The changed copy is assigned even though the closure throws, so 9 is both stored and
        // delivered.
        EXPECT_THROW(property.modifyValue([](int& v) {
            v = 9;
            throw std::runtime_error("stop");
        }),
                     std::runtime_error);
        EXPECT_EQ(property.value(), 9);
        // Only queued at this point, so the value still reads 9; the 3 arrives with the drain.
        property.set(3, DispatchQueue::main());
        EXPECT_EQ(property.value(), 9);
    }
    MainLoop::drain(); // the pending assignment kept the property's state
    EXPECT_EQ(seen, (std::vector<int>{5, 9, 3}));
}

TEST_F(ObserversContainerTest, RemovingAllObserversEndsEveryDelivery)
{
    CustomObservableProperty<int> property(0);
    int calls = 0;
    auto a = property.observe(false, std::nullopt, [&](const int&) { ++calls; });
    // Ends deliveries even though the subscription is still held.
    property.removeAllObservers();
    property.setValue(1);
    EXPECT_EQ(calls, 0);
}

using Event = ArrayContainer<std::string>::Event;

TEST_F(ObserversContainerTest, AnArrayContainerReportsThePositionsOfItsChanges)
{
    ArrayContainer<std::string> empty;
    std::vector<Event> events;
    auto subscription = empty.observe(std::nullopt, [&](const Event& event) { events.push_back(event); });
    // Removing from an empty array reports nothing, so the append below gives the first event, at
    // position 0.
    empty.removeLast();
    empty.append("a");
    EXPECT_EQ(events, (std::vector<Event>{Event::added(0)}));

    ArrayContainer<std::string> two{"x", "y"};
    std::vector<Event> twoEvents;
    auto twoSubscription = two.observe(std::nullopt, [&](const Event& event) { twoEvents.push_back(event); });
    // Positions past the end and negative ones are ignored, without a change or an event.
    two.remove(5);
    two.remove(-1);
    EXPECT_EQ(two.count(), 2);
    EXPECT_TRUE(twoEvents.empty());
    two.remove(0);
    two.append("z");
    two.removeLast();
    // From x, y: removing position 0 leaves y, appending z puts it at 1, and removing the last
    // takes 1 away again, leaving y alone.
    EXPECT_EQ(twoEvents, (std::vector<Event>{Event::removed(0), Event::added(1), Event::removed(1)}));
    EXPECT_EQ(two.count(), 1);
    EXPECT_EQ(two[0], "y");
    EXPECT_FALSE(two.isEmpty());
}

} // namespace
} // namespace qo
