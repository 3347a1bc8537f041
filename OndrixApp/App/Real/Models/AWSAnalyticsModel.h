#pragma once
// The networked analytics model: whatever passes the base class's tracking gate goes to the shared
// analytics service.
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"

namespace ondrix {

class AWSAnalyticsModel : public AnalyticsModel {
public:
    AWSAnalyticsModel() = default;

    // Returns at once; dropped when no analytics service is configured.
    void track(const std::string& action, const AnalyticsEvent::Parameters& parameters) override;
    using AnalyticsModel::track;
};

}  // namespace ondrix
