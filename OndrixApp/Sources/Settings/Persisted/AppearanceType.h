#pragma once
// How the application chooses its appearance: as the system does, always light, or always dark.
#include <array>
#include <optional>
#include <string_view>

namespace ondrix {

enum class AppearanceType { system, light, dark };

inline constexpr std::array<AppearanceType, 3> allAppearanceTypes{AppearanceType::system, AppearanceType::light,
                                                                   AppearanceType::dark};

std::string_view rawValue(AppearanceType type);
// Exact spelling only: "Dark" is none.
std::optional<AppearanceType> appearanceTypeFromRawValue(std::string_view text);

}  // namespace ondrix
