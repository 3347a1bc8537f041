#pragma once
// The base of the preference pages: a view that knows which page it is.
#include "OndrixApp/Preferences/PreferencesPageID.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

namespace ondrix {

class PreferencesTabView : public qo::View {
public:
    explicit PreferencesTabView(PreferencesPageID id) : id_(id) {}

    PreferencesPageID id() const { return id_; }

private:
    PreferencesPageID id_;
};

}  // namespace ondrix
