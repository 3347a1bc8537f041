/*
 * Delivers notifications to registered blocks, synchronously and in order. A post copies the
 * matching registrations under the lock and then runs their blocks without it, so a block may
 * itself add, remove or post. Because that copy can outlive a removal, each registration carries
 * an active flag that is tested again just before its block runs.
 */
#include "Foundation/NSNotificationCenter.h"

#include "Foundation/NSOperationQueue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>

// The other members are set before the registration is shared and then only read; isActive alone
// changes later, so it is atomic.
class NSNotificationCenter::Observation {
public:
    NSNotificationName name;
    const void* object;
    std::shared_ptr<NSOperationQueue> queue;
    Block block;
    std::atomic<bool> isActive = true;

    bool matches(const NSNotification& notification) const
    {
        return notification.name() == name && (!object || notification.object() == object);
    }
};

namespace {

// Runs the block on the queue and waits until it has run.
void runAndWait(NSOperationQueue& queue, const std::function<void()>& block)
{
    // Shared with the operation because the waiting thread may wake and return while the operation
    // is still inside notify_all or releasing the mutex. The block itself can be captured by
    // reference, since the caller stays here until it has run.
    struct Completion {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    auto completion = std::make_shared<Completion>();
    queue.addOperationWithBlock([completion, &block] {
        block();
        std::lock_guard lock(completion->mutex);
        completion->done = true;
        completion->changed.notify_all();
    });
    std::unique_lock lock(completion->mutex);
    // The predicate covers spurious wake-ups and an operation that finished before the wait began.
    completion->changed.wait(lock, [&] { return completion->done; });
}

} // namespace

NSNotificationCenter::NSNotificationCenter() = default;

const std::shared_ptr<NSNotificationCenter>& NSNotificationCenter::defaultCenter()
{
    // The pointer is never deleted, so the centre can still be used by destructors that run at
    // exit.
    static const auto* center = new std::shared_ptr<NSNotificationCenter>(std::make_shared<NSNotificationCenter>());
    return *center;
}

NSNotificationCenter::Token NSNotificationCenter::addObserverForName(NSNotificationName name, const void* object,
                                                                     std::shared_ptr<NSOperationQueue> queue,
                                                                     Block block)
{
    auto observation = std::make_shared<Observation>();
    observation->name = std::move(name);
    observation->object = object;
    observation->queue = std::move(queue);
    observation->block = std::move(block);
    std::lock_guard lock(mutex_);
    observations_.push_back(observation);
    return observation;
}

void NSNotificationCenter::removeObserver(const Token& token)
{
    if (!token)
        return;
    // Cleared first so that posts that have already copied this token skip it. A block already
    // running is not waited for.
    token->isActive = false;
    std::lock_guard lock(mutex_);
    std::erase(observations_, token);
}

void NSNotificationCenter::postNotification(const NSNotification& notification)
{
    // Blocks registered during the post are not in this copy and first hear of the next one.
    std::vector<Token> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& observation : observations_)
            if (observation->matches(notification))
                matching.push_back(observation);
    }
    for (const auto& observation : matching) {
        // Removed by an earlier block of this post.
        if (!observation->isActive)
            continue;
        NSOperationQueue* queue = observation->queue.get();
        // A block for the current queue runs directly; on a queue that runs one operation at a
        // time, waiting here would wait for itself.
        if (!queue || queue == NSOperationQueue::currentQueue())
            observation->block(notification);
        else
            runAndWait(*queue, [&] {
                // The registration may have been removed while the operation sat in the queue.
                if (observation->isActive)
                    observation->block(notification);
            });
    }
}

void NSNotificationCenter::postNotificationName(NSNotificationName name, const void* object,
                                                std::optional<NSNotification::UserInfo> userInfo)
{
    postNotification(NSNotification(std::move(name), object, std::move(userInfo)));
}
