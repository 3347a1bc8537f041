/*
 * Binds both switches to their keys in the "analytics" group, each defaulting to false.
 */
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"

namespace ondrix {

AnalyticsSettings::AnalyticsSettings()
    : isTrackingEnabled_("isTrackingEnabled", "analytics", false),
      isCrashReportingEnabled_("isCrashReportingEnabled", "analytics", false)
{
}

}  // namespace ondrix
