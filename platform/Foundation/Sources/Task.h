#pragma once
// Asynchronous work as coroutines. A Task starts at once on the calling thread; when it waits
// (co_await Task::sleep(…)) it gives the thread back, and it goes on later on the run loop of the
// thread where it waited, so other work of that loop runs meanwhile. The thread's run loop must be
// running (the main queue on the main thread; RunLoop::runUntilDate elsewhere) for it to go on.
//
//   Task poll(Model& model) { while (model.isBusy()) co_await Task::sleep(100'000'000); model.finish(); }
//   auto task = poll(model);     // later: task.cancel(), task.isDone()
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

class CancellationError : public std::exception {
public:
    const char* what() const noexcept override { return "CancellationError"; }
};

class Task {
public:
    // What the coroutine and its handles share; the frame goes away by itself when the body ends.
    struct State {
        std::stop_source stop;
        std::atomic<bool> isDone{false};
        std::exception_ptr failure;
    };

    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();

        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept
        {
            state->isDone = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { state->failure = std::current_exception(); }
    };

    // Waits for that many nanoseconds without holding the thread; a cancelled task stops waiting at
    // once and the wait throws CancellationError.
    class Sleep {
    public:
        explicit Sleep(std::uint64_t nanoseconds) : nanoseconds_(nanoseconds) {}

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> handle);
        void await_resume();

    private:
        struct Wake;
        std::uint64_t nanoseconds_;
        std::shared_ptr<State> state_;
        std::shared_ptr<Wake> wake_;
    };

    static Sleep sleep(std::uint64_t nanoseconds) { return Sleep(nanoseconds); }

    // Asks the task to stop: a wait that is under way ends with CancellationError.
    void cancel() { state_->stop.request_stop(); }
    bool isCancelled() const { return state_->stop.stop_requested(); }
    bool isDone() const { return state_->isDone; }
    // What the body threw, once it is done.
    std::exception_ptr failure() const { return isDone() ? state_->failure : nullptr; }

private:
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};
