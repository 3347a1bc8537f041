/*
 * Runs serial and concurrent queues on one pool of detached threads, with a timer thread that
 * hands delayed work to its queue when due. A concurrent queue submits each item to the pool by
 * itself, while a serial queue submits one runner that works through its list. A synchronous call
 * runs on the calling thread, on a serial queue only after its turn has come. Each thread keeps a
 * stack of the queues it is working for, from which a serial queue can tell that a caller would
 * wait for itself.
 */
#include "Dispatch/DispatchQueue.h"

#include "Dispatch/QueueCore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

namespace dispatch_detail {

namespace {

// A stack and not a single pointer, because synchronous calls nest: work on serial queue A that
// calls B.sync, whose work calls A.sync, has A and B here, and A is found although B is on top.
thread_local std::vector<const QueueCore*> currentQueues;

// Worker threads are made when work waits and no worker is idle, so work that
// blocks on other work never starves the pool. Idle workers stay for reuse.
class ThreadPool {
public:
    static ThreadPool& shared()
    {
        static auto* pool = new ThreadPool; // never destroyed: workers outlive static destruction
        return *pool;
    }

    void submit(Work work)
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(work));
        // idle_ still includes workers that were notified but have not woken, so it is compared
        // with the number of waiting tasks. With one idle worker and two tasks, 2 > 1 + 0 and a
        // thread is added. starting_ counts threads that have not reached their wait yet, so tasks
        // they will take do not call for more.
        if (tasks_.size() > idle_ + starting_ && threads_ < maxThreads) {
            ++threads_;
            ++starting_;
            std::thread([this] { runWorker(); }).detach();
        }
        ready_.notify_one();
    }

private:
    // At this count no more threads are made, and tasks stay in the list until a worker is free.
    static constexpr std::size_t maxThreads = 256;

    void runWorker()
    {
        std::unique_lock lock(mutex_);
        --starting_;
        for (;;) {
            ++idle_;
            // The condition is tested before sleeping, so a worker that arrives after the
            // notification still finds its task.
            ready_.wait(lock, [this] { return !tasks_.empty(); });
            --idle_;
            Work work = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            // Runs without the lock, so work may submit more work. Nothing here catches an
            // exception, so one that leaves the work ends the process.
            work();
            // Drops the captures before the lock is taken again; a destructor among them that
            // submits work would otherwise block on mutex_.
            work = nullptr;
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Work> tasks_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
    std::size_t starting_ = 0;
};

// Holds delayed work for every queue but the main one, and submits it when due.
class TimerThread {
public:
    static TimerThread& shared()
    {
        static auto* timers = new TimerThread; // never destroyed, as the pool
        return *timers;
    }

    // The timer shares ownership of the queue, which keeps it alive until the work has been handed
    // over.
    void schedule(DispatchTime deadline, std::shared_ptr<QueueCore> queue, Work work)
    {
        std::lock_guard lock(mutex_);
        if (!started_) {
            started_ = true;
            std::thread([this] { run(); }).detach();
        }
        timers_.push(Timer{deadline, sequence_++, std::move(work), std::move(queue)});
        // The new timer may be due before the one being waited for, so the thread has to look at
        // the top again.
        changed_.notify_one();
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (timers_.empty()) {
                // No condition is needed on this wait, because the loop tests the heap again after
                // any wake-up.
                changed_.wait(lock);
                continue;
            }
            if (DispatchTime::now() < timers_.top().deadline) {
                // A copy: the wait reads its deadline again once it has let go of the lock, when a schedule may
                // have grown the heap from under a reference into it.
                const auto due = timers_.top().deadline.uptime;
                changed_.wait_until(lock, due);
                continue;
            }
            Timer timer = timers_.top();
            timers_.pop();
            // Released before enqueue, which takes the queue's own lock, and kept released while
            // the timer's contents are destroyed, since that may drop the last reference to the
            // queue.
            lock.unlock();
            timer.queue->enqueue(std::move(timer.work));
            timer = {};
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    TimerHeap timers_;
    std::uint64_t sequence_ = 0;
    bool started_ = false;
};

class ConcurrentQueueCore final : public QueueCore {
public:
    ConcurrentQueueCore(std::string label, DispatchQoS qos) : QueueCore(std::move(label), qos, true) {}

    void enqueue(Work work) override
    {
        // The captured reference keeps the queue alive until the work has run, even when every
        // DispatchQueue naming it is gone.
        ThreadPool::shared().submit([self = shared_from_this(), work = std::move(work)] {
            CurrentScope scope(self.get());
            work();
        });
    }

    // There is no turn to wait for, so the work runs at once on the calling thread and its
    // exception passes straight to the caller.
    void runSync(const Work& work) override
    {
        CurrentScope scope(this);
        work();
    }
};

// Keeps at most one runner submitted or running, marked by scheduled_; this is what makes the work
// run one at a time and in the order queued.
class SerialQueueCore final : public QueueCore {
public:
    SerialQueueCore(std::string label, DispatchQoS qos) : QueueCore(std::move(label), qos, false) {}

    void enqueue(Work work) override
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(work));
        if (scheduled_)
            return;
        scheduled_ = true;
        // The pool's lock is taken here while the queue's lock is held. The pool runs work only
        // after letting go of its own, so the two are not taken in the opposite order.
        ThreadPool::shared().submit([self = std::static_pointer_cast<SerialQueueCore>(shared_from_this())] {
            self->runTasks();
        });
    }

    // The work runs on the calling thread while the queue holds its turn.
    void runSync(const Work& work) override
    {
        if (isCurrent())
            deadlock();
        struct Turn {
            std::mutex mutex;
            std::condition_variable changed;
            bool reached = false;
            bool finished = false;
        };
        // Shared, because the worker may still be using the mutex after the caller has returned.
        auto turn = std::make_shared<Turn>();
        // A placeholder takes a place in the list. Once at the front it reports that and then
        // holds the runner until finished is set, so earlier items are done and later ones cannot
        // start while the caller works.
        enqueue([turn] {
            std::unique_lock lock(turn->mutex);
            turn->reached = true;
            turn->changed.notify_all();
            turn->changed.wait(lock, [&] { return turn->finished; });
        });
        {
            std::unique_lock lock(turn->mutex);
            turn->changed.wait(lock, [&] { return turn->reached; });
        }
        std::exception_ptr failure;
        {
            CurrentScope scope(this);
            // An exception must not skip the step that sets finished, or the placeholder would
            // wait for ever and the queue would stop.
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        {
            std::lock_guard lock(turn->mutex);
            turn->finished = true;
            turn->changed.notify_all();
        }
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void runTasks()
    {
        CurrentScope scope(this);
        for (;;) {
            // Declared inside the loop, so an item's captures are released, without the lock,
            // before the next item is taken.
            Work work;
            {
                std::lock_guard lock(mutex_);
                if (tasks_.empty()) {
                    // Cleared under the same lock as the emptiness test. An item queued at that
                    // moment is either seen by this runner or finds scheduled_ false and submits a
                    // new one.
                    scheduled_ = false;
                    return;
                }
                work = std::move(tasks_.front());
                tasks_.pop_front();
            }
            work();
        }
    }

    std::mutex mutex_;
    std::deque<Work> tasks_;
    bool scheduled_ = false;
};

std::string globalLabel(DispatchQoS::QoSClass qos)
{
    switch (qos) {
    case DispatchQoS::QoSClass::background: return "global.background";
    case DispatchQoS::QoSClass::utility: return "global.utility";
    case DispatchQoS::QoSClass::default_: return "global.default";
    case DispatchQoS::QoSClass::userInitiated: return "global.user-initiated";
    case DispatchQoS::QoSClass::userInteractive: return "global.user-interactive";
    case DispatchQoS::QoSClass::unspecified: break;
    }
    return "global.unspecified";
}

} // namespace

void QueueCore::enqueueAfter(DispatchTime deadline, Work work)
{
    TimerThread::shared().schedule(deadline, shared_from_this(), std::move(work));
}

bool QueueCore::isCurrent() const
{
    return std::find(currentQueues.begin(), currentQueues.end(), this) != currentQueues.end();
}

QueueCore::CurrentScope::CurrentScope(const QueueCore* queue) { currentQueues.push_back(queue); }

QueueCore::CurrentScope::~CurrentScope() { currentQueues.pop_back(); }

void QueueCore::deadlock() const
{
    std::fprintf(stderr, "Dispatch: a synchronous call on queue \"%s\" from its own work never ends\n",
                 label.c_str());
    std::abort();
}

} // namespace dispatch_detail

using namespace dispatch_detail;

DispatchQueue::DispatchQueue(std::string label, DispatchQoS qos, std::optional<Attributes> attributes)
{
    // An absent attribute compares unequal and so gives a serial queue.
    if (attributes == Attributes::concurrent)
        core_ = std::make_shared<ConcurrentQueueCore>(std::move(label), qos);
    else
        core_ = std::make_shared<SerialQueueCore>(std::move(label), qos);
}

DispatchQueue::DispatchQueue(std::shared_ptr<QueueCore> core) : core_(std::move(core)) {}

DispatchQueue DispatchQueue::main()
{
    return DispatchQueue(mainQueueCore().shared_from_this());
}

DispatchQueue DispatchQueue::global(DispatchQoS::QoSClass qos)
{
    // Made once, so repeated calls for a class give queues that compare equal. The array is
    // indexed by the enumerator's value, background at 0 to unspecified at 5, so its size must
    // follow the enum.
    static const auto* queues = [] {
        auto* made = new std::array<std::shared_ptr<QueueCore>, 6>;
        for (std::size_t i = 0; i < made->size(); ++i) {
            auto qosClass = static_cast<DispatchQoS::QoSClass>(i);
            (*made)[i] = std::make_shared<ConcurrentQueueCore>(globalLabel(qosClass), DispatchQoS{qosClass});
        }
        return made;
    }();
    return DispatchQueue((*queues)[static_cast<std::size_t>(qos)]);
}

const std::string& DispatchQueue::label() const { return core_->label; }

DispatchQoS DispatchQueue::qos() const { return core_->qos; }

bool DispatchQueue::isConcurrent() const { return core_->concurrent; }

void DispatchQueue::async(Work work) const { core_->enqueue(std::move(work)); }

void DispatchQueue::asyncAfter(DispatchTime deadline, Work work) const
{
    core_->enqueueAfter(deadline, std::move(work));
}

void DispatchQueue::sync(const Work& work) const { core_->runSync(work); }
