/*
 * Pins down when the observers of a property run and which value they see. Without a queue, a
 * handler runs inside the assignment; with the main queue, it waits until the main loop is drained
 * and then reads whatever the property holds. The tests also cover how observations end, what a
 * throwing in-place change does, and how ObservableValue passes its changes to the property it
 * exposes.
 */
#include "vynFoundationObservables/ObservableValue.h"

#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

namespace qo {
namespace {

class ObservableValueTest : public ::testing::Test {
protected:
    // Runs after the locals of the test body are gone. A test whose queued handlers capture locals
    // by reference must therefore drain before it ends; this call keeps other leftovers out of the
    // next test.
    void TearDown() override { MainLoop::drain(); }
};

TEST_F(ObservableValueTest, EveryAssignmentCallsEveryObserverEvenWithAnEqualValue)
{
    NotificationsBasedObservableProperty<int> property(1);
    int first = 0, second = 0;
    auto a = property.observe(false, std::nullopt, [&] { ++first; });
    auto b = property.observe(false, std::nullopt, [&] { ++second; });
    EXPECT_EQ(first, 0);
    property.setValue(2);
    // Assigning 2 again still posts, as values are not compared, so each observer counts 2.
    property.setValue(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(ObservableValueTest, InitialDeliveryRunsAtOnceOrLaterOnTheQueue)
{
    NotificationsBasedObservableProperty<int> property(1);
    int direct = 0, queued = 0;
    auto a = property.observe(true, std::nullopt, [&] { ++direct; });
    EXPECT_EQ(direct, 1);
    // With a queue, even the initial call is deferred, hence the count of 0 until the drain.
    auto b = property.observe(true, DispatchQueue::main(), [&] { ++queued; });
    EXPECT_EQ(queued, 0);
    MainLoop::drain();
    EXPECT_EQ(queued, 1);
}

TEST_F(ObservableValueTest, QueuedHandlersRunAfterTheAssignmentAndSeeTheLatestValue)
{
    NotificationsBasedObservableProperty<int> property(1);
    std::vector<int> seen;
    // The handler reads the property when it runs, not when the assignment was made. Two
    // assignments queue two calls, and both find 3.
    auto subscription = property.observe(false, DispatchQueue::main(), [&] { seen.push_back(property.value()); });
    property.setValue(2);
    property.setValue(3);
    EXPECT_TRUE(seen.empty());
    MainLoop::drain();
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
}

TEST_F(ObservableValueTest, AQueueLessHandlerThatAssignsAgainRunsNested)
{
    NotificationsBasedObservableProperty<int> property(0);
    std::vector<std::string> calls;
    auto a = property.observe(false, std::nullopt, [&] {
        calls.push_back("a" + std::to_string(property.value()));
        // This condition ends the recursion: the nested run sees 2 and assigns nothing.
        if (property.value() == 1)
            property.setValue(2);
    });
    auto b = property.observe(false, std::nullopt, [&] { calls.push_back("b" + std::to_string(property.value())); });
    property.setValue(1);
    // Assigning 1 calls a, which assigns 2 before b has had its turn. The nested round gives a2
    // and b2, then the outer round resumes with b, which reads the current 2. So b runs twice and
    // never sees 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b2"}));
}

TEST_F(ObservableValueTest, DisposingOrReleasingTheSubscriptionEndsTheObservation)
{
    NotificationsBasedObservableProperty<int> property(0);
    int disposedCalls = 0, releasedCalls = 0;
    auto disposed = property.observe(false, std::nullopt, [&] { ++disposedCalls; });
    auto released = property.observe(false, std::nullopt, [&] { ++releasedCalls; });
    property.setValue(1);
    disposed->dispose();
    EXPECT_TRUE(disposed->isDisposed());
    // Disposing a second time must be harmless.
    disposed->dispose();
    released.reset();
    property.setValue(2);
    EXPECT_EQ(disposedCalls, 1);
    EXPECT_EQ(releasedCalls, 1);
}

TEST_F(ObservableValueTest, ACallAlreadyQueuedStillRunsAfterDisposal)
{
    NotificationsBasedObservableProperty<int> property(0);
    int calls = 0;
    auto subscription = property.observe(false, DispatchQueue::main(), [&] { ++calls; });
    property.setValue(1);
    // Disposal stops new calls but does not cancel the one the assignment has already queued, so
    // whatever a queued handler captures must outlive the subscription until the queue has run.
    subscription->dispose();
    MainLoop::drain();
    EXPECT_EQ(calls, 1);
}

struct Owner {
    int calls = 0;
};

TEST_F(ObservableValueTest, TheTargetFormStopsCallingOnceTheTargetIsGone)
{
    NotificationsBasedObservableProperty<int> property(0);
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = owner;
    auto subscription = property.observe(owner, true, std::nullopt, [](Owner& o) { ++o.calls; });
    property.setValue(1);
    // One call comes from the initial delivery and one from the assignment.
    EXPECT_EQ(owner->calls, 2);
    owner.reset();
    EXPECT_TRUE(watch.expired()); // not kept alive by the registration
    property.setValue(2);
    // A vanished target silences the handler but leaves the subscription itself undisposed.
    EXPECT_FALSE(subscription->isDisposed());

    // A null target is accepted even with initial delivery requested; neither that delivery nor
    // the next assignment may call the lambda, which would have no owner to work on.
    auto alreadyGone = property.observe(std::shared_ptr<Owner>(), true, std::nullopt, [](Owner& o) { ++o.calls; });
    property.setValue(3);
}

TEST_F(ObservableValueTest, TwoPropertiesNeverCallEachOthersObservers)
{
    NotificationsBasedObservableProperty<int> first(0), second(0);
    int firstCalls = 0, secondCalls = 0;
    auto a = first.observe(false, std::nullopt, [&] { ++firstCalls; });
    auto b = second.observe(false, std::nullopt, [&] { ++secondCalls; });
    // Both properties use the same notification name, as the last check shows, so the name alone
    // cannot keep their observers apart. That check compares the name letter by letter.
    first.setValue(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(NotificationsBasedObservableProperty<int>::notificationName(), "app.notificaion.didSet");
}

TEST_F(ObservableValueTest, SignalsTogglesAndQueuedAssignmentsPost)
{
    NotificationsBasedObservableProperty<std::monostate> signal;
    int signals = 0;
    auto s = signal.observe(false, std::nullopt, [&] { ++signals; });
    signal.postChange();
    signal.postChange(DispatchQueue::main());
    EXPECT_EQ(signals, 1);
    MainLoop::drain();
    EXPECT_EQ(signals, 2);

    NotificationsBasedObservableProperty<bool> flag(false);
    int flagCalls = 0;
    auto f = flag.observe(false, std::nullopt, [&] { ++flagCalls; });
    flag.toggle();
    EXPECT_TRUE(flag.value());
    // The assignment itself is queued, not just its notification: the flag still reads true until
    // the drain.
    flag.set(false, DispatchQueue::main());
    EXPECT_TRUE(flag.value());
    MainLoop::drain();
    EXPECT_FALSE(flag.value());
    EXPECT_EQ(flagCalls, 2);
}

TEST_F(ObservableValueTest, InPlaceChangesPostOnCompletionOnly)
{
    NotificationsBasedObservableProperty<std::vector<int>> property;
    int calls = 0;
    auto subscription = property.observe(false, std::nullopt, [&] { ++calls; });
    property.modifyValue([](std::vector<int>& v) { v.push_back(1); });
    EXPECT_EQ(calls, 1);
    // A closure that throws posts nothing here, so the count stays at 1.
    EXPECT_THROW(property.modifyValue([](std::vector<int>&) { throw std::runtime_error("stop"); }), std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST_F(ObservableValueTest, AnObservableValueAssignsThroughItsProperty)
{
    ObservableValue<int> holder(1);
    int calls = 0;
    auto subscription = holder.observable().observe(false, std::nullopt, [&] { ++calls; });
    holder.setValue(2);
    holder.modifyValue([](int& v) { v += 1; });
    // Unlike the property's own in-place change, this one is assigned even when the closure
    // throws: 10 is kept and posted. The three calls belong to the values 2, 3 and 10.
    EXPECT_THROW(holder.modifyValue([](int& v) {
        v = 10;
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(holder.value(), 10);
    EXPECT_EQ(holder.observable().value(), 10);
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace qo
