#pragma once
// The look of the code views: the appearance type, the themes for dark and light appearances, and
// the font size, stepped by one point between the smallest and largest standard font sizes.
#include "OndrixApp/Settings/Persisted/AppearanceType.h"

#include "vynSettings/Settings.h"
#include "vynSettings/SettingsProperty.h"

#include "vynTextTheming/ColorThemeID.h"

#include "CoreGraphics/CGGeometry.h"

#include <string>

namespace ondrix {

class UISettings : public qo::Settings {
public:
    UISettings();

    virtual std::optional<AppearanceType> appearanceType() const { return appearanceType_.wrappedValue(); }
    virtual void setAppearanceType(std::optional<AppearanceType> value) { appearanceType_.setWrappedValue(value); }
    virtual const qo::OptionalTransformableSettingsProperty<AppearanceType, std::string>& appearanceTypeSetting() const
    {
        return appearanceType_;
    }

    using ThemeSetting = qo::OptionalTransformableSettingsProperty<qo::ColorThemeID, std::string>;

    // An identifier no theme has reads as none.
    virtual std::optional<qo::ColorThemeID> darkTheme() const { return darkTheme_.wrappedValue(); }
    virtual void setDarkTheme(std::optional<qo::ColorThemeID> value) { darkTheme_.setWrappedValue(value); }
    virtual const ThemeSetting& darkThemeSetting() const { return darkTheme_; }

    virtual std::optional<qo::ColorThemeID> lightTheme() const { return lightTheme_.wrappedValue(); }
    virtual void setLightTheme(std::optional<qo::ColorThemeID> value) { lightTheme_.setWrappedValue(value); }
    virtual const ThemeSetting& lightThemeSetting() const { return lightTheme_; }

    virtual CGFloat fontSize() const { return fontSize_.wrappedValue(); }
    virtual void setFontSize(CGFloat value) { fontSize_.setWrappedValue(value); }
    virtual const qo::SettingsProperty<CGFloat>& fontSizeSetting() const { return fontSize_; }

    virtual void increaseFontSize();
    virtual void decreaseFontSize();
    virtual void resetFontSize();

private:
    qo::OptionalTransformableSettingsProperty<AppearanceType, std::string> appearanceType_;
    ThemeSetting darkTheme_;
    ThemeSetting lightTheme_;
    qo::SettingsProperty<CGFloat> fontSize_;
};

}  // namespace ondrix
