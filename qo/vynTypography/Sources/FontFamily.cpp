/*
 * Maps font families to their names and back; the reverse lookup compares against the forward
 * names, so the two cannot disagree.
 */
#include "vynTypography/FontFamily.h"

namespace qo {

std::string_view rawValue(FontFamily family) {
    switch (family) {
    case FontFamily::openSans: return "Open Sans";
    case FontFamily::menlo: return "Menlo";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<FontFamily> fontFamilyFromRawValue(std::string_view text) {
    // A new family has to be added here as well as to the switch, or its name will not be found.
    for (auto family : {FontFamily::openSans, FontFamily::menlo}) {
        if (rawValue(family) == text) return family;
    }
    return std::nullopt;
}

}  // namespace qo
