/*
 * Keeps the published theme in step with the look settings along two paths. A font-size change
 * rebuilds a theme of the same kind, solarized or system, while updateTheme chooses the kind again
 * from the dark or light setting.
 */
#include "OndrixApp/Settings/Persisted/AppAppearance.h"

#include "vynTextTheming/SolarizedColorTheme.h"
#include "vynTextTheming/SystemColorTheme.h"

namespace ondrix {

namespace {

std::shared_ptr<qo::ColorTheme> makeTheme(bool isSolarized, CGFloat fontSize)
{
    std::shared_ptr<qo::ColorTheme> theme;
    if (isSolarized)
        theme = std::make_shared<qo::SolarizedColorTheme>();
    else
        theme = std::make_shared<qo::SystemColorTheme>();
    theme->setFontSize(fontSize);
    return theme;
}

}  // namespace

// Starts with the system theme whatever the theme settings say; they first count when updateTheme
// is called.
AppAppearance::AppAppearance() : theme_(std::make_shared<qo::SystemColorTheme>())
{
    // Nobody can observe the theme yet, so its size is set in place instead of publishing a new
    // one.
    theme_.value()->setFontSize(uiSettings()->fontSize());
    // The observer lives in uiSettings_, which this object owns.
    uiSettings()->observe(uiSettings()->fontSizeSetting().key(), false, [this] { fontSizeDidChange(); });
}

const std::shared_ptr<UISettings>& AppAppearance::uiSettings()
{
    if (!uiSettings_)
        uiSettings_ = std::make_shared<UISettings>();
    return uiSettings_;
}

void AppAppearance::fontSizeDidChange()
{
    CGFloat fontSize = uiSettings()->fontSize();
    // An unchanged size publishes nothing.
    if (theme()->fontSize() == fontSize)
        return;
    setTheme(makeTheme(qo::ColorThemeID::fromRawValue(theme()->id()) == qo::ColorThemeID::solarized, fontSize));
}

void AppAppearance::updateTheme(qo::SystemAppearance appearance)
{
    auto chosen = appearance.isDark() ? uiSettings()->darkTheme() : uiSettings()->lightTheme();
    // An unset theme is an empty optional, which never equals solarized, so it gives the system
    // theme.
    setTheme(makeTheme(chosen == qo::ColorThemeID::solarized, uiSettings()->fontSize()));
}

}  // namespace ondrix
