/*
 * Holds two independent on/off settings, each read from its property at the time of the call. The
 * property objects are also exposed as const references, so other code can inspect a setting while
 * changes go through the setters.
 */
#pragma once
// The user's two privacy switches: usage analytics and crash reports, both off until allowed.
#include "vynSettings/Settings.h"
#include "vynSettings/SettingsProperty.h"

namespace ondrix {

class AnalyticsSettings : public qo::Settings {
public:
    AnalyticsSettings();

    virtual bool isTrackingEnabled() const { return isTrackingEnabled_.wrappedValue(); }
    virtual void setTrackingEnabled(bool value) { isTrackingEnabled_.setWrappedValue(value); }
    virtual const qo::SettingsProperty<bool>& isTrackingEnabledSetting() const { return isTrackingEnabled_; }

    virtual bool isCrashReportingEnabled() const { return isCrashReportingEnabled_.wrappedValue(); }
    virtual void setCrashReportingEnabled(bool value) { isCrashReportingEnabled_.setWrappedValue(value); }
    virtual const qo::SettingsProperty<bool>& isCrashReportingEnabledSetting() const { return isCrashReportingEnabled_; }

    // True only when both are on: tracking on with crash reporting off gives false. It asks the
    // virtual getters, so a subclass that overrides either one changes this answer too.
    virtual bool isFullyEnabled() const { return isTrackingEnabled() && isCrashReportingEnabled(); }

private:
    qo::SettingsProperty<bool> isTrackingEnabled_;
    qo::SettingsProperty<bool> isCrashReportingEnabled_;
};

}  // namespace ondrix
