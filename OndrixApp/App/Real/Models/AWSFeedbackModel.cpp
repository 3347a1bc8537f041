#include "OndrixAppTarget/Real/Models/AWSFeedbackModel.h"
#include "OndrixAppTarget/Real/Models/SubmissionCompletion.h"

namespace ondrix {

AWSFeedbackModel::AWSFeedbackModel(std::shared_ptr<const ServiceConfiguration> configuration,
                                   Api::ServiceUserId serviceUserId)
    : api_(std::make_unique<Api>(ApiSubject::feedback, std::move(configuration), std::move(serviceUserId)))
{
}

void AWSFeedbackModel::submit()
{
    AnyDictionary payload;
    payload.updateValue(Any::string(message()), Any(std::string("message")));
    if (email())
        payload.updateValue(Any::string(*email()), Any(std::string("email")));
    onBusy().fire(true);
    api_->submit(payload, submissionCompletion(weak_from_this()));
}

}  // namespace ondrix
