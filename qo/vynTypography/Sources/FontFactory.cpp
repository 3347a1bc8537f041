/*
 * Makes a font from a family and weight by way of a descriptor, and turns to the system font when
 * that yields none.
 */
#include "vynTypography/FontFactory.h"

#include <string>

namespace qo {

NSFontDescriptor FontFactory::fontDescriptor(FontFamily family, NSFontWeight weight) {
    return NSFontDescriptor::fontDescriptorWithFontAttributes(
        {.family = std::string(rawValue(family)), .traits = NSFontDescriptor::Traits{weight}});
}

NSFont FontFactory::font(std::optional<FontFamily> family, NSFontWeight weight, CGFloat size) {
    if (family) {
        // The size is supplied here because the descriptor has none; a family that cannot be made
        // falls through to the system font.
        if (auto made = NSFont::fontWithDescriptor(fontDescriptor(*family, weight), size)) return *made;
    }
    return NSFont::systemFontOfSize(size, weight);
}

}  // namespace qo
