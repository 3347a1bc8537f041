/*
 * Defines a push stream: subscribing hands over two callbacks and returns a handle whose release
 * ends the subscription. An adapter stands between a publisher and its subscriber and moves both
 * callbacks onto a dispatch queue. Because delivery is then delayed, a flag shared by the queued
 * blocks and the handle decides at the last moment whether something still arrives.
 */
#pragma once
// A stream of values that ends in one completion: finished, or failed with an error.

#include "Dispatch/DispatchQueue.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

// Ends a subscription when cancelled or released.
class AnyCancellable {
public:
    AnyCancellable() = default;
    explicit AnyCancellable(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // Empties the source explicitly, so its destructor does not end the subscription that has
    // moved here.
    AnyCancellable(AnyCancellable&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    AnyCancellable& operator=(AnyCancellable&& other) noexcept
    {
        // Without this check, assigning an object to itself would cancel its own subscription.
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    AnyCancellable(const AnyCancellable&) = delete;
    AnyCancellable& operator=(const AnyCancellable&) = delete;
    ~AnyCancellable() { cancel(); }

    void cancel()
    {
        // The function is taken out before it is called, so it runs at most once, even if it leads
        // back to this method.
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }

private:
    std::function<void()> cancel_;
};

template <class Output>
class Publisher {
public:
    using ReceiveValue = std::function<void(Output)>;
    // A null failure means the publisher finished.
    using ReceiveCompletion = std::function<void(std::exception_ptr failure)>;

    virtual ~Publisher() = default;

    // Subscribes; nothing is delivered once the cancellable is cancelled or released.
    virtual AnyCancellable sink(ReceiveCompletion receiveCompletion, ReceiveValue receiveValue) = 0;
};

// The upstream's values and completion, delivered asynchronously on the queue in their order.
template <class Output>
class ReceiveOnPublisher : public Publisher<Output> {
public:
    ReceiveOnPublisher(std::shared_ptr<Publisher<Output>> upstream, DispatchQueue queue)
        : upstream_(std::move(upstream)), queue_(std::move(queue))
    {
    }

    AnyCancellable sink(typename Publisher<Output>::ReceiveCompletion receiveCompletion,
                        typename Publisher<Output>::ReceiveValue receiveValue) override
    {
        // Shared ownership, since blocks still in the queue may outlast the handle.
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        auto queue = queue_;
        // Held by a shared pointer because std::function needs a copyable closure and the handle
        // can only be moved.
        auto subscription = std::make_shared<AnyCancellable>(upstream_->sink(
            [queue, cancelled, receiveCompletion](std::exception_ptr failure) {
                queue.async([cancelled, receiveCompletion, failure] {
                    // Tested on the queue, not when the upstream sends, so a completion already
                    // waiting is dropped after a cancel.
                    if (!*cancelled) receiveCompletion(failure);
                });
            },
            [queue, cancelled, receiveValue](Output value) {
                queue.async([cancelled, receiveValue, value = std::move(value)]() mutable {
                    if (!*cancelled) receiveValue(std::move(value));
                });
            }));
        // The flag is raised first to stop blocks already queued; cancelling the upstream cannot
        // call those back.
        return AnyCancellable([cancelled, subscription] {
            *cancelled = true;
            subscription->cancel();
        });
    }

private:
    std::shared_ptr<Publisher<Output>> upstream_;
    DispatchQueue queue_;
};

template <class Output>
std::shared_ptr<Publisher<Output>> receiveOn(std::shared_ptr<Publisher<Output>> publisher, DispatchQueue queue)
{
    return std::make_shared<ReceiveOnPublisher<Output>>(std::move(publisher), std::move(queue));
}
