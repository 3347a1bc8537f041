#pragma once
// The pages of the preferences window; their order, titles, images and views are one table in the UI
// (PreferencesPages.h).

namespace ondrix {

enum class PreferencesPageID { defaults, appearance, feedback };

}  // namespace ondrix
