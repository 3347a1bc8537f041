/*
 * Reads platform colours as RGB or HSB components. Both constructors pass a small reader to one
 * shared routine, which resolves or converts the colour first. On a failure the reader is not
 * called and the members keep their default values, opaque black.
 */
#include "vynDrawing/Colors/RGBAColor.h"

#include "vynRuntime/Assertion.h"
#include "vynTypes/NSExceptionError.h"

namespace qo {

namespace {

void reportUnreadable(const NSColor& color) {
    Assertion::failure([&] { return "Unable to initialize from color: " + color.description(); });
}

// Reads the RGB-model form of the colour with `read`; leaves the components alone when there is none.
template <class Read>
void extract(const NSColor& color, Read read) {
    // Keeps the resolved colour alive while source points to it.
    NSColor::Ptr converted;
    const NSColor* source = &color;
    switch (color.type()) {
    case NSColor::ColorType::catalog:
        converted = color.colorUsingType(NSColor::ColorType::componentBased);
        if (!converted) return reportUnreadable(color);
        source = converted.get();
        break;
    case NSColor::ColorType::pattern: return reportUnreadable(color);
    case NSColor::ColorType::componentBased: break;
    default: return Assertion::unknown(color.description());
    }
    try {
        ObjC::catchingException([&] {
            // Colours already in the RGB model are read in their own space; others, such as grey,
            // go through device RGB, so white 0.5 becomes 0.5, 0.5, 0.5.
            if (source->colorSpace()->colorSpaceModel() == NSColorSpace::Model::rgb) return read(*source);
            auto rgb = source->colorUsingColorSpace(NSColorSpace::deviceRGBColorSpace());
            if (!rgb) return reportUnreadable(*source);
            read(*rgb);
        });
    } catch (const std::exception& error) {
        // Exceptions end here as a reported failure, so the constructors do not pass them on.
        Assertion::failure(error);
    }
}

}  // namespace

RGBAColor::RGBAColor(const NSColor& color) {
    extract(color, [this](const NSColor& rgb) { rgb.getRed(red, green, blue, alpha); });
}

HSBAColor::HSBAColor(const NSColor& color) {
    extract(color, [this](const NSColor& rgb) { rgb.getHue(hue, saturation, brightness, alpha); });
}

}  // namespace qo

#include "CoreGraphics/CGContext.h"

namespace qo {

void setStrokeColor(CGContext& context, const RGBAColor& rgba) {
    context.setRGBStrokeColor(rgba.red, rgba.green, rgba.blue, rgba.alpha);
}

}  // namespace qo
