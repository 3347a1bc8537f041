/*
 * Maps appearance types to their text and back. Reading compares against rawValue, so the
 * spellings stand in one place.
 */
#include "OndrixApp/Settings/Persisted/AppearanceType.h"

namespace ondrix {

std::string_view rawValue(AppearanceType type)
{
    switch (type) {
    case AppearanceType::system: return "system";
    case AppearanceType::light: return "light";
    case AppearanceType::dark: return "dark";
    }
    return "system";
}

std::optional<AppearanceType> appearanceTypeFromRawValue(std::string_view text)
{
    // A new type must also join allAppearanceTypes, or its text reads as none.
    for (AppearanceType type : allAppearanceTypes)
        if (rawValue(type) == text)
            return type;
    return std::nullopt;
}

}  // namespace ondrix
