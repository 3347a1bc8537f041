#pragma once
// The networked analytics model: what passes the base class's gate goes to the shared analytics
// service while the user allows tracking. An event that forces its submission ("appStart") is no
// exception: nothing leaves without consent.
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"

namespace ondrix {

class AWSAnalyticsModel : public AnalyticsModel {
public:
    AWSAnalyticsModel() = default;

    // Returns at once; dropped while tracking is off or when no analytics service is configured.
    void track(const std::string& action, const AnalyticsEvent::Parameters& parameters) override;
    using AnalyticsModel::track;
};

}  // namespace ondrix
