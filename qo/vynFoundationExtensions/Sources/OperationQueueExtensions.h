#pragma once
// Making operation queues and adding operations to them.

#include "Foundation/NSOperationQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

class OperationQueue {
public:
    OperationQueue() = delete;

    // One operation at a time.
    static std::shared_ptr<NSOperationQueue> serial(NSQualityOfService qualityOfService,
                                                    std::optional<std::string> name = std::nullopt);
    // As many operations at once as the platform decides.
    static std::shared_ptr<NSOperationQueue> named(NSQualityOfService qualityOfService,
                                                   std::optional<std::string> name = std::nullopt);
    static std::shared_ptr<NSOperationQueue> withQualityOfService(NSQualityOfService qualityOfService);
};

// Makes every operation depend on the one before it, then adds them all without waiting, so they run one after
// the other in list order even on a concurrent queue.
void addOperationsInSequence(NSOperationQueue& queue, const std::vector<std::shared_ptr<NSOperation>>& operations);
// Adds the operations without waiting and without dependencies.
void addOperations(NSOperationQueue& queue, const std::vector<std::shared_ptr<NSOperation>>& operations);
// A momentary reading: no operation added is left unfinished.
bool isEmpty(const NSOperationQueue& queue);
// No operation starts while the body runs; the queue resumes afterwards, also when the body throws.
void performSuspended(NSOperationQueue& queue, const std::function<void()>& body);

}  // namespace qo
