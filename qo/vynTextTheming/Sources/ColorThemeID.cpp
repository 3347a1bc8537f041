/*
 * Turns a stored theme identifier into a theme object and back, taking identifier and display name
 * from the theme classes themselves so that each string is written once.
 */
#include "vynTextTheming/ColorThemeID.h"

#include "vynTextTheming/SolarizedColorTheme.h"
#include "vynTextTheming/SystemColorTheme.h"

namespace qo {

std::optional<ColorThemeID> ColorThemeID::fromRawValue(std::string_view rawValue) {
    for (ColorThemeID id : allCases()) {
        if (id.rawValue() == rawValue) return id;
    }
    return std::nullopt;
}

std::string_view ColorThemeID::rawValue() const {
    // Whatever is not solarized falls to the system theme, here and in name() and theme(), so a
    // further case needs a branch in all three.
    return mValue == solarized ? SolarizedColorTheme::classID() : SystemColorTheme::classID();
}

std::string_view ColorThemeID::name() const {
    return mValue == solarized ? SolarizedColorTheme::className() : SystemColorTheme::className();
}

std::shared_ptr<ColorTheme> ColorThemeID::theme() const {
    if (mValue == solarized) return std::make_shared<SolarizedColorTheme>();
    return std::make_shared<SystemColorTheme>();
}

}  // namespace qo
