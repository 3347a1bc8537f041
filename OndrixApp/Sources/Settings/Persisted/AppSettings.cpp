/*
 * Binds the highlight switch to the "app" group, off by default, and creates the shared instance
 * on first use.
 */
#include "OndrixApp/Settings/Persisted/AppSettings.h"

namespace ondrix {

AppSettings::AppSettings() : shouldHighlightDocument_("shouldHighlightDocument", "app", false) {}

const std::shared_ptr<AppSettings>& AppSettings::shared()
{
    static const auto settings = std::make_shared<AppSettings>();
    return settings;
}

}  // namespace ondrix
