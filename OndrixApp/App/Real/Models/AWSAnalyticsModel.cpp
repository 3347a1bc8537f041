#include "OndrixAppTarget/Real/Models/AWSAnalyticsModel.h"

#include "OndrixAppTarget/Real/Api/AWSAnalyticsService.h"

namespace ondrix {

void AWSAnalyticsModel::track(const std::string& action, const AnalyticsEvent::Parameters& parameters)
{
    if (!feedbackSettings()->isTrackingEnabled())
        return;
    if (auto service = AWSAnalyticsService::shared())
        service->enqueue(action, parameters);
}

}  // namespace ondrix
