#pragma once
// A unit of work for an operation queue. An operation starts only when every operation it depends on has
// finished; it runs once. Every member may be called from any thread.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class NSOperation {
public:
    NSOperation() = default;
    virtual ~NSOperation() = default;
    NSOperation(const NSOperation&) = delete;
    NSOperation& operator=(const NSOperation&) = delete;

    void addDependency(std::shared_ptr<NSOperation> operation);
    std::vector<std::shared_ptr<NSOperation>> dependencies() const;

    // Every dependency has finished.
    bool isReady() const;
    bool isExecuting() const;
    bool isFinished() const;
    void waitUntilFinished() const;

    // Runs `main()` on the calling thread; a second call does nothing.
    void start();

protected:
    virtual void main() {}

private:
    friend class NSOperationQueue;
    // Called once the operation has finished, at once when it already has.
    void whenFinished(std::function<void()> callback);

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_changed_;
    std::vector<std::shared_ptr<NSOperation>> dependencies_;
    std::vector<std::function<void()>> when_finished_;
    bool started_ = false;
    bool executing_ = false;
    bool finished_ = false;
};

class NSBlockOperation : public NSOperation {
public:
    explicit NSBlockOperation(std::function<void()> block) : block_(std::move(block)) {}
    static std::shared_ptr<NSBlockOperation> blockOperationWithBlock(std::function<void()> block) {
        return std::make_shared<NSBlockOperation>(std::move(block));
    }

protected:
    void main() override {
        if (block_) block_();
    }

private:
    std::function<void()> block_;
};
