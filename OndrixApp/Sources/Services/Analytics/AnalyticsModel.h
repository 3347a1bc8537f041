#pragma once
// The sink of usage events. track(event) passes an event on only while the user allows tracking,
// or when the event forces its submission; this base class then only logs it.
#include "OndrixApp/Services/Analytics/AnalyticsEvent.h"
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"

#include <memory>

namespace ondrix {

class AnalyticsModel {
public:
    AnalyticsModel() : feedbackSettings_(std::make_shared<AnalyticsSettings>()) {}
    virtual ~AnalyticsModel() = default;

    const std::shared_ptr<AnalyticsSettings>& feedbackSettings() const { return feedbackSettings_; }

    virtual void track(const std::string& action, const AnalyticsEvent::Parameters& parameters);
    // Reads the tracking switch at every call.
    void track(const AnalyticsEvent& event);

private:
    std::shared_ptr<AnalyticsSettings> feedbackSettings_;
};

}  // namespace ondrix
