#pragma once

#include "Foundation/NSNotification.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class NSOperationQueue;

// An in-process notification centre. Observers are blocks registered for a
// name and, optionally, a sender; a post reaches them in registration order.
// A block without a queue runs on the posting thread; a block with a queue
// runs on that queue, and the post waits for it (at once when the queue is
// the current one, such as the main queue on the main thread). All members are
// thread-safe.
class NSNotificationCenter {
public:
    using Block = std::function<void(const NSNotification&)>;
    class Observation;
    // The registration of one block; it stays until removed with removeObserver.
    using Token = std::shared_ptr<Observation>;

    NSNotificationCenter();
    NSNotificationCenter(const NSNotificationCenter&) = delete;
    NSNotificationCenter& operator=(const NSNotificationCenter&) = delete;

    static const std::shared_ptr<NSNotificationCenter>& defaultCenter();

    // A null object matches every sender; a null queue means the posting thread.
    Token addObserverForName(NSNotificationName name, const void* object, std::shared_ptr<NSOperationQueue> queue,
                             Block block);
    void removeObserver(const Token& token);

    void postNotification(const NSNotification& notification);
    void postNotificationName(NSNotificationName name, const void* object,
                              std::optional<NSNotification::UserInfo> userInfo = std::nullopt);

private:
    std::mutex mutex_;
    std::vector<Token> observations_;
};
