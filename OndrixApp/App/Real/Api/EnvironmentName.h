#pragma once
// The service environments: a local development server, production and development.
#include <optional>
#include <string_view>

namespace ondrix {

enum class EnvironmentName { offline, prod, dev };

std::string_view rawValue(EnvironmentName name);
std::optional<EnvironmentName> environmentNameFromRawValue(std::string_view text);

}  // namespace ondrix
