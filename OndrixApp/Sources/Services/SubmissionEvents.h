#pragma once
// The events of a model that sends something to the service: busy, failure and completion.
#include "OndrixApp/Failure.h"

#include "vynTypes/CompletionHandler.h"
#include "vynTypes/EventHandler.h"

#include <memory>

namespace ondrix {

class SubmissionEvents {
public:
    qo::EventHandler<bool>& onBusy() { return onBusy_; }
    qo::EventHandler<Failure>& onError() { return onError_; }
    qo::CompletionHandler& onCompleted() { return onCompleted_; }

protected:
    // Busy true now; two seconds later on the main queue busy false and completed. The model is
    // held until then.
    static void simulateSubmission(std::shared_ptr<SubmissionEvents> model);

private:
    qo::EventHandler<bool> onBusy_;
    qo::EventHandler<Failure> onError_;
    qo::CompletionHandler onCompleted_;
};

}  // namespace ondrix
