/*
 * Keeps the web site address and one collector address per environment, choosing the collector's
 * property by environment name. Reading and writing share that choice, so both reach the same
 * setting.
 */
#include "OndrixApp/Settings/Persisted/DeploymentSettings.h"

namespace ondrix {

namespace {

const std::string group = "deployment";

// The production and development hosts differ only by the environment's name.
std::string collectorDefault(EnvironmentName name)
{
    return "https://collector-" + std::string(rawValue(name)) + ".qo.example";
}

std::string withoutTrailingSlashes(std::string text)
{
    // Removes every slash at the end, so "host//" becomes "host"; a text of slashes alone ends up
    // empty.
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace

DeploymentSettings::DeploymentSettings()
    : websiteBaseURL_("websiteBaseURL", group, "https://www.qo.example"),
      offlineAnalyticsBaseURL_("analyticsBaseURL.offline", group, "http://127.0.0.1:6521"),
      prodAnalyticsBaseURL_("analyticsBaseURL.prod", group, collectorDefault(EnvironmentName::prod)),
      devAnalyticsBaseURL_("analyticsBaseURL.dev", group, collectorDefault(EnvironmentName::dev))
{
}

// Self is const for the getter and non-const for the setter, so one switch serves both and auto&
// keeps the constness. The return type is deduced from the body, so this definition must stay
// above its callers.
template <class Self>
auto& DeploymentSettings::analyticsSetting(Self& self, EnvironmentName name)
{
    switch (name) {
    case EnvironmentName::offline: return self.offlineAnalyticsBaseURL_;
    case EnvironmentName::dev: return self.devAnalyticsBaseURL_;
    // Leaves the switch for the return below, which also catches a value outside the enumeration.
    case EnvironmentName::prod: break;
    }
    return self.prodAnalyticsBaseURL_;
}

std::string DeploymentSettings::analyticsBaseURL(EnvironmentName name) const
{
    // Slashes are cut on reading; the setter passes the value on as given.
    return withoutTrailingSlashes(analyticsSetting(*this, name).wrappedValue());
}

void DeploymentSettings::setAnalyticsBaseURL(EnvironmentName name, std::string value)
{
    analyticsSetting(*this, name).setWrappedValue(std::move(value));
}

}  // namespace ondrix
