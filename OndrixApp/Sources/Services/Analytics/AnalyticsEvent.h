#pragma once
// One usage event: an action, its string parameters, and whether it is sent even while the user
// has not allowed tracking.
#include "Foundation/URL.h"

#include <map>
#include <string>

namespace ondrix {

class AnalyticsEvent {
public:
    using Parameters = std::map<std::string, std::string>;

    AnalyticsEvent(std::string action, Parameters parameters, bool shouldForceSubmission)
        : action_(std::move(action)), parameters_(std::move(parameters)), shouldForceSubmission_(shouldForceSubmission)
    {
    }
    virtual ~AnalyticsEvent() = default;

    const std::string& action() const { return action_; }
    virtual const Parameters& parameters() const { return parameters_; }
    virtual void setParameters(Parameters parameters) { parameters_ = std::move(parameters); }
    virtual bool shouldForceSubmission() const { return shouldForceSubmission_; }
    virtual void setShouldForceSubmission(bool value) { shouldForceSubmission_ = value; }

private:
    std::string action_;
    Parameters parameters_;
    bool shouldForceSubmission_;
};

// "appStart", always sent.
class AppStartAnalyticsEvent : public AnalyticsEvent {
public:
    AppStartAnalyticsEvent() : AnalyticsEvent("appStart", {}, true) {}
};

// "screen" with "screenName".
class ScreenAnalyticsEvent : public AnalyticsEvent {
public:
    explicit ScreenAnalyticsEvent(const std::string& screenName)
        : AnalyticsEvent("screen", {{"screenName", screenName}}, false)
    {
    }
};

// "url" with "fileUrl" (scheme and file name only, never the folders) or "webUrl" (the whole address).
class OpenURLAnalyticsEvent : public AnalyticsEvent {
public:
    static OpenURLAnalyticsEvent fileURL(const URL& url);
    static OpenURLAnalyticsEvent webURL(const URL& url);

private:
    OpenURLAnalyticsEvent(std::string key, std::string value) : AnalyticsEvent("url", {{key, value}}, false) {}
};

// "file://Main.xib" for a document Main.xib in any folder; without a scheme only the last component.
std::string shortFileURLForm(const URL& url);

}  // namespace ondrix
