/*
 * Converts environments to and from their text names, and reads the collector address from a
 * DeploymentSettings built on each call.
 */
#include "OndrixApp/EnvironmentName.h"

#include "OndrixApp/Settings/Persisted/DeploymentSettings.h"

namespace ondrix {

std::string_view rawValue(EnvironmentName name)
{
    switch (name) {
    case EnvironmentName::offline: return "offline";
    case EnvironmentName::prod: return "prod";
    case EnvironmentName::dev: return "dev";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "prod";
}

std::optional<EnvironmentName> environmentNameFromRawValue(std::string_view text)
{
    // Compares with rawValue(), so "Prod" gives nothing; a new enumerator must join this list to
    // be parsed.
    for (auto name : {EnvironmentName::offline, EnvironmentName::prod, EnvironmentName::dev})
        if (rawValue(name) == text)
            return name;
    return std::nullopt;
}

}  // namespace ondrix

namespace ondrix {

std::string analyticsBaseURL(EnvironmentName name)
{
    return DeploymentSettings().analyticsBaseURL(name);
}

}  // namespace ondrix
