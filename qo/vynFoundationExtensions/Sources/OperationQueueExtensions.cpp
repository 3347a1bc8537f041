/*
 * Builds operation queues and controls how operations enter them. The makers are layered: serial
 * builds on named, which builds on withQualityOfService, so a setting made in the innermost one
 * reaches all three.
 */
#include "vynFoundationExtensions/OperationQueueExtensions.h"

namespace qo {

std::shared_ptr<NSOperationQueue> OperationQueue::serial(NSQualityOfService qualityOfService,
                                                         std::optional<std::string> name) {
    auto queue = named(qualityOfService, std::move(name));
    queue->setMaxConcurrentOperationCount(1);
    return queue;
}

std::shared_ptr<NSOperationQueue> OperationQueue::named(NSQualityOfService qualityOfService,
                                                        std::optional<std::string> name) {
    auto queue = withQualityOfService(qualityOfService);
    queue->setName(std::move(name));
    return queue;
}

std::shared_ptr<NSOperationQueue> OperationQueue::withQualityOfService(NSQualityOfService qualityOfService) {
    auto queue = std::make_shared<NSOperationQueue>();
    queue->setQualityOfService(qualityOfService);
    return queue;
}

void addOperationsInSequence(NSOperationQueue& queue, const std::vector<std::shared_ptr<NSOperation>>& operations) {
    // Dependencies are set before adding, because an added operation may start at once. With three
    // operations, 2 waits for 1, then 1 waits for 0; lists of none or one skip the loop.
    for (std::size_t i = operations.size(); i > 1; --i) operations[i - 1]->addDependency(operations[i - 2]);
    queue.addOperations(operations, false);
}

void addOperations(NSOperationQueue& queue, const std::vector<std::shared_ptr<NSOperation>>& operations) {
    queue.addOperations(operations, false);
}

bool isEmpty(const NSOperationQueue& queue) { return queue.operationCount() <= 0; }

void performSuspended(NSOperationQueue& queue, const std::function<void()>& body) {
    struct Resume {
        NSOperationQueue& queue;
        ~Resume() { queue.setSuspended(false); }
    };
    // Operations already running carry on; suspending only holds back new ones.
    queue.setSuspended(true);
    // Its destructor resumes the queue on return or throw, even if the queue was already suspended
    // before this call.
    Resume resume{queue};
    body();
}

}  // namespace qo
