/*
 * Filters usage events by the tracking switch and writes those that pass to the verbose log. The
 * event overload decides, then hands action and parameters to the virtual two-argument overload,
 * so a subclass overriding that one gets events from here already filtered.
 */
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"

#include "OndrixApp/AppLog.h"

namespace ondrix {

namespace {

// The dictionary's textual form: ["key": "value", ...], or [:] when empty.
std::string describingParameters(const AnalyticsEvent::Parameters& parameters)
{
    if (parameters.empty())
        return "[:]";
    std::string text = "[";
    for (const auto& [key, value] : parameters) {
        // A size above 1 means an entry already follows the opening bracket.
        if (text.size() > 1)
            text += ", ";
        text += "\"" + key + "\": \"" + value + "\"";
    }
    return text + "]";
}

}  // namespace

void AnalyticsModel::track(const std::string& action, const AnalyticsEvent::Parameters& parameters)
{
    appLog()->verbose("Will collect: action=" + action + "; parameters=" + describingParameters(parameters));
}

void AnalyticsModel::track(const AnalyticsEvent& event)
{
    // Direct calls to the two-argument overload do not pass this check.
    if (!feedbackSettings_->isTrackingEnabled() && !event.shouldForceSubmission())
        return;
    track(event.action(), event.parameters());
}

}  // namespace ondrix
