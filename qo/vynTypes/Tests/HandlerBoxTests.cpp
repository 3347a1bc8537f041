/*
 * Tests the closure boxes for when a closure runs, what value it gets, and what happens when its
 * box, target or closure changes in between. Bound handlers hold their target weakly, so a test
 * ends a target by resetting its shared pointer. Work sent to the main queue waits until the main
 * loop is drained, which lets a test change something between firing and running. Closures write
 * into locals captured by reference, so queued tasks have to be drained before those locals go
 * away.
 */
#include "vynTypes/CallbackHandler.h"
#include "vynTypes/CompletionHandler.h"
#include "vynTypes/EventHandler.h"
#include "vynTypes/ResponseHandler.h"
#include "vynTypes/ThrowingEventHandler.h"

#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qo {
namespace {

// An object to bind handlers to; its lifetime is what the tests vary.
struct Target {
    std::vector<int> received;
};

class HandlerBoxTest : public ::testing::Test {
protected:
    // Empties the main queue so that a task left over from one test does not run during the next.
    void TearDown() override { MainLoop::drain(); }
};

// When an event handler runs the owner's closure, for each way of installing it.
struct DeliveryCase {
    const char* name;
    bool bound;                              // installed with a target
    std::optional<DispatchQueue> queue;      // queue given when installing
    bool queuedFire;                         // fired with fire(value, queue)
    // The target goes away between the fire and the drain, so a queued task finds it gone while a
    // direct call has already run.
    bool releaseTargetAfterFire;
    std::vector<int> beforeDrain;
    // Everything received so far, including what came before the drain, so a direct delivery lists
    // 5 in both fields.
    std::vector<int> afterDrain;
};

class EventHandlerDeliveryTest : public HandlerBoxTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(EventHandlerDeliveryTest, RunsWhereAndWhenItWasInstalledFor)
{
    const auto& param = GetParam();
    auto target = std::make_shared<Target>();
    std::vector<int> received;
    EventHandler<int> handler;
    if (param.bound)
        handler.set(target, param.queue, [&](Target&, const int& value) { received.push_back(value); });
    else
        handler.set(param.queue, [&](const int& value) { received.push_back(value); });

    int value = 5;
    if (param.queuedFire)
        handler.fire(value, DispatchQueue::main());
    else
        handler.fire(value);
    value = 6; // the queued forms carry a copy
    if (param.releaseTargetAfterFire)
        target.reset();
    EXPECT_EQ(received, param.beforeDrain);
    MainLoop::drain();
    EXPECT_EQ(received, param.afterDrain);
}

// A queue given at either point, installing or firing, delays delivery: nothing before the drain,
// then 5. When the target is released in between, both lists stay empty, because the target is
// looked up when the task runs and not when it is queued.
INSTANTIATE_TEST_SUITE_P(
    Installs, EventHandlerDeliveryTest,
    ::testing::Values(
        DeliveryCase{"PlainWithoutQueue", false, std::nullopt, false, false, {5}, {5}},
        DeliveryCase{"PlainWithQueue", false, DispatchQueue::main(), false, false, {}, {5}},
        DeliveryCase{"BoundWithoutQueue", true, std::nullopt, false, false, {5}, {5}},
        DeliveryCase{"BoundWithQueue", true, DispatchQueue::main(), false, false, {}, {5}},
        DeliveryCase{"BoundWithQueueTargetGoneBeforeTask", true, DispatchQueue::main(), false, true, {}, {}},
        DeliveryCase{"QueuedFire", false, std::nullopt, true, false, {}, {5}},
        DeliveryCase{"QueuedFireBoundTargetGoneBeforeTask", true, std::nullopt, true, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandlerBoxTest, EmptyBoxesDoNothingAndAnswerNone)
{
    CompletionHandler completion;
    EventHandler<int> event;
    CallbackHandler<int, std::string> callback;
    ResponseHandler<int> response;
    ThrowingEventHandler<int> throwing;
    completion.fire();
    completion.fire(DispatchQueue::main());
    event.fire(1);
    event.fire(1, DispatchQueue::main());
    EXPECT_NO_THROW(throwing.fire(1));
    EXPECT_EQ(callback.call(1), std::nullopt);
    EXPECT_EQ(response.call(), std::nullopt);
    EXPECT_FALSE(completion.hasCallback());
    // The two fires that were given a queue schedule a task each even though their boxes are
    // empty, which makes 2. The direct fires schedule nothing.
    EXPECT_EQ(MainLoop::drain(), 2u);
}

// The five changes after the hook is installed report in order: set true, reset false, a closure
// true, a null closure false, set again true. Clearing an already installed closure therefore
// reports just like installing one.
TEST_F(HandlerBoxTest, OnDidSetReportsEveryChangeOfTheCallbackButNotItsOwnAssignment)
{
    std::vector<bool> reports;
    CompletionHandler completion;
    auto target = std::make_shared<Target>();
    completion.setOnDidSet([&](bool isSet) { reports.push_back(isSet); });
    EXPECT_TRUE(reports.empty());
    completion.set(target, [](Target&) {});
    completion.reset();
    completion.setCallback([] {});
    completion.setCallback(nullptr);
    completion.set(target, DispatchQueue::main(), [](Target&) {});
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false, true}));

    std::vector<bool> eventReports;
    EventHandler<int> event;
    event.setOnDidSet([&](bool isSet) { eventReports.push_back(isSet); });
    event.set(target, std::nullopt, [](Target&, const int&) {});
    event.reset();
    EXPECT_EQ(eventReports, (std::vector<bool>{true, false}));
}

// The box does not notice that a target has ended. It keeps its closure, which then does nothing
// when fired, so hasCallback tells whether a closure is installed and not whether firing has an
// effect.
TEST_F(HandlerBoxTest, ABoundCompletionHandlerStaysArmedAfterItsTargetIsGone)
{
    auto target = std::make_shared<Target>();
    auto other = std::make_shared<Target>();
    int calls = 0;
    CompletionHandler single, both;
    single.set(target, [&](Target&) { ++calls; });
    both.set(target, other, [&](Target&, Target&) { ++calls; });
    single.fire();
    both.fire();
    EXPECT_EQ(calls, 2);
    // One lost target is enough to silence a handler bound to two, although the first is still
    // alive here.
    other.reset();
    both.fire();
    EXPECT_EQ(calls, 2);
    target.reset();
    single.fire();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(single.hasCallback());
}

// The first fire reaches a living target once drained, so calls goes from 0 to 1. The second is
// queued while the target lives, but the target is gone by the time the task runs, so calls stays
// at 1.
TEST_F(HandlerBoxTest, CompletionHandlerWithQueueChecksItsTargetWhenTheTaskRuns)
{
    auto target = std::make_shared<Target>();
    int calls = 0;
    CompletionHandler handler;
    handler.set(target, DispatchQueue::main(), [&](Target&) { ++calls; });
    handler.fire();
    EXPECT_EQ(calls, 0);
    MainLoop::drain();
    EXPECT_EQ(calls, 1);
    handler.fire();
    target.reset();
    MainLoop::drain();
    EXPECT_EQ(calls, 1);
}

// The queued task carries the box's shared state rather than the closure, and looks the closure up
// when it runs. Replacing the closure before the drain means "old" does not run at all.
TEST_F(HandlerBoxTest, AQueuedFireRunsTheCallbackInstalledWhenItsTaskRuns)
{
    std::vector<std::string> ran;
    CompletionHandler handler;
    handler.set([&] { ran.push_back("old"); });
    handler.fire(DispatchQueue::main());
    handler.set([&] { ran.push_back("new"); });
    MainLoop::drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"new"}));
}

TEST_F(HandlerBoxTest, AQueuedFireStillDeliversAfterTheBoxIsGone)
{
    // Declared outside the block because the closures refer to it after both boxes have been
    // destroyed.
    int calls = 0;
    {
        CompletionHandler completion;
        completion.set([&] { ++calls; });
        completion.fire(DispatchQueue::main());
        EventHandler<int> event;
        event.setCallback([&](const int&) { ++calls; });
        event.fire(1, DispatchQueue::main());
    }
    MainLoop::drain();
    EXPECT_EQ(calls, 2);
}

TEST_F(HandlerBoxTest, ADelayedFireWaitsForItsDelay)
{
    int calls = 0;
    CompletionHandler handler;
    handler.set([&] { ++calls; });
    // Taken before the fire, so the time that has passed at the end cannot come out shorter than
    // the delay.
    auto start = DispatchTime::now();
    handler.fire(DispatchQueue::main(), 0.03);
    // A drain does not wait for delayed work, so the count is still 0; runUntil then keeps the
    // loop going until the closure has run.
    MainLoop::drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(MainLoop::runUntil([&] { return calls == 1; }));
    EXPECT_GE(DispatchTime::now(), start + 0.03);
}

// The closure reads its own captured value after it has replaced itself. That is sound because the
// box runs a copy; running the stored closure in place would destroy the captures while they are
// in use. The first fire records 1, the second runs the replacement and records 2.
TEST_F(HandlerBoxTest, ACallbackMayReplaceItselfWhileItRuns)
{
    std::vector<int> ran;
    CompletionHandler handler;
    int captured = 1;
    handler.set([&, captured] {
        handler.set([&] { ran.push_back(2); });
        ran.push_back(captured);
    });
    handler.fire();
    handler.fire();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// None can mean an empty box, a target that is gone or a handler that answered none, and the
// caller cannot tell these apart.
TEST_F(HandlerBoxTest, ValueReturningBoxesAnswerNoneOnceTheTargetIsGone)
{
    auto target = std::make_shared<Target>();
    CallbackHandler<int, std::string> callback;
    callback.set(target, [](Target&, const int& value) -> std::optional<std::string> { return std::to_string(value); });
    ResponseHandler<int> response;
    response.set(target, [](Target&) -> std::optional<int> { return 9; });
    EXPECT_EQ(callback.call(4), "4");
    EXPECT_EQ(response.call(), 9);
    target.reset();
    EXPECT_EQ(callback.call(4), std::nullopt);
    EXPECT_EQ(response.call(), std::nullopt);

    // A closure installed without a target makes the box answer again, although the earlier target
    // is gone.
    callback.set([](const int&) -> std::optional<std::string> { return "plain"; });
    EXPECT_EQ(callback.call(0), "plain");
}

// The exception passes straight through fire to its caller. Once the target is gone the closure
// returns before it reaches the handler, so there is nothing to throw.
TEST_F(HandlerBoxTest, ThrowingHandlerPassesTheErrorOnUnlessTheTargetIsGone)
{
    auto target = std::make_shared<Target>();
    ThrowingEventHandler<int> handler;
    handler.set(target, [](Target&, const int&) { throw std::runtime_error("bad"); });
    EXPECT_THROW(handler.fire(1), std::runtime_error);
    target.reset();
    EXPECT_NO_THROW(handler.fire(1));
}

} // namespace
} // namespace qo
