#pragma once

#include "Dispatch/DispatchTime.h"

#include <memory>

// A counting semaphore. A reference: copies share one count.
class DispatchSemaphore {
public:
    explicit DispatchSemaphore(long value);

    void signal() const;
    void wait() const;
    DispatchTimeoutResult wait(DispatchTime timeout) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
