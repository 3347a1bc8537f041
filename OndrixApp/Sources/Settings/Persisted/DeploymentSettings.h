#pragma once
// The addresses of the maker's web site and analytics collectors. They are settings, so a
// deployment points them elsewhere; the defaults are placeholders under the reserved ".example"
// domain, except the local collector of the "offline" environment.
#include "OndrixApp/EnvironmentName.h"

#include "vynSettings/Settings.h"
#include "vynSettings/SettingsProperty.h"

#include <string>

namespace ondrix {

class DeploymentSettings : public qo::Settings {
public:
    DeploymentSettings();

    // Scheme and host of the web site, without a trailing "/".
    std::string websiteBaseURL() const { return websiteBaseURL_.wrappedValue(); }
    void setWebsiteBaseURL(std::string value) { websiteBaseURL_.setWrappedValue(std::move(value)); }

    // The analytics collector of the environment, without a trailing "/".
    std::string analyticsBaseURL(EnvironmentName name) const;
    void setAnalyticsBaseURL(EnvironmentName name, std::string value);

private:
    template <class Self>
    static auto& analyticsSetting(Self& self, EnvironmentName name);

    qo::SettingsProperty<std::string> websiteBaseURL_;
    qo::SettingsProperty<std::string> offlineAnalyticsBaseURL_;
    qo::SettingsProperty<std::string> prodAnalyticsBaseURL_;
    qo::SettingsProperty<std::string> devAnalyticsBaseURL_;
};

}  // namespace ondrix
