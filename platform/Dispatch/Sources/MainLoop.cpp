/*
 * Collects main-queue work from other threads in a task list and a timer heap, and runs it in
 * batches when the loop functions are called. Queuing stores the item under mutex_, wakes a
 * waiting loop and asks the executor, if one is set, for a run. A batch is taken under the lock
 * but runs without it, so its work may queue more. The timed loops alternate between draining and
 * waiting.
 */
#include "Dispatch/MainLoop.h"

#include "Dispatch/QueueCore.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>

namespace dispatch_detail {

namespace {

// Static initialisation runs on the thread that goes on to run main().
const std::thread::id mainThreadID = std::this_thread::get_id();

// A short wait lets runUntil see conditions that other threads make true
// without queueing main-queue work.
constexpr auto conditionPollInterval = std::chrono::milliseconds(5);

} // namespace

MainQueueCore::MainQueueCore() : QueueCore("main", DispatchQoS::userInteractive(), false) {}

void MainQueueCore::enqueue(Work work)
{
    // Copied under the lock and called after it is released, so scheduleRun may come back into
    // this queue, and the executor stays alive even if it is replaced meanwhile.
    std::shared_ptr<MainQueueExecutor> executor;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(work));
        executor = executor_;
        wake_.notify_all();
    }
    if (executor)
        executor->scheduleRun();
}

void MainQueueCore::enqueueAfter(DispatchTime deadline, Work work)
{
    std::shared_ptr<MainQueueExecutor> executor;
    {
        std::lock_guard lock(mutex_);
        // The queue is left null because this heap belongs to the main queue, which runs its
        // timers itself.
        timers_.push(Timer{deadline, sequence_++, std::move(work), nullptr});
        executor = executor_;
        wake_.notify_all();
    }
    if (executor)
        executor->scheduleRun(deadline);
}

void MainQueueCore::runSync(const Work& work)
{
    // Only a run of the main queue could finish the work, and the main thread would be blocked
    // here.
    if (MainLoop::isMainThread())
        deadlock();
    struct Completion {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        std::exception_ptr failure;
    };
    // Shared with the queued item, which may still be releasing the mutex when the caller has
    // woken and returned.
    auto completion = std::make_shared<Completion>();
    // The work is captured by reference without a copy; that holds because the caller stays in
    // this function until done is set.
    enqueue([completion, &work] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            // Kept and rethrown on the waiting thread, so a failure does not break off the batch
            // on the main thread.
            failure = std::current_exception();
        }
        std::lock_guard lock(completion->mutex);
        completion->failure = failure;
        completion->done = true;
        completion->changed.notify_all();
    });
    std::unique_lock lock(completion->mutex);
    completion->changed.wait(lock, [&] { return completion->done; });
    if (completion->failure)
        std::rethrow_exception(completion->failure);
}

// Takes the due timers first and then, if tasks is true, the queued tasks. The batch is fixed
// before any of it runs, so work queued meanwhile waits for a later call. Returns how many items
// ran.
std::size_t MainQueueCore::runPending(bool tasks, std::optional<std::chrono::nanoseconds> budget)
{
    std::vector<Work> batch;
    std::shared_ptr<MainQueueExecutor> executor;
    std::optional<DispatchTime> nextDeadline;
    {
        std::lock_guard lock(mutex_);
        // Read once, so timers that fall due while the heap is being emptied are left for a later
        // run.
        auto now = DispatchTime::now();
        while (!timers_.empty() && timers_.top().deadline <= now) {
            batch.push_back(timers_.top().work);
            timers_.pop();
        }
        if (tasks) {
            for (auto& task : tasks_)
                batch.push_back(std::move(task));
            tasks_.clear();
        }
        if (!timers_.empty()) {
            executor = executor_;
            nextDeadline = timers_.top().deadline;
        }
    }
    // The run that an executor made for a deadline may come before it (a timer that wakes early) or
    // may be taken by another run; either way the timers left need a run of their own. Asked before
    // the batch runs, so that a batch that stays long (a modal dialog) does not hold them up.
    if (executor)
        executor->scheduleRun(*nextDeadline);
    CurrentScope scope(this);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t index = 0; index < batch.size(); ++index) {
        batch[index]();
        batch[index] = nullptr; // release what the work captured before the next one runs
        // The budget is tested after an item, so at least one runs and none is interrupted. If it
        // is spent after the second of five items, index is 1, three go back and 2 is returned.
        if (!budget || index + 1 == batch.size() || std::chrono::steady_clock::now() - start < *budget) continue;
        std::shared_ptr<MainQueueExecutor> runner;
        {
            std::lock_guard lock(mutex_);
            // The rest goes ahead of tasks queued meanwhile, which keeps the order. Due timers
            // among them return as plain tasks, having already left the heap.
            tasks_.insert(tasks_.begin(), std::make_move_iterator(batch.begin() + std::ptrdiff_t(index + 1)),
                          std::make_move_iterator(batch.end()));
            runner = executor_;
        }
        // The items put back did not pass through enqueue, so the run they need is asked for here.
        if (runner) runner->scheduleRun();
        return index + 1;
    }
    return batch.size();
}

void MainQueueCore::waitForWork(DispatchTime limit)
{
    std::unique_lock lock(mutex_);
    auto until = limit;
    // A timer already in the heap ends the wait when it falls due, if that comes before the limit.
    if (!timers_.empty())
        until = std::min(until, timers_.top().deadline);
    wake_.wait_until(lock, until.uptime, [this] {
        return !tasks_.empty() || (!timers_.empty() && timers_.top().deadline <= DispatchTime::now());
    });
}

void MainQueueCore::setExecutor(std::shared_ptr<MainQueueExecutor> executor)
{
    std::lock_guard lock(mutex_);
    executor_ = std::move(executor);
}

MainQueueCore& mainQueueCore()
{
    // Held by a shared pointer because DispatchQueue::main obtains its reference through
    // shared_from_this.
    static auto* core = new std::shared_ptr<MainQueueCore>(std::make_shared<MainQueueCore>()); // never destroyed
    return **core;
}

} // namespace dispatch_detail

using namespace dispatch_detail;

bool MainLoop::isMainThread() { return std::this_thread::get_id() == mainThreadID; }

std::size_t MainLoop::runPending() { return mainQueueCore().runPending(); }

std::size_t MainLoop::runPendingFor(std::chrono::nanoseconds budget) { return mainQueueCore().runPending(true, budget); }

std::size_t MainLoop::runDueTimers() { return mainQueueCore().runPending(false); }

// Repeats until a run finds nothing, so work queued by the work itself is run too; work that keeps
// queuing more keeps this from returning.
std::size_t MainLoop::drain()
{
    std::size_t total = 0;
    while (std::size_t ran = runPending())
        total += ran;
    return total;
}

bool MainLoop::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    auto deadline = DispatchTime::now() + timeout;
    for (;;) {
        drain();
        // Tested after draining and before the deadline, so even a timeout of zero runs pending
        // work and tests once.
        if (condition())
            return true;
        auto now = DispatchTime::now();
        if (now >= deadline)
            return false;
        // With a timeout of 12 ms and no work, the condition is tested at the start and again at
        // about 5, 10 and 12 ms.
        mainQueueCore().waitForWork(std::min(deadline, now + conditionPollInterval));
    }
}

void MainLoop::runFor(std::chrono::milliseconds duration)
{
    auto deadline = DispatchTime::now() + duration;
    for (;;) {
        drain();
        if (DispatchTime::now() >= deadline)
            return;
        // With no condition to poll, the wait may last until the deadline; work that arrives
        // sooner ends it and is drained on the next pass.
        mainQueueCore().waitForWork(deadline);
    }
}

void MainLoop::setExecutor(std::shared_ptr<MainQueueExecutor> executor)
{
    mainQueueCore().setExecutor(std::move(executor));
}
