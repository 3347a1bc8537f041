/*
 * Exercises notification delivery through the shared default center: handlers set late, muted,
 * bound to a target, filtered by sender or sent to the main queue, and typed payloads carried in
 * the user info. Each test observes names of its own, so leftovers from one cannot disturb the
 * counts of another. Observers without a queue have run by the time the post returns, so
 * expectations follow directly; the main-queue test has to run the main loop first.
 */
#include "vynFoundationObservables/GenericNotification.h"
#include "vynFoundationObservables/NotificationObserver.h"

#include "AppKit/NSApplicationNotifications.h"
#include "Dispatch/MainLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace qo {
namespace {

// A null object posts without a sender: it reaches observers that have no sender filter, but not
// one registered for a particular object.
void post(const NSNotificationName& name, const void* object = nullptr)
{
    NSNotificationCenter::defaultCenter()->postNotificationName(name, object);
}

TEST(NotificationObserverTest, IgnoresNotificationsUntilAHandlerIsSet)
{
    NotificationObserver observer("test.late-handler", nullptr, nullptr);
    post("test.late-handler");
    int calls = 0;
    // The earlier post is not replayed once a handler exists, so the count ends at 1, not 2.
    observer.setHandler([&](const NSNotification&) { ++calls; });
    post("test.late-handler");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(observer.notificationName(), "test.late-handler");
    EXPECT_TRUE(observer.notificationObserver());
}

TEST(NotificationObserverTest, MutingAndResumingNeedNoNewRegistration)
{
    int calls = 0;
    NotificationObserver observer("test.mute", nullptr, nullptr, [&](const NSNotification&) { ++calls; });
    // Comparing this token again at the end shows that muting left the registration in place
    // instead of removing and re-adding it.
    auto token = observer.notificationObserver();
    observer.setActive(false);
    // A post that arrives while the observer is inactive is dropped, not held back until it
    // resumes.
    post("test.mute");
    observer.setActive(true);
    post("test.mute");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(observer.notificationObserver(), token);
}

TEST(NotificationObserverTest, AListOfObserversIsMutedAndResumedTogether)
{
    int calls = 0;
    NotificationObservers list;
    for (int i = 0; i < 3; ++i)
        list.instance.push_back(
            std::make_shared<NotificationObserver>("test.list", nullptr, nullptr, [&](const NSNotification&) { ++calls; }));
    list.deactivate();
    post("test.list");
    EXPECT_EQ(calls, 0);
    list.activate();
    post("test.list");
    EXPECT_EQ(calls, 3);
}

struct Owner {
    int calls = 0;
};

TEST(NotificationObserverTest, ATargetBoundHandlerIgnoresNotificationsOnceTheTargetIsGone)
{
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = owner;
    NotificationObserver observer("test.target", nullptr, nullptr);
    // The handler gets the owner as an argument; capturing the shared pointer in the lambda would
    // keep the owner alive and defeat the test.
    observer.setHandler(owner, [](Owner& o, const NSNotification&) { ++o.calls; });
    post("test.target");
    EXPECT_EQ(owner->calls, 1);
    owner.reset();
    // Expiry right after the reset proves that the observer holds no strong reference. The post
    // that follows must then pass without a call.
    EXPECT_TRUE(watch.expired());
    post("test.target");
}

TEST(NotificationObserverTest, ReleasingTheObserverRemovesItsRegistration)
{
    int calls = 0;
    auto observer = std::make_unique<NotificationObserver>("test.release", nullptr, nullptr,
                                                           [&](const NSNotification&) { ++calls; });
    observer.reset();
    post("test.release");
    EXPECT_EQ(calls, 0);
}

TEST(NotificationObserverTest, AnObserverWithAnObjectHearsOnlyThatSender)
{
    int sender = 0, other = 0;
    std::vector<const void*> senders;
    NotificationObserver observer("test.sender", &sender, nullptr,
                                  [&](const NSNotification& n) { senders.push_back(n.object()); });
    // Of the three posts, the one from another sender and the one without a sender are filtered
    // out, which leaves a single &sender entry.
    post("test.sender", &other);
    post("test.sender");
    post("test.sender", &sender);
    EXPECT_EQ(senders, (std::vector<const void*>{&sender}));
}

TEST(NotificationObserverTest, WithTheMainQueueHandlersRunOnTheMainThread)
{
    // Atomic because a handler run on the posting thread by mistake would race with the checks
    // made here.
    std::atomic<int> calls = 0;
    std::atomic<bool> onMain = true;
    NotificationObserver observer("test.main", nullptr, NSOperationQueue::mainQueue(), [&](const NSNotification&) {
        onMain = onMain && MainLoop::isMainThread();
        ++calls;
    });
    std::thread poster([] { post("test.main"); });
    // The queued handler needs the main loop to run; merely blocking this thread would never let
    // the count reach 1.
    EXPECT_TRUE(MainLoop::runUntil([&] { return calls.load() == 1; }));
    poster.join();
    EXPECT_TRUE(onMain);
}

TEST(NotificationObserverTest, ApplicationObserversFollowTheirNotifications)
{
    std::vector<std::string> heard;
    AppDidBecomeActiveNotification didBecome(nullptr, nullptr, [&](const NSNotification& n) { heard.push_back(n.name()); });
    AppWillEnterForegroundNotification willEnter(nullptr, nullptr, [&](const NSNotification& n) { heard.push_back(n.name()); });
    // The foreground observer listens to the will-become-active name, so it is heard first
    // although it was created second.
    post(NSApplicationWillBecomeActiveNotification);
    post(NSApplicationDidBecomeActiveNotification);
    EXPECT_EQ(heard, (std::vector<std::string>{NSApplicationWillBecomeActiveNotification,
                                               NSApplicationDidBecomeActiveNotification}));
}

TEST(GenericNotificationTest, CarriesItsPayloadAsTheOnlyUserInfoEntry)
{
    auto notification = GenericNotification<int>("test.generic", nullptr, 42).notification();
    ASSERT_TRUE(notification.userInfo());
    ASSERT_EQ(notification.userInfo()->size(), 1u);
    EXPECT_EQ(notification.userInfo()->at("com.qo.notification-payload").as<int>(), 42);

    auto asInt = GenericNotification<int>::fromNotification(notification);
    ASSERT_TRUE(asInt);
    EXPECT_EQ(asInt->payload(), 42);
    EXPECT_EQ(asInt->name(), "test.generic");
    // A payload of an unrelated type gives an empty result, whereas the integer widths convert
    // into each other.
    EXPECT_FALSE(GenericNotification<std::string>::fromNotification(notification));
    EXPECT_EQ(GenericNotification<std::int64_t>::fromNotification(notification)->payload(), 42); // a bridged number
    // Absent user info and an empty dictionary are separate cases, and both must give an empty
    // result.
    EXPECT_FALSE(GenericNotification<int>::fromNotification(NSNotification("test.generic")));
    EXPECT_FALSE(GenericNotification<int>::fromNotification(NSNotification("test.generic", nullptr, NSNotification::UserInfo{})));
}

TEST(GenericNotificationTest, ObserversIgnorePayloadsOfAnotherType)
{
    std::vector<int> payloads;
    int sender = 0;
    auto observer = GenericNotification<int>::observe("test.generic-observe", nullptr, nullptr,
                                                      [&](const int& payload) { payloads.push_back(payload); });
    auto& center = *NSNotificationCenter::defaultCenter();
    // All three posts share the name. The text "7" and the post without a payload do not yield an
    // int and are skipped, so just the integer 7 arrives.
    GenericNotification<std::string>("test.generic-observe", nullptr, "7").post(center);
    GenericNotification<int>("test.generic-observe", &sender, 7).post(center);
    post("test.generic-observe");
    EXPECT_EQ(payloads, (std::vector<int>{7}));
}

} // namespace
} // namespace qo
