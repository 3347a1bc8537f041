#pragma once

#include "vynTypes/HandlerBox.h"

#include "Dispatch/DispatchQueue.h"

#include <type_traits>

namespace qo {

// A box for one closure without arguments, through which an object reports an
// event to its owner. Targets are held weakly: a closure bound to a target
// that is gone stays installed and does nothing.
class CompletionHandler : public detail::HandlerBox<std::function<void()>> {
public:
    using Callback = std::function<void()>;

    using HandlerBox::callback;
    using HandlerBox::setCallback;

    // Told, after every change of the callback, whether one is installed.
    const OnDidSet& onDidSet() const { return onDidSetClosure(); }
    void setOnDidSet(OnDidSet onDidSet) { setOnDidSetClosure(std::move(onDidSet)); }

    void set(Callback callback) { setCallback(std::move(callback)); }

    template <class Target>
    void set(const std::shared_ptr<Target>& target, std::type_identity_t<std::function<void(Target&)>> handler)
    {
        setCallback([weakTarget = std::weak_ptr<Target>(target), handler = std::move(handler)] {
            if (auto target = weakTarget.lock())
                handler(*target);
        });
    }

    // Runs only when both targets still exist.
    template <class Target, class Other>
    void set(const std::shared_ptr<Target>& target, const std::shared_ptr<Other>& other,
             std::type_identity_t<std::function<void(Target&, Other&)>> handler)
    {
        setCallback([weakTarget = std::weak_ptr<Target>(target), weakOther = std::weak_ptr<Other>(other),
                     handler = std::move(handler)] {
            auto target = weakTarget.lock();
            auto other = weakOther.lock();
            if (target && other)
                handler(*target, *other);
        });
    }

    // A fire queues one task, which runs the handler if the target still exists then.
    template <class Target>
    void set(const std::shared_ptr<Target>& target, DispatchQueue queue,
             std::type_identity_t<std::function<void(Target&)>> handler)
    {
        setCallback([weakTarget = std::weak_ptr<Target>(target), queue = std::move(queue),
                     handler = std::move(handler)] {
            queue.async([weakTarget, handler] {
                if (auto target = weakTarget.lock())
                    handler(*target);
            });
        });
    }

    void reset() { setCallback(nullptr); }
    bool hasCallback() const { return static_cast<bool>(callback()); }

    void fire() const;
    // Queues one task that fires whatever callback is installed when it runs.
    void fire(const DispatchQueue& queue) const;
    // The same, at now plus the delay in seconds.
    void fire(const DispatchQueue& queue, double delay) const;
};

} // namespace qo
