#pragma once
// The service environments: a local development server, production and development.
#include <optional>
#include <string>
#include <string_view>

namespace ondrix {

enum class EnvironmentName { offline, prod, dev };

// The case name; also the description written to the start-up log.
std::string_view rawValue(EnvironmentName name);
std::optional<EnvironmentName> environmentNameFromRawValue(std::string_view text);

// The analytics collector's base address, without a trailing "/" (a deployment setting).
std::string analyticsBaseURL(EnvironmentName name);

}  // namespace ondrix
