/*
 * Puts six lock kinds through the same typed tests: bodies must not overlap, results and
 * exceptions must reach the caller, and separate objects must be independent unless they share a
 * monitor. The tests branch on the type in two places, for the slower DispatchLock and for the
 * shared monitor of ObjCSync. Two plain tests then cover re-entry and the factory, which concern
 * one kind each.
 */
#include "vynConcurrencyLocking/DispatchLock.h"
#include "vynConcurrencyLocking/NSLocker.h"
#include "vynConcurrencyLocking/NonRecursiveLock.h"
#include "vynConcurrencyLocking/NonRecursiveMutex.h"
#include "vynConcurrencyLocking/ObjCSync.h"
#include "vynConcurrencyLocking/SpinLock.h"
#include "vynConcurrencyLocking/UnfairLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

using namespace qo;
using namespace std::chrono_literals;

namespace {

template <class Lock>
class LockTest : public ::testing::Test {};

using LockKinds = ::testing::Types<UnfairLock, SpinLock, NonRecursiveMutex, NSLocker, ObjCSync, DispatchLock>;
// Gives test names the lock's name in place of a type index. A kind added to LockKinds without a
// branch here shows up as "other".
struct LockKindName {
    template <class T>
    static std::string GetName(int)
    {
        if constexpr (std::is_same_v<T, UnfairLock>) return "UnfairLock";
        if constexpr (std::is_same_v<T, SpinLock>) return "SpinLock";
        if constexpr (std::is_same_v<T, NonRecursiveMutex>) return "NonRecursiveMutex";
        if constexpr (std::is_same_v<T, NSLocker>) return "NSLocker";
        if constexpr (std::is_same_v<T, ObjCSync>) return "ObjCSync";
        if constexpr (std::is_same_v<T, DispatchLock>) return "DispatchLock";
        return "other";
    }
};
TYPED_TEST_SUITE(LockTest, LockKinds, LockKindName);

TYPED_TEST(LockTest, KeepsACounterExactUnderTwoThreads)
{
    // Each body of the queue-based lock is a hand-over to another thread, so it gets fewer rounds.
    constexpr long increments = std::is_same_v<TypeParam, DispatchLock> ? 50'000 : 1'000'000;
    TypeParam lock;
    // A plain long on purpose: if two bodies overlapped, increments could get lost. The total must
    // be 2,000,000, or 100,000 for DispatchLock.
    long counter = 0;
    auto run = [&] {
        for (long i = 0; i < increments; ++i)
            lock.withLock([&] { ++counter; });
    };
    std::thread first(run), second(run);
    first.join();
    second.join();
    EXPECT_EQ(counter, 2 * increments);
}

TYPED_TEST(LockTest, ReturnsTheBodysValueAndPassesFailuresOn)
{
    TypeParam lock;
    EXPECT_EQ(lock.withLock([] { return std::string("value"); }), "value");
    // The int return type selects the branch of withLock that stores a result; the throw leaves
    // before that empty result is read.
    EXPECT_THROW(lock.withLock([]() -> int { throw std::runtime_error("failed"); }), std::runtime_error);
    // The failure released the lock: another thread can take it at once.
    auto other = std::async(std::launch::async, [&] { return lock.withLock([] { return 7; }); });
    // A second thread is needed because ObjCSync would let this one in again even if the lock were
    // still held.
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(other.get(), 7);
}

TYPED_TEST(LockTest, ObjectsOfTheKindExcludeEachOtherOnlyForTheSharedMonitor)
{
    TypeParam first, second;
    // Makes sure that the holder is inside its body before the second object is tried.
    std::promise<void> held;
    std::atomic<bool> released{false};
    std::atomic<bool> enteredWhileHeld{false};
    std::thread holder([&] {
        first.withLock([&] {
            held.set_value();
            // Wait (bounded) for the other thread to get in; only the shared monitor keeps it out.
            for (int i = 0; i < 50 && !enteredWhileHeld; ++i)
                std::this_thread::sleep_for(2ms);
            // Set while first is still held, so a body of second that reads false has overlapped
            // it. With the shared monitor the holder sits through all 50 sleeps of 2 ms, then lets
            // the other thread in.
            released = true;
        });
    });
    held.get_future().wait();
    second.withLock([&] {
        if (!released)
            enteredWhileHeld = true;
    });
    holder.join();
    constexpr bool sharedMonitor = std::is_same_v<TypeParam, ObjCSync>;
    EXPECT_EQ(enteredWhileHeld.load(), !sharedMonitor);
}

TEST(ObjCSyncTest, HoldingThreadMayEnterAgain)
{
    ObjCSync lock;
    EXPECT_EQ(lock.withLock([&] { return lock.withLock([] { return 3; }); }), 3);
}

TEST(NonRecursiveLockTest, MakesANewUnfairLockEachTime)
{
    auto first = NonRecursiveLock::make();
    auto second = NonRecursiveLock::make();
    // Both objects are alive here, so different addresses mean different locks.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<UnfairLock*>(first.get()), nullptr);
}

} // namespace
