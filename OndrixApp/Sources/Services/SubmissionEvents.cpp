#include "OndrixApp/Services/SubmissionEvents.h"

#include "Dispatch/DispatchQueue.h"

namespace ondrix {

void SubmissionEvents::simulateSubmission(std::shared_ptr<SubmissionEvents> model)
{
    model->onBusy().fire(true);
    DispatchQueue::main().asyncAfter(DispatchTime::now() + 2.0, [model] {
        model->onBusy().fire(false);
        model->onCompleted().fire();
    });
}

}  // namespace ondrix
