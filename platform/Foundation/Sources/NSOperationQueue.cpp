#include "Foundation/NSOperationQueue.h"

#include "Dispatch/MainLoop.h"

namespace {

thread_local NSOperationQueue* runningQueue = nullptr;

} // namespace

NSOperationQueue::NSOperationQueue() : queue_(DispatchQueue::global()) {}

NSOperationQueue::NSOperationQueue(DispatchQueue queue) : queue_(std::move(queue)) {}

const std::shared_ptr<NSOperationQueue>& NSOperationQueue::mainQueue()
{
    static const auto* queue = new std::shared_ptr<NSOperationQueue>(new NSOperationQueue(DispatchQueue::main()));
    return *queue;
}

NSOperationQueue* NSOperationQueue::currentQueue()
{
    if (runningQueue)
        return runningQueue;
    return MainLoop::isMainThread() ? mainQueue().get() : nullptr;
}

void NSOperationQueue::addOperationWithBlock(std::function<void()> block)
{
    queue_.async([this, block = std::move(block)] {
        NSOperationQueue* outer = runningQueue;
        runningQueue = this;
        block();
        runningQueue = outer;
    });
}
