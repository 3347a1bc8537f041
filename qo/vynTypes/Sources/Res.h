#pragma once
// A two-case result: a value or an error.

#include "Dispatch/DispatchQueue.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace qo {

template <class T>
class Res {
public:
    using Error = std::exception_ptr;

    static Res success(T value) { return Res(std::in_place_index<0>, std::move(value)); }
    static Res failure(Error error) { return Res(std::in_place_index<1>, std::move(error)); }
    template <class E>
        requires std::is_base_of_v<std::exception, std::remove_cvref_t<E>>
    static Res failure(E&& error)
    {
        return failure(std::make_exception_ptr(std::forward<E>(error)));
    }

    bool isFailure() const { return state_.index() == 1; }
    // The error of a failure; null for a success.
    Error error() const { return isFailure() ? std::get<1>(state_) : nullptr; }
    std::optional<T> value() const { return isFailure() ? std::nullopt : std::optional<T>(std::get<0>(state_)); }
    std::pair<Error, bool> failureState() const { return {error(), isFailure()}; }

    // The value of a success; throws the error of a failure.
    const T& get() const
    {
        if (isFailure())
            std::rethrow_exception(std::get<1>(state_));
        return std::get<0>(state_);
    }

    // A failure keeps the very same error; a throwing transform gives a failure.
    template <class F>
    auto map(F&& transform) const -> Res<std::invoke_result_t<F&, const T&>>
    {
        using U = std::invoke_result_t<F&, const T&>;
        if (isFailure())
            return Res<U>::failure(std::get<1>(state_));
        try {
            return Res<U>::success(transform(std::get<0>(state_)));
        } catch (...) {
            return Res<U>::failure(std::current_exception());
        }
    }

    template <class F>
    auto flatMap(F&& transform) const -> std::invoke_result_t<F&, const T&>
    {
        using R = std::invoke_result_t<F&, const T&>;
        if (isFailure())
            return R::failure(std::get<1>(state_));
        try {
            return transform(std::get<0>(state_));
        } catch (...) {
            return R::failure(std::current_exception());
        }
    }

    // Schedules one task on the queue that calls the completion with a copy of this result.
    template <class Completion>
    void deliver(const DispatchQueue& queue, Completion completion) const
    {
        queue.async([copy = *this, completion = std::move(completion)]() mutable { completion(copy); });
    }

    // On a failure, schedules one task on the queue that calls the completion with a failure of the
    // same error; on a success, nothing.
    template <class U, class Completion>
    void forwardFailure(const DispatchQueue& queue, Completion completion) const
    {
        if (!isFailure())
            return;
        queue.async([error = std::get<1>(state_), completion = std::move(completion)]() mutable {
            completion(Res<U>::failure(error));
        });
    }

    // On a failure, calls the completion now with a failure of the same error; on a success, nothing.
    template <class U, class Completion>
    void forwardFailure(Completion&& completion) const
    {
        if (isFailure())
            completion(Res<U>::failure(std::get<1>(state_)));
    }

private:
    template <std::size_t I, class V>
    Res(std::in_place_index_t<I> index, V&& value) : state_(index, std::forward<V>(value))
    {
    }

    std::variant<T, Error> state_;
};

} // namespace qo
