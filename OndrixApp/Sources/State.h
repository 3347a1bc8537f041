#pragma once
// Application-wide events through which windows talk to each other without references.
#include "OndrixApp/Preferences/PreferencesPageID.h"

#include "vynFoundationObservables/NotificationsBasedObservableProperty.h"
#include "vynTypes/EventHandler.h"

#include <variant>

namespace ondrix {

class State final {
public:
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Fired with the page at which the preferences window should open.
    qo::EventHandler<PreferencesPageID>& onShowSettings() { return onShowSettings_; }
    // Posted after the author or company of the generated headers changed.
    qo::NotificationsBasedObservableProperty<std::monostate>& onGenerationSettingsDidChanged()
    {
        return onGenerationSettingsDidChanged_;
    }

private:
    qo::EventHandler<PreferencesPageID> onShowSettings_;
    qo::NotificationsBasedObservableProperty<std::monostate> onGenerationSettingsDidChanged_;
};

}  // namespace ondrix
