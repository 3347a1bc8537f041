#pragma once
// The Swift language versions generated code can target.

#include <optional>
#include <string_view>

namespace ondrix {

enum class SwiftVersion { v4_0_0, v4_2_0, v5_0_0 };

// "4", "4.2" and "5".
std::string_view rawValue(SwiftVersion version);
std::optional<SwiftVersion> swiftVersionFromRawValue(std::string_view rawValue);

}  // namespace ondrix
