#include "OndrixAppTarget/Real/Models/SubmissionCompletion.h"

namespace ondrix {

Api::Completion submissionCompletion(std::weak_ptr<SubmissionEvents> model)
{
    return [model = std::move(model)](const std::optional<Failure>& failure) {
        auto strong = model.lock();
        if (!strong)
            return;
        if (failure)
            strong->onError().fire(*failure);
        else
            strong->onCompleted().fire();
        strong->onBusy().fire(false);
    };
}

}  // namespace ondrix
