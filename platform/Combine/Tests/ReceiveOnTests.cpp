/*
 * Drives the queue adapter with a publisher that sends on command, and checks the order of
 * delivery, the completion and the effect of cancelling. Empty synchronous blocks serve as
 * barriers: when one returns, the blocks queued earlier have run.
 */
#include "Combine/Publisher.h"

#include "Dispatch/DispatchSemaphore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sends whatever the test pushes to every subscriber that is still subscribed.
class ManualPublisher : public Publisher<int> {
public:
    // Holds one subscriber, a later one replacing it. Cancelling just counts and keeps the
    // callbacks, so a value sent afterwards would still reach the adapter.
    AnyCancellable sink(ReceiveCompletion completion, ReceiveValue value) override
    {
        completion_ = std::move(completion);
        value_ = std::move(value);
        return AnyCancellable([this] { ++cancellations; });
    }
    void send(int v) { value_(v); }
    void finish() { completion_(nullptr); }

    int cancellations = 0;

private:
    ReceiveCompletion completion_;
    ReceiveValue value_;
};

TEST(ReceiveOnTest, DeliversInOrderOnTheQueueUntilCancelled)
{
    auto upstream = std::make_shared<ManualPublisher>();
    DispatchQueue queue("receive");
    std::vector<int> values;
    bool finished = false;
    auto cancellable = receiveOn<int>(upstream, queue)->sink([&](std::exception_ptr) { finished = true; },
                                                            [&](int v) { values.push_back(v); });
    upstream->send(1);
    upstream->send(2);
    upstream->finish();
    queue.sync([] {});
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(finished);

    DispatchSemaphore hold(0);
    // Holds the queue up, so that 3 is waiting but undelivered when the cancel comes.
    queue.async([hold] { hold.wait(); });
    upstream->send(3);
    cancellable.cancel();
    hold.signal();
    queue.sync([] {});
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_EQ(upstream->cancellations, 1);
    cancellable.cancel();
    EXPECT_EQ(upstream->cancellations, 1);
}

} // namespace
