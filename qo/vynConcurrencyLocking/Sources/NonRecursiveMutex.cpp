/*
 * Keeps one POSIX mutex from constructor to destructor and runs each body between lock and unlock,
 * with a local guard that unlocks even when the body throws.
 */
#include "vynConcurrencyLocking/NonRecursiveMutex.h"

namespace qo {

NonRecursiveMutex::NonRecursiveMutex() : mutex_(std::make_unique<pthread_mutex_t>())
{
    pthread_mutex_init(mutex_.get(), nullptr);
}

NonRecursiveMutex::~NonRecursiveMutex()
{
    pthread_mutex_destroy(mutex_.get());
}

void NonRecursiveMutex::perform(Invoke invoke, void* body)
{
    pthread_mutex_lock(mutex_.get());
    struct Release {
        pthread_mutex_t* mutex;
        ~Release() { pthread_mutex_unlock(mutex); }
    } release{mutex_.get()};
    invoke(body);
}

} // namespace qo
