#pragma once
// The pages of the preferences window, in the order of its tabs.
#include <array>

namespace ondrix {

enum class PreferencesPageID { defaults, appearance, feedback };

inline constexpr std::array<PreferencesPageID, 3> allPreferencesPageIDs = {
    PreferencesPageID::defaults, PreferencesPageID::appearance, PreferencesPageID::feedback};

}  // namespace ondrix
