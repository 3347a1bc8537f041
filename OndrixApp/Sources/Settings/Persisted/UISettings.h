#pragma once
// The look of the code views: the appearance type and the font size, stepped by one point between
// the smallest and largest standard font sizes.
#include "OndrixApp/Settings/Persisted/AppearanceType.h"

#include "vynSettings/Settings.h"
#include "vynSettings/SettingsProperty.h"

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

    virtual CGFloat fontSize() const { return fontSize_.wrappedValue(); }
    virtual void setFontSize(CGFloat value) { fontSize_.setWrappedValue(value); }
    virtual const qo::SettingsProperty<CGFloat>& fontSizeSetting() const { return fontSize_; }

    virtual void increaseFontSize();
    virtual void decreaseFontSize();
    virtual void resetFontSize();

private:
    qo::OptionalTransformableSettingsProperty<AppearanceType, std::string> appearanceType_;
    qo::SettingsProperty<CGFloat> fontSize_;
};

}  // namespace ondrix
