#pragma once

// Private to the Dispatch module: the queue kinds behind DispatchQueue.

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/MainLoop.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <queue>
#include <vector>

namespace dispatch_detail {

using Work = DispatchQueue::Work;

class QueueCore : public std::enable_shared_from_this<QueueCore> {
public:
    QueueCore(std::string label, DispatchQoS qos, bool concurrent)
        : label(std::move(label)), qos(qos), concurrent(concurrent)
    {
    }
    virtual ~QueueCore() = default;

    virtual void enqueue(Work work) = 0;
    virtual void enqueueAfter(DispatchTime deadline, Work work);
    virtual void runSync(const Work& work) = 0;

    // Whether the calling thread is running work of this queue.
    bool isCurrent() const;

    const std::string label;
    const DispatchQoS qos;
    const bool concurrent;

protected:
    // Marks the calling thread as running this queue's work for its lifetime.
    class CurrentScope {
    public:
        explicit CurrentScope(const QueueCore* queue);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;
    };

    [[noreturn]] void deadlock() const;
};

// Timers in deadline order; equal deadlines keep their submission order.
struct Timer {
    DispatchTime deadline;
    std::uint64_t sequence;
    Work work;
    std::shared_ptr<QueueCore> queue;

    bool operator>(const Timer& other) const
    {
        return deadline != other.deadline ? deadline > other.deadline : sequence > other.sequence;
    }
};
using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

class MainQueueCore final : public QueueCore {
public:
    MainQueueCore();

    void enqueue(Work work) override;
    void enqueueAfter(DispatchTime deadline, Work work) override;
    void runSync(const Work& work) override;

    // With `tasks` false, only the timers due now. With a budget, the blocks left once it is spent go back to the
    // front of the queue, in their order, for a run of their own.
    std::size_t runPending(bool tasks = true, std::optional<std::chrono::nanoseconds> budget = std::nullopt);
    // Returns when work is queued, a timer falls due, or the limit has come.
    void waitForWork(DispatchTime limit);
    void setExecutor(std::shared_ptr<MainQueueExecutor> executor);

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Work> tasks_;
    TimerHeap timers_;
    std::uint64_t sequence_ = 0;
    std::shared_ptr<MainQueueExecutor> executor_;
};

MainQueueCore& mainQueueCore();

} // namespace dispatch_detail
