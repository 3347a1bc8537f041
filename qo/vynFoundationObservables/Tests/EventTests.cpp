/*
 * Exercises events from subscription through firing to removal, by identifier, by target and by
 * handle. Handlers append to local logs or counters, which the tests compare after each fire. The
 * context event at the end adds a context to each subscription and a predicate to each fire that
 * decides who is called.
 */
#include "vynFoundationObservables/ContextEvent.h"
#include "vynFoundationObservables/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo {
namespace {

struct Listener {
    std::vector<int> received;
    void onValue(const int& value) { received.push_back(value); }
};

TEST(EventTest, FiresReachSubscribersInSubscriptionOrder)
{
    Event<int> event;
    event.fire(0); // nobody listens
    std::vector<std::string> calls;
    auto listener = std::make_shared<Listener>();
    auto a = event.subscribeId(1, [&](const int& v) { calls.push_back("a" + std::to_string(v)); });
    // The listener is subscribed between the two closures, but it writes to a log of its own, so
    // its place in the order is not compared.
    auto b = event.subscribeTarget(listener, &Listener::onValue);
    auto c = event.subscribeId(std::string("c"), [&](const int& v) { calls.push_back("c" + std::to_string(v)); });
    event.fire(1);
    event.fire(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
    EXPECT_EQ(listener->received, (std::vector<int>{1, 2}));
}

// Changes made by a handler take effect from the next fire. The first fire still calls "later",
// although it was disposed a moment before, and leaves out "added"; the second fire calls "added"
// and no longer "later".
TEST(EventTest, AFireRunsOverTheSubscriptionsItStartedWith)
{
    Event<int> event;
    std::vector<std::string> calls;
    std::shared_ptr<Disposable> later, added;
    auto first = event.subscribeId(0, [&](const int&) {
        calls.push_back("first");
        // Subscribes once; without this check the second fire would add another subscription.
        if (!added)
            added = event.subscribeId(0, [&](const int&) { calls.push_back("added"); });
        later->dispose();
    });
    later = event.subscribeId(0, [&](const int&) { calls.push_back("later"); });
    event.fire(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
    calls.clear();
    event.fire(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, TheEventOwnsItsSubscriptions)
{
    Event<int> event;
    int calls = 0;
    // Dropping the handle does not unsubscribe, unlike releasing a block disposable; the event
    // keeps the subscription, so the fire still counts 1.
    event.subscribeId(0, [&](const int&) { ++calls; }); // handle dropped at once
    event.fire(1);
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, DisposeSetsTheFlagButUnsubscribingDoesNot)
{
    Event<int> event;
    int calls = 0;
    auto disposed = event.subscribeId(1, [&](const int&) { ++calls; });
    auto unsubscribed = event.subscribeId(2, [&](const int&) { ++calls; });
    disposed->dispose();
    // Removal through the event stops the calls but leaves the handle reporting not disposed, so
    // isDisposed() does not tell whether a subscription is still registered.
    event.unsubscribeId(2);
    event.fire(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(disposed->isDisposed());
    EXPECT_FALSE(unsubscribed->isDisposed());
    // A second dispose() must be harmless.
    disposed->dispose();
}

TEST(EventTest, UnsubscribingByTargetMatchesLiveTargetsByIdentity)
{
    Event<int> event;
    auto listener = std::make_shared<Listener>();
    // Has the same contents as the listener but is a different object, so unsubscribing it removes
    // nothing.
    auto equalTwin = std::make_shared<Listener>();
    auto gone = std::make_shared<Listener>();
    int idCalls = 0;
    auto s1 = event.subscribeTarget(listener, &Listener::onValue);
    // Subscribing the same target twice gives two subscriptions, hence two entries per fire.
    auto s2 = event.subscribeTarget(listener, &Listener::onValue);
    auto s3 = event.subscribeTarget(gone, &Listener::onValue);
    auto s4 = event.subscribeId(0, [&](const int&) { ++idCalls; });
    std::weak_ptr<Listener> goneWatch = gone;
    gone.reset();
    event.fire(1); // the released target is skipped
    EXPECT_EQ(listener->received, (std::vector<int>{1, 1}));

    event.unsubscribeTarget(equalTwin);
    event.fire(2);
    // Two fires times two subscriptions make 4 entries; after the listener is unsubscribed the
    // third fire adds none.
    EXPECT_EQ(listener->received.size(), 4u);

    event.unsubscribeTarget(listener);
    event.fire(3);
    EXPECT_EQ(listener->received.size(), 4u);
    EXPECT_EQ(idCalls, 3);
}

TEST(EventTest, UnsubscribingByIdentifierMatchesTypeAndValue)
{
    Event<int> event;
    std::vector<std::string> calls;
    auto a = event.subscribeId(7, [&](const int&) { calls.push_back("int 7"); });
    auto b = event.subscribeId(7, [&](const int&) { calls.push_back("int 7 again"); });
    auto c = event.subscribeId(std::string("7"), [&](const int&) { calls.push_back("text 7"); });
    auto d = event.subscribeId(8, [&](const int&) { calls.push_back("int 8"); });
    auto e = event.subscribeId("x", [&](const int&) { calls.push_back("literal x"); });
    // Removes both subscriptions made with the integer 7, while the text "7" stays because its
    // type differs.
    event.unsubscribeId(7);
    event.fire(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"text 7", "int 8", "literal x"}));
    calls.clear();
    // A literal works as an identifier for subscribing and unsubscribing alike. The
    // unsubscribeAll() below then clears whatever remains.
    event.unsubscribeId("x");
    event.unsubscribeAll();
    event.fire(0);
    EXPECT_TRUE(calls.empty());
}

TEST(EventTest, ASubscriptionOutlivingItsEventDisposesQuietly)
{
    std::shared_ptr<Disposable> subscription;
    {
        Event<int> event;
        subscription = event.subscribeId(0, [](const int&) {});
    }
    // The handle must not reach into the destroyed event, and it still becomes disposed.
    subscription->dispose();
    EXPECT_TRUE(subscription->isDisposed());
}

// Unscoped, so the values convert to the int context and combine with |; bold | italic is 3.
enum Flags { bold = 1, italic = 2 };

TEST(ContextEventTest, APredicateOverContextsChoosesTheSubscribers)
{
    ContextEvent<int, int> event;
    std::vector<std::string> calls;
    auto target = std::make_shared<Listener>();
    auto a = event.subscribe(bold, [&](const int&, const int&) { calls.push_back("bold"); });
    auto b = event.subscribeId(italic, 1, [&](const int&, const int&) { calls.push_back("italic"); });
    auto c = event.subscribeTarget(bold | italic, target, [&](Listener&, const int&, const int& context) {
        calls.push_back("both " + std::to_string(context));
    });

    event.fire(0, [](const int&) { return false; });
    EXPECT_TRUE(calls.empty());

    int predicateCalls = 0;
    // Asked once per subscription, so three times here. Contexts 1 and 3 share a bit with bold and
    // are called; context 2 does not and is skipped.
    event.fire(0, [&](const int& context) {
        ++predicateCalls;
        return (context & bold) != 0;
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"bold", "both 3"}));
    EXPECT_EQ(predicateCalls, 3);

    calls.clear();
    event.unsubscribeTarget(target);
    event.unsubscribeId(1);
    event.fire(0, [](const int&) { return true; });
    EXPECT_EQ(calls, (std::vector<std::string>{"bold"}));
}

} // namespace
} // namespace qo
