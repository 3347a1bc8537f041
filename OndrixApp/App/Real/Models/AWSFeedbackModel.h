#pragma once
// Feedback sent to the service's "feedbacks" endpoint.
#include "OndrixAppTarget/Real/Api/Api.h"

#include "OndrixApp/Services/FeedbackModel.h"

namespace ondrix {

class AWSFeedbackModel : public FeedbackModel {
public:
    AWSFeedbackModel(std::shared_ptr<const ServiceConfiguration> configuration, Api::ServiceUserId serviceUserId);

    Api& api() { return *api_; }

    // "message", and "email" when one is set; events: busy true, the outcome, busy false.
    void submit() override;

private:
    std::unique_ptr<Api> api_;
};

}  // namespace ondrix
