/*
 * Keeps an operation's dependencies, its one-way progress from started to finished and the
 * callbacks due at its end, guarded by one mutex. start() runs main(), then wakes the threads
 * blocked in waitUntilFinished() and runs what whenFinished() stored. main() and the callbacks run
 * with the mutex released, so they may call back into the operation.
 */
#include "Foundation/NSOperation.h"

void NSOperation::addDependency(std::shared_ptr<NSOperation> operation)
{
    std::lock_guard lock(mutex_);
    dependencies_.push_back(std::move(operation));
}

std::vector<std::shared_ptr<NSOperation>> NSOperation::dependencies() const
{
    std::lock_guard lock(mutex_);
    return dependencies_;
}

bool NSOperation::isReady() const
{
    for (const auto& dependency : dependencies()) {
        if (!dependency->isFinished())
            return false;
    }
    return true;
}

bool NSOperation::isExecuting() const
{
    std::lock_guard lock(mutex_);
    return executing_;
}

bool NSOperation::isFinished() const
{
    std::lock_guard lock(mutex_);
    return finished_;
}

void NSOperation::waitUntilFinished() const
{
    std::unique_lock lock(mutex_);
    finished_changed_.wait(lock, [&] { return finished_; });
}

void NSOperation::start()
{
    {
        std::lock_guard lock(mutex_);
        if (started_)
            return;
        started_ = true;
        executing_ = true;
    }
    main();
    std::vector<std::function<void()>> callbacks;
    {
        // Setting the flag and taking the list under one lock means a callback is either in this
        // list or finds finished_ set and runs at once.
        std::lock_guard lock(mutex_);
        executing_ = false;
        finished_ = true;
        callbacks.swap(when_finished_);
    }
    finished_changed_.notify_all();
    for (auto& callback : callbacks)
        callback();
}

void NSOperation::whenFinished(std::function<void()> callback)
{
    {
        std::lock_guard lock(mutex_);
        if (!finished_) {
            when_finished_.push_back(std::move(callback));
            return;
        }
    }
    callback();
}
