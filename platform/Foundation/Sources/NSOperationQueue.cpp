/*
 * Holds operations until they may run and hands them to Dispatch. startReady() is the one place
 * that does so: adding an operation, the end of a dependency or of a running operation, a new
 * limit and resuming all call it, and it moves what may start from waiting to a dispatch queue.
 * The mutable data sits in a shared State under its own mutex, which callbacks and work items keep
 * alive after the queue object is gone.
 */
#include "Foundation/NSOperationQueue.h"

#include "Dispatch/MainLoop.h"

#include <deque>
#include <mutex>

namespace {

// Set by a work item around start(); being per thread, it names the queue whose operation this
// very thread runs.
thread_local NSOperationQueue* runningQueue = nullptr;

DispatchQoS::QoSClass dispatchClass(NSQualityOfService qualityOfService)
{
    switch (qualityOfService) {
    case NSQualityOfService::userInteractive: return DispatchQoS::QoSClass::userInteractive;
    case NSQualityOfService::userInitiated: return DispatchQoS::QoSClass::userInitiated;
    case NSQualityOfService::utility: return DispatchQoS::QoSClass::utility;
    case NSQualityOfService::background: return DispatchQoS::QoSClass::background;
    case NSQualityOfService::default_: break;
    }
    return DispatchQoS::QoSClass::default_;
}

} // namespace

// Shared with the work items in flight, so that a queue released early does not leave them dangling.
struct NSOperationQueue::State {
    std::mutex mutex;
    NSOperationQueue* owner = nullptr;
    // Given only by the private constructor. When empty, startReady() picks a global queue by the
    // quality of service set at that moment.
    std::optional<DispatchQueue> fixedQueue;
    std::optional<std::string> name;
    NSQualityOfService qualityOfService = NSQualityOfService::default_;
    NSInteger maxConcurrentOperationCount = NSOperationQueueDefaultMaxConcurrentOperationCount;
    bool suspended = false;
    std::deque<std::shared_ptr<NSOperation>> waiting;
    // Operations handed to Dispatch, counted from before their work item begins until after
    // start() returns.
    NSInteger executing = 0;
};

NSOperationQueue::NSOperationQueue() : state_(std::make_shared<State>())
{
    state_->owner = this;
}

NSOperationQueue::NSOperationQueue(DispatchQueue queue) : NSOperationQueue()
{
    state_->fixedQueue = std::move(queue);
}

NSOperationQueue::~NSOperationQueue()
{
    // Only the back pointer is cleared. Work items hold the state themselves, so those that begin
    // later still run, with a null running queue.
    std::lock_guard lock(state_->mutex);
    state_->owner = nullptr;
}

const std::shared_ptr<NSOperationQueue>& NSOperationQueue::mainQueue()
{
    // The pointer is never deleted, so the main queue stays usable while other static objects are
    // destroyed at exit.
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
    addOperation(NSBlockOperation::blockOperationWithBlock(std::move(block)));
}

void NSOperationQueue::addOperation(std::shared_ptr<NSOperation> operation)
{
    // Callbacks are registered for the dependencies present now, so add them before queueing the
    // operation. One that fires before the push below finds nothing to start, which the final
    // startReady() makes up for.
    for (const auto& dependency : operation->dependencies())
        dependency->whenFinished([state = state_] { startReady(state); });
    {
        std::lock_guard lock(state_->mutex);
        state_->waiting.push_back(std::move(operation));
    }
    startReady(state_);
}

void NSOperationQueue::addOperations(const std::vector<std::shared_ptr<NSOperation>>& operations, bool waitUntilFinished)
{
    // All are added before the first wait, so an operation may depend on one later in the list.
    for (const auto& operation : operations)
        addOperation(operation);
    if (!waitUntilFinished)
        return;
    for (const auto& operation : operations)
        operation->waitUntilFinished();
}

void NSOperationQueue::startReady(const std::shared_ptr<State>& state)
{
    std::vector<std::shared_ptr<NSOperation>> starting;
    std::optional<DispatchQueue> target;
    {
        std::lock_guard lock(state->mutex);
        if (state->suspended)
            return;
        // A negative limit means no limit. Operations picked in this pass count too, since
        // executing rises only after the loop: with limit 3 and 1 executing, two are picked, then
        // 1 + 2 < 3 fails. A limit of 0 starts nothing.
        auto hasRoom = [&] {
            NSInteger limit = state->maxConcurrentOperationCount;
            return limit < 0 || state->executing + static_cast<NSInteger>(starting.size()) < limit;
        };
        for (auto it = state->waiting.begin(); it != state->waiting.end() && hasRoom();) {
            // An operation that is not ready keeps its place and does not hold back ready ones
            // behind it.
            if (!(*it)->isReady()) {
                ++it;
                continue;
            }
            starting.push_back(std::move(*it));
            it = state->waiting.erase(it);
        }
        // The places are taken under the same lock as the check, so a concurrent startReady()
        // cannot exceed the limit before the work items run.
        state->executing += static_cast<NSInteger>(starting.size());
        target = state->fixedQueue ? *state->fixedQueue : DispatchQueue::global(dispatchClass(state->qualityOfService));
    }
    for (auto& operation : starting) {
        target->async([state, operation = std::move(operation)] {
            NSOperationQueue* owner = nullptr;
            {
                std::lock_guard lock(state->mutex);
                owner = state->owner;
            }
            // The previous value is put back afterwards, because Dispatch reuses threads and
            // currentQueue() would otherwise go on naming this queue.
            NSOperationQueue* outer = runningQueue;
            runningQueue = owner;
            operation->start();
            runningQueue = outer;
            {
                // The place is given up before startReady() runs, or a queue with limit 1 would
                // find no room for its next operation.
                std::lock_guard lock(state->mutex);
                --state->executing;
            }
            startReady(state);
        });
    }
}

std::optional<std::string> NSOperationQueue::name() const
{
    std::lock_guard lock(state_->mutex);
    return state_->name;
}

void NSOperationQueue::setName(std::optional<std::string> name)
{
    std::lock_guard lock(state_->mutex);
    state_->name = std::move(name);
}

NSQualityOfService NSOperationQueue::qualityOfService() const
{
    std::lock_guard lock(state_->mutex);
    return state_->qualityOfService;
}

void NSOperationQueue::setQualityOfService(NSQualityOfService qualityOfService)
{
    std::lock_guard lock(state_->mutex);
    state_->qualityOfService = qualityOfService;
}

NSInteger NSOperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->maxConcurrentOperationCount;
}

void NSOperationQueue::setMaxConcurrentOperationCount(NSInteger count)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->maxConcurrentOperationCount = count;
    }
    // A higher limit may admit waiting operations now. A lower one stops nothing already handed
    // over.
    startReady(state_);
}

bool NSOperationQueue::isSuspended() const
{
    std::lock_guard lock(state_->mutex);
    return state_->suspended;
}

void NSOperationQueue::setSuspended(bool suspended)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->suspended = suspended;
    }
    if (!suspended)
        startReady(state_);
}

NSInteger NSOperationQueue::operationCount() const
{
    std::lock_guard lock(state_->mutex);
    // startReady() moves an operation from one term to the other under this lock, so it is not
    // missed or counted twice.
    return static_cast<NSInteger>(state_->waiting.size()) + state_->executing;
}
