#pragma once
// Blocks until a publisher completes or a time-out passes, and gives its last value.

#include "Combine/Publisher.h"
#include "Dispatch/DispatchSemaphore.h"

#include <exception>
#include <memory>
#include <optional>

namespace qo {

class PublisherWaitError : public std::exception {
public:
    enum class Kind { timedOut, noResult };

    explicit PublisherWaitError(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override { return kind_ == Kind::timedOut ? "timedOut" : "noResult"; }

private:
    Kind kind_;
};

// The last value; throws the publisher's failure, noResult when it finished empty, or timedOut. Values
// arrive on the queue (a new serial one by default), which must not be the caller's own queue.
template <class Output>
Output wait(const std::shared_ptr<Publisher<Output>>& publisher, double timeout,
            std::optional<DispatchQueue> queue = std::nullopt)
{
    struct Slots {
        std::optional<Output> value;
        std::exception_ptr failure;
    };
    const auto delivery = queue ? *queue : DispatchQueue("app.publisher.wait");
    const DispatchSemaphore semaphore(0);
    auto slots = std::make_shared<Slots>();

    auto subscription = receiveOn(publisher, delivery)
                            ->sink(
                                [slots, semaphore](std::exception_ptr failure) {
                                    slots->failure = failure;
                                    semaphore.signal();
                                },
                                [slots](Output value) { slots->value = std::move(value); });

    if (semaphore.wait(DispatchTime::now() + timeout) == DispatchTimeoutResult::timedOut) {
        subscription.cancel();
        throw PublisherWaitError(PublisherWaitError::Kind::timedOut);
    }
    subscription.cancel();
    if (slots->failure) std::rethrow_exception(slots->failure);
    if (!slots->value) throw PublisherWaitError(PublisherWaitError::Kind::noResult);
    return std::move(*slots->value);
}

} // namespace qo
