#pragma once
// The pages of the preferences window, one row each, in the order of their tabs. A new page is a value of
// PreferencesPageID, its view under Pages/, and one row of this table.
#include "OndrixApp/Preferences/PreferencesPageID.h"

#include <memory>
#include <span>
#include <string>

class NSImage;

namespace ondrix {

class PreferencesTabView;

struct PreferencesPage {
    PreferencesPageID id;
    // The localised title, as its tab and the window's title show it.
    const std::string& (*title)();
    std::shared_ptr<NSImage> (*image)();
    std::unique_ptr<PreferencesTabView> (*make)();
};

std::span<const PreferencesPage> preferencesPages();
const PreferencesPage& preferencesPage(PreferencesPageID id);
// The page's place among the tabs.
long preferencesPageIndex(PreferencesPageID id);

}  // namespace ondrix
