#pragma once
// The events of a model that sends something to the service: busy, failure and completion.
#include "vynTypes/CompletionHandler.h"
#include "vynTypes/EventHandler.h"

#include <exception>
#include <memory>

namespace ondrix {

class SubmissionEvents {
public:
    qo::EventHandler<bool>& onBusy() { return onBusy_; }
    qo::EventHandler<std::exception_ptr>& onError() { return onError_; }
    qo::CompletionHandler& onCompleted() { return onCompleted_; }

protected:
    // Busy true now; two seconds later on the main queue busy false and completed. The model is
    // held until then.
    static void simulateSubmission(std::shared_ptr<SubmissionEvents> model);

private:
    qo::EventHandler<bool> onBusy_;
    qo::EventHandler<std::exception_ptr> onError_;
    qo::CompletionHandler onCompleted_;
};

}  // namespace ondrix
