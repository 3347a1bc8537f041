#pragma once

#include "Dispatch/DispatchTime.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

// Runs the main queue inside a foreign event loop (the Qt layer implements it).
// Both calls may come from any thread. The first asks for one
// MainLoop::runPending() on the main thread soon: after the paints and input
// the loop already holds, so that work queued right after asking for a paint
// does not hold it back. The second asks for a run of the timers due at the
// deadline (MainLoop::runDueTimers() will do). A run that leaves delayed work
// behind asks again for the earliest deadline left, so an executor may keep a
// single timer at the earliest deadline it was asked for.
class MainQueueExecutor {
public:
    virtual ~MainQueueExecutor() = default;
    virtual void scheduleRun() = 0;
    virtual void scheduleRun(DispatchTime deadline) = 0;
};

// The plain loop that runs the main queue (DispatchQueue::main()) on the main
// thread, for tools and tests; the application installs an executor instead.
// The main thread is the thread that runs main(). Every member except
// setExecutor must be called on the main thread.
//
// In tests:
//   handler.fire(value, DispatchQueue::main());
//   EXPECT_TRUE(received.empty());            // not yet: queued
//   MainLoop::drain();                        // runs it
//   EXPECT_TRUE(MainLoop::runUntil([&] { return done; }));   // waits for other threads and timers
class MainLoop {
public:
    static bool isMainThread();

    // Runs the tasks queued now and the timers due now, once. Returns how many ran.
    static std::size_t runPending();
    // The same, until the budget is spent: the blocks not yet run are left queued, in their order, and the
    // executor is asked for another run, so that the loop's paints, input and timers come in between.
    static std::size_t runPendingFor(std::chrono::nanoseconds budget);
    // Runs the timers due now, once, for an executor whose deadline has come: the tasks queued meanwhile keep to
    // the run asked for them, so that two of them queued one after the other stay in turns of their own.
    static std::size_t runDueTimers();

    // Runs queued tasks and due timers, and those they queue in turn, until
    // none is left that is due now. Returns how many ran.
    static std::size_t drain();

    // Drains, and waits for more work, until the condition holds or the
    // timeout has passed. Returns whether the condition holds.
    static bool runUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Drains and waits until the duration has passed, running the timers that
    // fall due in it.
    static void runFor(std::chrono::milliseconds duration);

    // Installs (or, with nullptr, removes) the executor told about new work.
    static void setExecutor(std::shared_ptr<MainQueueExecutor> executor);
};
