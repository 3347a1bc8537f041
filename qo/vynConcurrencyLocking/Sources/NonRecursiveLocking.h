#pragma once
// Mutual exclusion through a closure: withLock runs the body while the lock is held and releases it
// afterwards, also when the body throws. A body must not take the same lock again.

#include <optional>
#include <type_traits>
#include <utility>

namespace qo {

class NonRecursiveLocking {
public:
    virtual ~NonRecursiveLocking() = default;

    template <class Body>
    std::invoke_result_t<Body&> withLock(Body&& body)
    {
        using Result = std::invoke_result_t<Body&>;
        if constexpr (std::is_void_v<Result>) {
            perform(&invoke<Body>, &body);
        } else {
            std::optional<Result> result;
            auto run = [&] { result.emplace(body()); };
            perform(&invoke<decltype(run)>, &run);
            return std::move(*result);
        }
    }

protected:
    using Invoke = void (*)(void* body);

    // Runs invoke(body) while holding the lock; releases it when invoke returns or throws.
    virtual void perform(Invoke invoke, void* body) = 0;

private:
    template <class Body>
    static void invoke(void* body)
    {
        (*static_cast<std::remove_reference_t<Body>*>(body))();
    }
};

} // namespace qo
