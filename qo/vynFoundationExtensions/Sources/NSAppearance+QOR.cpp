/*
 * Compares the appearance's own name with four fixed dark names, so an appearance with another
 * name counts as not dark.
 */
#include "vynFoundationExtensions/NSAppearance+QOR.h"

namespace qo {

bool qor_isDark(const NSAppearance& appearance) {
    const auto& name = appearance.name();
    return name == NSAppearanceNameDarkAqua || name == NSAppearanceNameVibrantDark ||
           name == NSAppearanceNameAccessibilityHighContrastDarkAqua ||
           name == NSAppearanceNameAccessibilityHighContrastVibrantDark;
}

}  // namespace qo
