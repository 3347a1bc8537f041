#pragma once

#include "Dispatch/DispatchQoS.h"
#include "Dispatch/DispatchTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace dispatch_detail {
class QueueCore;
}

// A queue of work items: the main queue, run on the main thread by the main
// loop (MainLoop.h); the global concurrent queues, one per quality of service,
// on a shared thread pool; or a queue made with a label, serial unless made
// concurrent. A DispatchQueue is a reference: copies name the same queue and
// compare equal. Every member may be called from any thread.
class DispatchQueue {
public:
    using Work = std::function<void()>;

    enum class Attributes : unsigned { concurrent = 1 };

    // A new serial queue, or a concurrent one with Attributes::concurrent.
    explicit DispatchQueue(std::string label, DispatchQoS qos = DispatchQoS::unspecified(),
                           std::optional<Attributes> attributes = std::nullopt);

    static DispatchQueue main();
    static DispatchQueue global(DispatchQoS::QoSClass qos = DispatchQoS::QoSClass::default_);

    const std::string& label() const;
    DispatchQoS qos() const;
    bool isConcurrent() const;

    // Submits the work and returns at once.
    void async(Work work) const;
    // Submits the work when the deadline has come.
    void asyncAfter(DispatchTime deadline, Work work) const;

    // Runs the work on the queue and waits for it; its exception reaches the
    // caller. Waiting on a serial queue from its own work (or on the main queue
    // from the main thread) can never end and stops the process.
    void sync(const Work& work) const;

    template <class F>
        requires(!std::is_void_v<std::invoke_result_t<F&>>)
    std::invoke_result_t<F&> sync(F&& work) const
    {
        std::optional<std::invoke_result_t<F&>> result;
        sync(Work([&] { result.emplace(work()); }));
        return std::move(*result);
    }

    friend bool operator==(const DispatchQueue& a, const DispatchQueue& b) { return a.core_ == b.core_; }

private:
    explicit DispatchQueue(std::shared_ptr<dispatch_detail::QueueCore> core);

    std::shared_ptr<dispatch_detail::QueueCore> core_;
};
