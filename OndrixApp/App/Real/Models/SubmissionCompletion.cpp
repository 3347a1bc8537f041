#include "OndrixAppTarget/Real/Models/SubmissionCompletion.h"

namespace ondrix {

Api::Completion submissionCompletion(std::weak_ptr<SubmissionEvents> model)
{
    return [model = std::move(model)](std::exception_ptr failure) {
        auto strong = model.lock();
        if (!strong)
            return;
        if (failure)
            strong->onError().fire(Failure::from("Submitting to the service", failure));
        else
            strong->onCompleted().fire();
        strong->onBusy().fire(false);
    };
}

}  // namespace ondrix
