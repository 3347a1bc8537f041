#pragma once
// A lock over a POSIX mutex with default attributes, kept in storage of its own.

#include "vynConcurrencyLocking/NonRecursiveLocking.h"

#include <memory>
#include <pthread.h>

namespace qo {

class NonRecursiveMutex : public NonRecursiveLocking {
public:
    NonRecursiveMutex();
    ~NonRecursiveMutex() override;
    NonRecursiveMutex(const NonRecursiveMutex&) = delete;
    NonRecursiveMutex& operator=(const NonRecursiveMutex&) = delete;

protected:
    void perform(Invoke invoke, void* body) override;

private:
    std::unique_ptr<pthread_mutex_t> mutex_;
};

} // namespace qo
