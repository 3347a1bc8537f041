#pragma once
// The base of the preference pages: a view that knows which page it is.
#include "OndrixApp/Preferences/PreferencesPageID.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include <string>

namespace ondrix {

class PreferencesTabView : public qo::View {
public:
    explicit PreferencesTabView(PreferencesPageID id) : id_(id) {}

    PreferencesPageID id() const { return id_; }

private:
    PreferencesPageID id_;
};

// The page's localised title, as its tab and the window's title show it.
const std::string& title(PreferencesPageID id);

}  // namespace ondrix
