#pragma once
// Fonts of a named family and weight, falling back to the system font when the family cannot be made.

#include "AppKit/NSFont.h"
#include "vynTypography/FontFamily.h"

#include <optional>

namespace qo {

class FontFactory {
public:
    FontFactory() = delete;

    // A descriptor of exactly the family and the weight trait; it carries no size.
    static NSFontDescriptor fontDescriptor(FontFamily family, NSFontWeight weight);
    // The family's font at the size, or the system font of that size and weight when there is no family or
    // the family is not installed. Never fails.
    static NSFont font(std::optional<FontFamily> family, NSFontWeight weight, CGFloat size);

    static NSFont semibold(std::optional<FontFamily> family, CGFloat size) { return font(family, NSFontWeightSemibold, size); }
    static NSFont medium(std::optional<FontFamily> family, CGFloat size) { return font(family, NSFontWeightMedium, size); }
    static NSFont regular(std::optional<FontFamily> family, CGFloat size) { return font(family, NSFontWeightRegular, size); }
    static NSFont light(std::optional<FontFamily> family, CGFloat size) { return font(family, NSFontWeightLight, size); }
};

}  // namespace qo
