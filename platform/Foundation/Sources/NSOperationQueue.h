#pragma once

#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSOperation.h"
#include "Foundation/NSRange.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class NSQualityOfService : NSInteger {
    userInteractive = 0x21,
    userInitiated = 0x19,
    utility = 0x11,
    background = 0x09,
    default_ = -1,
};

// No limit: as many operations run at once as are ready.
inline constexpr NSInteger NSOperationQueueDefaultMaxConcurrentOperationCount = -1;

// A queue of operations: the main queue, which runs them on the main queue of
// Dispatch, or a queue that runs them on the global queue of its quality of
// service. A queue starts each operation once its dependencies have finished,
// in the order added, no more at once than its limit, and none while it is
// suspended. Every member may be called from any thread.
class NSOperationQueue {
public:
    NSOperationQueue();
    ~NSOperationQueue();
    NSOperationQueue(const NSOperationQueue&) = delete;
    NSOperationQueue& operator=(const NSOperationQueue&) = delete;

    static const std::shared_ptr<NSOperationQueue>& mainQueue();
    // The queue whose operation the calling thread runs, the main queue on the
    // main thread, or null.
    static NSOperationQueue* currentQueue();

    void addOperationWithBlock(std::function<void()> block);
    void addOperation(std::shared_ptr<NSOperation> operation);
    // Waiting from an operation of this queue that the waited-for operations
    // need to finish never ends.
    void addOperations(const std::vector<std::shared_ptr<NSOperation>>& operations, bool waitUntilFinished);

    std::optional<std::string> name() const;
    void setName(std::optional<std::string> name);
    NSQualityOfService qualityOfService() const;
    void setQualityOfService(NSQualityOfService qualityOfService);
    NSInteger maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(NSInteger count);
    // Suspension holds back operations that have not started; running ones go on.
    bool isSuspended() const;
    void setSuspended(bool suspended);
    // The operations added that have not finished.
    NSInteger operationCount() const;

private:
    struct State;

    explicit NSOperationQueue(DispatchQueue queue);
    static void startReady(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};
