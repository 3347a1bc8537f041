#pragma once
// The events of a model that sends something to the service: busy, failure and completion.
#include "OndrixApp/Failure.h"

#include "vynTypes/CompletionHandler.h"
#include "vynTypes/EventHandler.h"

#include <memory>
#include <string>

namespace ondrix {

class SubmissionEvents {
public:
    qo::EventHandler<bool>& onBusy() { return onBusy_; }
    qo::EventHandler<Failure>& onError() { return onError_; }
    qo::CompletionHandler& onCompleted() { return onCompleted_; }

protected:
    // For a submission that has no service to go to: busy true now; on the main queue's next turn busy false and
    // the failure that nothing was sent. One warning line names what was not sent ("report", "feedback"). The
    // model is held until then.
    static void failWithoutService(std::shared_ptr<SubmissionEvents> model, const std::string& what);

private:
    qo::EventHandler<bool> onBusy_;
    qo::EventHandler<Failure> onError_;
    qo::CompletionHandler onCompleted_;
};

// The failure of a submission made while no report service is configured: nothing left the machine.
Failure unsentWithoutService(const std::string& what);
bool isUnsentWithoutService(const Failure& failure);

}  // namespace ondrix
