#pragma once

#include "Dispatch/DispatchQueue.h"

#include <functional>
#include <memory>

// A queue of operations: the main queue, which runs them on the main queue of
// Dispatch, or a queue that runs them concurrently on a global queue.
class NSOperationQueue {
public:
    NSOperationQueue();
    NSOperationQueue(const NSOperationQueue&) = delete;
    NSOperationQueue& operator=(const NSOperationQueue&) = delete;

    static const std::shared_ptr<NSOperationQueue>& mainQueue();
    // The queue whose operation the calling thread runs, the main queue on the
    // main thread, or null.
    static NSOperationQueue* currentQueue();

    void addOperationWithBlock(std::function<void()> block);

private:
    explicit NSOperationQueue(DispatchQueue queue);

    DispatchQueue queue_;
};
