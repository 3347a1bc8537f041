/*
 * Sorts a colour into RGB or grey by its colour space and reads the components without converting
 * between the two models.
 */
#include "vynDrawing/Colors/ColorComponents.h"

#include <algorithm>
#include <array>

namespace qo {

ColorComponents colorComponents(const NSColor& color) {
    // Owns the resolved form of a catalog colour, because source is a plain pointer that must stay
    // valid until the components are read.
    NSColor::Ptr resolved;
    const NSColor* source = &color;
    if (color.type() == NSColor::ColorType::catalog) {
        resolved = color.colorUsingType(NSColor::ColorType::componentBased);
        source = resolved.get();
    }
    if (!source || !source->colorSpace()) return RGBComponents{};
    const auto& space = source->colorSpace();
    const std::array rgbSpaces{NSColorSpace::genericRGBColorSpace(), NSColorSpace::deviceRGBColorSpace(),
                               NSColorSpace::sRGBColorSpace()};
    const std::array graySpaces{NSColorSpace::genericGrayColorSpace(), NSColorSpace::deviceGrayColorSpace(),
                                NSColorSpace::genericGamma22GrayColorSpace()};
    if (std::find(rgbSpaces.begin(), rgbSpaces.end(), space) != rgbSpaces.end()) {
        RGBComponents rgb;
        source->getRed(rgb.r, rgb.g, rgb.b, rgb.alpha);
        return rgb;
    }
    if (std::find(graySpaces.begin(), graySpaces.end(), space) != graySpaces.end()) {
        GrayscaleComponents gray;
        source->getWhite(gray.white, gray.alpha);
        return gray;
    }
    // A colour in another space, such as CMYK, is not converted and also reads as opaque black.
    return RGBComponents{};
}

}  // namespace qo
